/*
 * Checks the square wave generator by rendering whole melodies into one buffer and measuring the
 * samples. A melody goes in tone by tone: beginTone, then render until it gives nothing more, and
 * after the last tone endMelody and a final round of render. The sample analysis helpers then
 * split the buffer into sound and silence or find its sign changes, from which the tests judge
 * lengths, pitch, phase, fades and level. Tolerances are a few samples wide because tones rarely
 * end on a whole sample.
 */
#include "console/speaker.hpp"
#include "console/square_wave.hpp"
#include "sample_analysis.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace vek {
namespace {

struct Tone {
    float frequency;
    float ticks;
};

// A frequency that the generator renders as silence; the silence test below shows that 0, negative
// values and 30000 do the same.
constexpr float rest = 32767;
constexpr double rate = SquareWave::rate;

// A return of 0 ends the tone. The last chunk may be partly filled, so just its first n samples
// are copied.
void renderInto(SquareWave& wave, std::vector<std::int16_t>& samples)
{
    std::array<std::int16_t, 700> chunk;  // not a divisor of any tone: chunks cut tones
    while (const std::size_t n = wave.render(chunk))
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + n);
}

std::vector<std::int16_t> melodySamples(const std::vector<Tone>& tones)
{
    SquareWave wave;
    std::vector<std::int16_t> samples;
    for (const Tone& tone : tones) {
        wave.beginTone(tone.frequency, tone.ticks);
        renderInto(wave, samples);
    }
    // Samples may still be due once the last tone is rendered, such as the end of its fade, so the
    // buffer is drained once more after this call.
    wave.endMelody();
    renderInto(wave, samples);
    return samples;
}

// The result stays fractional: callers round a total once, not each tone, or the expected length
// would itself drift.
double framesOf(double ticks)
{
    return ticks / ticksPerSecond * rate;
}

std::vector<Tone> repeated(std::vector<Tone> bar, int times)
{
    std::vector<Tone> tones;
    for (int i = 0; i < times; ++i)
        tones.insert(tones.end(), bar.begin(), bar.end());
    return tones;
}

