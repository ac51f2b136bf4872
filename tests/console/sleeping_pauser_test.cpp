#include "console/silent_speaker.hpp"
#include "console/sleeping_pauser.hpp"
#include "console/stop_request.hpp"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <unistd.h>

namespace vek {

// The stop flag belongs to the whole process, so each case runs in a child of
// its own. A pause that did not come back would be a year long: the alarm ends
// such a child, and the case fails, named, within seconds.
TEST(SleepingPauserDeathTest, ComesBackAtOnceWhenAStopIsPending)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(5);
            requestStop();
            SleepingPauser().pause(1e12);  // 50 million seconds
            std::exit(stopRequested() ? 3 : 4);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EXIT(
        {
            alarm(5);
            installStopHandlers();
            std::raise(SIGTERM);
            SleepingPauser().pause(std::numeric_limits<double>::infinity());
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EXIT(
        {
            alarm(5);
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

// Measured, each on its own: a count that slept at all would take a step of a
// pause or a tick of a tone, far longer than the bound; one that slept for
// ever is ended by the alarm.
TEST(SleepingPauserDeathTest, CountsThatAreNoPauseEndAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto returnsAtOnce = [](const std::function<void()>& wait) {
        const auto start = std::chrono::steady_clock::now();
        wait();
        return std::chrono::steady_clock::now() - start < std::chrono::milliseconds(500);
    };
    for (const double steps : {0.0, -1.0, -1e30, std::nan("")}) {
        SCOPED_TRACE(steps);
        EXPECT_EXIT(
            {
                alarm(5);
                std::exit(returnsAtOnce([&] { SleepingPauser().pause(steps); }) ? 3 : 4);
            },
            ::testing::ExitedWithCode(3), "");
    }
    for (const float ticks : {0.0f, -5.0f, std::nanf("")}) {
        SCOPED_TRACE(ticks);
        EXPECT_EXIT(
            {
                alarm(5);
                std::exit(returnsAtOnce([&] { SilentSpeaker().play(440.0f, ticks); }) ? 3 : 4);
            },
            ::testing::ExitedWithCode(3), "");
    }
}

}  // namespace vek
