#include "console/stop_request.hpp"

#include <csignal>
#include <gtest/gtest.h>
#include <pthread.h>
#include <thread>

namespace vek {
namespace {

bool blocked(int signalNumber)
{
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    return sigismember(&mask, signalNumber) == 1;
}

// A sound plugin's thread, started while the device opens, never takes a stop
// or a resize: they reach the thread that waits for keys.
TEST(BlockedStopSignals, ThreadsStartedMeanwhileKeepTheBlockAndTheCallerGetsItsMaskBack)
{
    const int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGCONT};
    for (const int signalNumber : signals)
        ASSERT_FALSE(blocked(signalNumber)) << signalNumber;
    bool inThread[std::size(signals)] = {};
    {
        const BlockedStopSignals guard;
        std::thread plugin([&] {
            for (std::size_t i = 0; i < std::size(signals); ++i)
                inThread[i] = blocked(signals[i]);
        });
        plugin.join();
    }
    for (std::size_t i = 0; i < std::size(signals); ++i) {
        SCOPED_TRACE(signals[i]);
        EXPECT_TRUE(inThread[i]);
        EXPECT_FALSE(blocked(signals[i]));
    }
    EXPECT_FALSE(blocked(SIGSEGV));
}

}  // namespace
}  // namespace vek
