#include "console/silent_speaker.hpp"
#include "console/sleeping_pauser.hpp"
#include "console/stop_request.hpp"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>

namespace vek {

// The stop flag belongs to the whole process, so each case runs in a child of
// its own. A pause that did not come back would be a year long: the test would
// time out rather than pass.
TEST(SleepingPauserDeathTest, ComesBackAtOnceWhenAStopIsPending)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            requestStop();
            SleepingPauser().pause(1e12);  // 50 million seconds
            std::exit(stopRequested() ? 3 : 4);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EXIT(
        {
            installStopHandlers();
            std::raise(SIGTERM);
            SleepingPauser().pause(std::numeric_limits<double>::infinity());
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EXIT(
        {
            requestStop();
            SilentSpeaker().play(440.0f, 1e9f);
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
}

// A resize or a key during a long pause is seen at once: the pause calls back
// whenever it wakes, at the latest after every chunk, and once more at its end.
TEST(SleepingPauser, CallsBackWhileItWaitsAndAtItsEnd)
{
    SleepingPauser pauser;
    int calls = 0;
    const auto start = std::chrono::steady_clock::now();
    pauser.pauseWatching(4000, [&] { ++calls; });  // 0.2 s
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(200));
    EXPECT_GE(calls, 4);  // chunks of 50 ms at most
    calls = 0;
    pauser.pauseWatching(0, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(SleepingPauser, CountsThatAreNoPauseEndAtOnce)
{
    SleepingPauser pauser;
    for (const double steps : {0.0, -1.0, -1e30, std::nan("")}) {
        SCOPED_TRACE(steps);
        pauser.pause(steps);
    }
    SilentSpeaker speaker;
    for (const float ticks : {0.0f, -5.0f, std::nanf("")})
        speaker.play(440.0f, ticks);
}

}  // namespace vek