TEST(SquareWave, LengthsAddUpToTheSampleWithoutDrift)
{
    struct Case {
        const char* name;
        std::vector<Tone> bar;  // a note and the rest after it
        int bars;
    };
    const Case cases[] = {
        {"speed 33", {{440, 6}, {rest, 1}}, 40},
        {"speed 66: half-tick rests", {{440, 3}, {rest, 0.5f}}, 200},
        {"speed 40", {{523, 4.95f}, {rest, 0.825f}}, 100},
        {"shorter than a millisecond", {{660, 0.01f}, {rest, 0.013f}}, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto samples = melodySamples(repeated(c.bar, c.bars));
        const double ticks = c.bars * (double(c.bar[0].ticks) + double(c.bar[1].ticks));
        // One sample of leeway for the whole melody, not for each tone: an error of half a sample
        // per tone would add up to 200 samples over the 400 tones of the speed 66 case.
        EXPECT_NEAR(double(samples.size()), std::round(framesOf(ticks)), 1.0);
        // Rests shorter than two ramps can't be told reliably from the fades around them, so such
        // cases check the total length alone.
        if (framesOf(c.bar[1].ticks) < 2 * SquareWave::rampFrames) continue;
        const auto stretches = test::soundAndSilence(samples, SquareWave::rampFrames / 2);
        // Each bar gives one sounding and one silent stretch; a click in a rest or a gap in a note
        // would raise the count.
        ASSERT_EQ(stretches.size(), 2u * c.bars);
        for (const auto& stretch : stretches) {
            const double expected = framesOf(stretch.silent ? c.bar[1].ticks : c.bar[0].ticks);
            EXPECT_NEAR(double(stretch.length()), expected, 3.0) << stretch.begin;
        }
    }
}

TEST(SquareWave, EachToneSoundsAtItsFrequency)
{
    for (const float frequency : {37.0f, 294.0f, 440.0f, 699.0f, 784.0f, 2000.0f, 5000.0f}) {
        SCOPED_TRACE(frequency);
        // The rests on both sides give the note a clear beginning and end, so it is the middle one
        // of three stretches.
        const auto samples = melodySamples({{rest, 1}, {frequency, 6}, {rest, 1}});
        const auto stretches = test::soundAndSilence(samples, SquareWave::rampFrames / 2);
        ASSERT_EQ(stretches.size(), 3u);
        const auto& note = stretches[1];
        EXPECT_NEAR(double(note.length()), framesOf(6), 3.0);
        // Leaves out the fade at each end, so the frequency is measured at full level.
        const std::span<const std::int16_t> middle(samples.data() + note.begin +
                                                       SquareWave::rampFrames,
                                                   note.length() - 2 * SquareWave::rampFrames);
        EXPECT_NEAR(test::frequencyOf(middle, SquareWave::rate), frequency, frequency * 0.01);
    }
}

TEST(SquareWave, SilenceIsExactZeroAndPassesNoPhase)
{
    const auto samples = melodySamples({{rest, 2}, {0, 1.5f}, {-440, 1}, {30000, 1}});
    // 2 + 1.5 + 1 + 1 = 5.5 ticks: silent tones take their full time.
    EXPECT_NEAR(double(samples.size()), framesOf(5.5), 1.0);
    EXPECT_TRUE(std::ranges::all_of(samples, [](std::int16_t s) { return s == 0; }));
}

TEST(SquareWave, PhaseRunsOnFromOneSoundingToneToTheNext)
{
    // Includes a tone of half a tick, so a change of frequency comes again soon after the one
    // before it.
    const auto samples = melodySamples({{440, 2}, {660, 2}, {440, 2}, {587, 0.5f}, {440, 2}});
    // One stretch of sound: nothing fades between tones that both sound.
    ASSERT_EQ(test::soundAndSilence(samples, 2).size(), 1u);
    const auto changes = test::signChanges(samples);
    ASSERT_GT(changes.size(), 10u);
    // Half periods of the highest and the lowest tone. A phase that started afresh at a boundary
    // would leave a half wave shorter or longer than these, while one that straddles it lies
    // between them.
    const double shortestHalf = rate / 660 / 2;
    const double longestHalf = rate / 440 / 2;
    for (std::size_t i = 1; i < changes.size(); ++i) {
        const double half = changes[i] - changes[i - 1];
        EXPECT_GT(half, shortestHalf - 1.0) << "at sample " << changes[i];
        EXPECT_LT(half, longestHalf + 1.0) << "at sample " << changes[i];
    }
    // Full level right across the boundaries, away from the first and last millisecond.
    for (std::size_t begin = 2 * SquareWave::rampFrames;
         begin + 2 * SquareWave::rampFrames < samples.size(); begin += SquareWave::rampFrames) {
        const auto window = std::span(samples).subspan(begin, SquareWave::rampFrames);
        // The projection compares by absolute value, but max returns the sample itself, which may
        // be negative; hence the second abs below.
        const auto loudest =
            std::ranges::max(window, {}, [](std::int16_t s) { return std::abs(s); });
        EXPECT_GT(std::abs(loudest), 0.9 * SquareWave::amplitude) << "at sample " << begin;
    }
}

TEST(SquareWave, SoundFadesInAndOutWhereItMeetsSilenceAtAModerateLevel)
{
    const auto samples = melodySamples({{rest, 1}, {392, 3}, {rest, 1}});
    const auto stretches = test::soundAndSilence(samples, SquareWave::rampFrames / 2);
    ASSERT_EQ(stretches.size(), 3u);
    const auto note = std::span(samples).subspan(stretches[1].begin, stretches[1].length());
    auto level = [](std::int16_t s) { return std::abs(int(s)); };
    const double peak = level(std::ranges::max(note, {}, level));
    // Bounds on loudness, as parts of the 16-bit full scale: 10% to 30%.
    EXPECT_GT(peak, 0.1 * 32767);
    EXPECT_LT(peak, 0.3 * 32767);
    // The first and last samples are near silence; a millisecond in, the level is full.
    EXPECT_LT(level(note.front()), 0.05 * peak);
    EXPECT_LT(level(note.back()), 0.05 * peak);
    const std::size_t ramp = SquareWave::rampFrames;
    // Looks at the outer quarter of each fade, from both ends at once, where the level must still
    // be under a fifth of the peak.
    for (std::size_t i = 0; i + 1 < ramp / 4; ++i) {
        EXPECT_LT(level(note[i]), 0.2 * peak) << i;
        EXPECT_LT(level(note[note.size() - 1 - i]), 0.2 * peak) << i;
    }
    const auto inside = note.subspan(ramp, note.size() - 2 * ramp);
    EXPECT_GT(level(std::ranges::max(inside.subspan(0, ramp), {}, level)), 0.95 * peak);
}

}  // namespace
}  // namespace vek
