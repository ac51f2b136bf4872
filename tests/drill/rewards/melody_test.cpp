/*
 * Checks how a praise number picks one of the melodies and how a melody is played on a test
 * speaker that records its tones. The stored pairs of the tune table are the reference: playing
 * turns them into tones whose lengths scale with the music speed, then ends the melody and pauses.
 * A speed of zero or below has to fail before the speaker or the pauser is touched.
 */
#include "console/run_failure.hpp"
#include "drill/rewards/melody.hpp"
#include "drill/rewards/tune_table.hpp"
#include "support/failure_of.hpp"
#include "support/test_console.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace vek {
namespace {

// The frequency that the speaker receives for a pair stored with frequency 0.
constexpr float silence = 32767;

TEST(ChooseMelody, PraiseNumbersShareTheFiveMelodies)
{
    // Indexed by praise number: 0 to 2 give melody 1, 3 and 4 give 2, 5 and 6 give 3, 7 and 8 give
    // 4, 9 and 10 give 5.
    const int melodyFor[] = {1, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
    for (int praise = 0; praise <= 10; ++praise) {
        SCOPED_TRACE(praise);
        EXPECT_EQ(chooseMelody(static_cast<float>(praise)), melodyFor[praise]);
    }
}

TEST(PlayMelody, EveryPairSoundsThenTheMelodyEndsAndItsPauseIsCounted)
{
    // Indexed by melody number less one. Melody 2 alone has the longer pause.
    const int pauseAfter[] = {2000, 3000, 2000, 2000, 2000};
    for (int melody = 1; melody <= melodyCount; ++melody) {
        SCOPED_TRACE(melody);
        test::TestConsole console;
        // At speed 33 the stored ticks are played unchanged, so they can be compared directly with
        // the table.
        playMelody(console, melody, 33);
        const auto pairs = tuneTable(melody).pairs;
        ASSERT_EQ(console.speaker.tones.size(), pairs.size());
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const float frequency = pairs[i].frequency == 0 ? silence : float(pairs[i].frequency);
            // The parentheses around the tone keep the commas inside its braces from splitting the
            // macro's arguments.
            EXPECT_EQ(console.speaker.tones[i], (test::Tone{frequency, float(pairs[i].ticks)}));
        }
        EXPECT_EQ(console.speaker.melodiesFinished, 1);
        EXPECT_EQ(console.pauser.pauses, std::vector<double>{double(pauseAfter[melody - 1])});
    }
}

// A length is the stored ticks times 33 divided by the speed. At speed 40 the first note of 5
// ticks lasts 5 * 33 / 40 = 4.125, and the fraction must be kept.
TEST(PlayMelody, LengthsFollowTheMusicSpeedUnrounded)
{
    struct Case {
        float speed;
        std::vector<test::Tone> firstTones;  // melody 3 opens 294/5, rest, 392/2, rest
    };
    const Case cases[] = {
        {33, {{294, 5}, {silence, 1}, {392, 2}, {silence, 1}}},
        {66, {{294, 2.5f}, {silence, 0.5f}, {392, 1}, {silence, 0.5f}}},
        {16.5f, {{294, 10}, {silence, 2}, {392, 4}, {silence, 2}}},
        {40, {{294, 4.125f}, {silence, 0.825f}, {392, 1.65f}, {silence, 0.825f}}},
        {0.5f, {{294, 330}, {silence, 66}, {392, 132}, {silence, 66}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        test::TestConsole console;
        playMelody(console, 3, c.speed);
        const auto& tones = console.speaker.tones;
        // Also protects the fixed positions 148 and 149 read below.
        ASSERT_EQ(tones.size(), 150u);
        for (std::size_t i = 0; i < c.firstTones.size(); ++i) {
            // The speed changes the lengths and leaves the pitch alone, so the frequencies are
            // compared exactly. The lengths are allowed the usual float tolerance.
            EXPECT_EQ(tones[i].frequency, c.firstTones[i].frequency);
            EXPECT_FLOAT_EQ(tones[i].ticks, c.firstTones[i].ticks);
        }
        // The last note: 294 Hz for 9 ticks at speed 33, then the short rest.
        EXPECT_EQ(tones[148].frequency, 294);
        EXPECT_FLOAT_EQ(tones[148].ticks, 9 * 33 / c.speed);
        EXPECT_FLOAT_EQ(tones[149].ticks, 33 / c.speed);
    }
}

TEST(PlayMelody, RestNotesAreSilenceOfTheirLength)
{
    test::TestConsole console;
    playMelody(console, 2, 33);
    std::vector<float> restNotes;
    for (const test::Tone& tone : console.speaker.tones) {
        EXPECT_NE(tone.frequency, 0);
        // The short gaps between notes are silence too, but they last one tick at speed 33. A
        // longer silence is therefore a rest written into the tune.
        if (tone.frequency == silence && tone.ticks != 1) restNotes.push_back(tone.ticks);
    }
    EXPECT_EQ(restNotes, (std::vector<float>{12, 12, 6}));
}

TEST(PlayMelody, ASpeedOfZeroOrBelowFailsBeforeTheFirstTone)
{
    // Negative zero compares equal to zero, so it must fail in the same way.
    for (const float speed : {0.0f, -0.0f, -1.0f, -33.0f}) {
        SCOPED_TRACE(speed);
        test::TestConsole console;
        EXPECT_EQ(test::failureOf([&] { playMelody(console, 1, speed); }), FailureKind::Other);
        EXPECT_TRUE(console.speaker.tones.empty());
        EXPECT_TRUE(console.pauser.pauses.empty());
    }
}

}  // namespace
}  // namespace vek
