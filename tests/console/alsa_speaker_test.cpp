/*
 * Checks how a speaker drives a sound device: which frames it writes, how it recovers from faults,
 * what it does without a device and what a stop drops. In most tests the speaker owns a
 * ScriptedPcm that refers to a PcmScript held by the test; the test sets the answers there, plays
 * tones, then reads the calls and frames back from the same script. The script must outlive the
 * speaker, because destroying the speaker closes the device and logs that call. The fixture tests
 * go through alsa-lib itself and measure the raw samples its file device leaves on disk.
 */
#include "console/alsa_pcm.hpp"
#include "console/alsa_speaker.hpp"
#include "console/console.hpp"
#include "console/square_wave.hpp"
#include "console/stop_request.hpp"
#include "drill/rewards/melody.hpp"
#include "drill/rewards/tune_table.hpp"
#include "sample_analysis.hpp"
#include "support/temp_work_dir.hpp"
#include "support/test_console.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace vek {
namespace {

constexpr float rest = 32767;
constexpr double rate = SquareWave::rate;

// What the scripted device is told to answer, and what it saw.
struct PcmScript {
    // Call names in the order they came. Every method of ScriptedPcm adds one, failing calls
    // included, so a test can check order as well as number.
    std::vector<std::string> calls;
    std::vector<std::int16_t> frames;  // every frame the device took
    int openResult = 0;
    int parametersResult = 0;
    // A write answered from here takes no frames. With {4, -EPIPE}, writes 1 to 3 are taken, the
    // fourth fails, and the fifth is taken again.
    std::map<int, long> writeResults;  // the k-th write (from 1) answers this instead
    bool takeHalf = false;
    bool full = false;  // takes nothing, ever
    int waitResult = 1;
    long delay = 0;
    std::deque<int> resumeResults;  // then 0
    // Runs once the call is logged but before it returns, so a test can raise a stop in the middle
    // of a call.
    std::function<void(const std::string& call)> onCall;
    int writes = 0;

    long count(std::string_view call) const { return std::ranges::count(calls, call); }
    std::size_t indexOf(std::string_view call, std::size_t from = 0) const
    {
        const auto found = std::find(calls.begin() + long(from), calls.end(), call);
        return static_cast<std::size_t>(found - calls.begin());
    }
};

class ScriptedPcm : public PcmDevice {
  public:
    explicit ScriptedPcm(PcmScript& script) : script_(script) {}

    int open() override { return log("open", script_.openResult); }
    int setParameters(unsigned, unsigned) override
    {
        return log("parameters", script_.parametersResult);
    }
    long write(std::span<const std::int16_t> frames) override
    {
        // Counted before the call is logged, so that onCall already sees the number of the write
        // in progress.
        ++script_.writes;
        log("write", 0);
        if (const auto scripted = script_.writeResults.find(script_.writes);
            scripted != script_.writeResults.end())
            return scripted->second;
        if (script_.full) return -EAGAIN;
        // Half is rounded up so that the last frame still gets through: 5 frames offered take 3,
        // the remaining 2 take 1, and the last 1 takes 1. Rounded down, a single frame would be
        // answered with 0 for ever.
        const std::size_t taken = script_.takeHalf ? (frames.size() + 1) / 2 : frames.size();
        script_.frames.insert(script_.frames.end(), frames.begin(), frames.begin() + long(taken));
        return long(taken);
    }
    int wait(int) override { return log("wait", script_.waitResult); }
    long delay() override { return log("delay", script_.delay); }
    int recover(int) override { return log("recover", 0); }
    int resume() override
    {
        int result = 0;
        if (!script_.resumeResults.empty()) {
            result = script_.resumeResults.front();
            script_.resumeResults.pop_front();
        }
        return log("resume", result);
    }
    int prepare() override { return log("prepare", 0); }
    int drain() override { return log("drain", 0); }
    int drop() override { return log("drop", 0); }
    void close() override { log("close", 0); }

  private:
    template <typename Result>
    Result log(const std::string& call, Result result)
    {
        script_.calls.push_back(call);
        if (script_.onCall) script_.onCall(call);
        return result;
    }
    PcmScript& script_;
};

struct Tone {
    float frequency;
    float ticks;
};

// Three notes with their rests, fractional lengths among them: 12 ticks.
const std::vector<Tone> shortMelody = {{440, 3},     {rest, 1}, {660, 2.5f},
                                       {rest, 0.5f}, {523, 4},  {rest, 1}};
const double shortMelodyTicks = 12;

// The whole length is rounded once. Tests compare this with the exact number of frames written, so
// a speaker that rounded each tone by itself could miss the total by a few frames.
long framesOf(double ticks)
{
    return std::lround(ticks / ticksPerSecond * rate);
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The finish at the end is part of the melody: on a working device it leads to one drain, so the
// tests can count drains to count melodies.
void playAll(Speaker& speaker, const std::vector<Tone>& tones)
{
    for (const Tone& tone : tones)
        speaker.play(tone.frequency, tone.ticks);
    speaker.finish();
}

TEST(AlsaSpeaker, OpensTheDeviceAtTheFirstToneAndKeepsItForTheNextMelody)
{
    // Declared outside the inner block so that the calls made by the speaker's destructor can
    // still be read after it.
    PcmScript script;
    {
        AlsaSpeaker speaker(std::make_unique<ScriptedPcm>(script));
        EXPECT_TRUE(script.calls.empty()) << "nothing is opened before a melody";
        playAll(speaker, shortMelody);
        // Fatal if it fails, since the next lines index the first three calls.
        ASSERT_GE(script.calls.size(), 3u);
        EXPECT_EQ(script.calls[0], "open");
        EXPECT_EQ(script.calls[1], "parameters");
        EXPECT_EQ(script.calls[2], "write");
        EXPECT_EQ(script.calls.back(), "drain");
        EXPECT_EQ(long(script.frames.size()), framesOf(shortMelodyTicks));

        // The number of calls so far is also the index of the first call the next melody makes.
        const std::size_t secondMelody = script.calls.size();
        playAll(speaker, shortMelody);
        EXPECT_EQ(script.count("open"), 1);
        // A drained device takes nothing until it is prepared again.
        EXPECT_EQ(script.calls[secondMelody], "prepare");
        EXPECT_EQ(script.count("drain"), 2);
        EXPECT_EQ(long(script.frames.size()), 2 * framesOf(shortMelodyTicks));
        EXPECT_EQ(script.count("drop"), 0);
        EXPECT_EQ(script.count("close"), 0);
    }
    EXPECT_EQ(script.calls.back(), "close");
    EXPECT_EQ(script.count("drop"), 0);
}

// Each case breaks some writes and expects two things: the exact list of recovery calls, and the
// full number of frames. Since a failed write took nothing, the total is right only if the speaker
// offers the same frames again after recovering, and after a partial write offers just the
// remainder.
TEST(AlsaSpeaker, FaultsWhileWritingAreRecoveredAndEveryFrameArrives)
{
    struct Case {
        const char* name;
        std::map<int, long> writeResults;
        std::deque<int> resumeResults;
        bool takeHalf;
        std::vector<std::string> expectedCalls;
    };
    const Case cases[] = {
        {"underrun at the first write", {{1, -EPIPE}}, {}, false, {"recover"}},
        {"underrun later", {{4, -EPIPE}, {9, -EPIPE}}, {}, false, {"recover", "recover"}},
        {"suspended, resume says again, then cannot",
         {{3, -ESTRPIPE}},
         {-EAGAIN, -EAGAIN, -EAGAIN, -ENOSYS},
         false,
         {"resume", "resume", "resume", "resume", "prepare"}},
        {"suspended, resumed", {{3, -ESTRPIPE}}, {-EAGAIN, 0}, false, {"resume", "resume"}},
        {"interrupted", {{2, -EINTR}}, {}, false, {"recover"}},
        {"full for a moment", {{2, -EAGAIN}, {3, -EAGAIN}}, {}, false, {"wait", "wait"}},
        {"not prepared", {{5, -EBADFD}}, {}, false, {"prepare"}},
        {"takes half of each write", {}, {}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PcmScript script;
        script.writeResults = c.writeResults;
        script.resumeResults = c.resumeResults;
        script.takeHalf = c.takeHalf;
        AlsaSpeaker speaker(std::make_unique<ScriptedPcm>(script));
        playAll(speaker, shortMelody);
        EXPECT_EQ(long(script.frames.size()), framesOf(shortMelodyTicks));
        // Keeps only the calls that answer a fault, in order. A first melody on a newly opened
        // device needs no prepare, so any prepare found here belongs to the recovery.
        std::vector<std::string> recovery;
        std::ranges::copy_if(
            script.calls, std::back_inserter(recovery), [](const std::string& call) {
                return call == "recover" || call == "resume" || call == "prepare" || call == "wait";
            });
        EXPECT_EQ(recovery, c.expectedCalls);
        EXPECT_EQ(script.count("drain"), 1);
        EXPECT_EQ(script.count("close"), 0);
    }
}

// Ten times the short melody: 6.6 s that a melody without a device must not take.
std::vector<Tone> longMelody()
{
    std::vector<Tone> tones;
    for (int i = 0; i < 10; ++i)
        tones.insert(tones.end(), shortMelody.begin(), shortMelody.end());
    return tones;
}

// The time limit tells a skipped melody from one whose length is waited out in silence: the second
// would take 6.6 s, far above the limit of 1 s.
void expectPassedOver(Speaker& speaker)
{
    const auto start = std::chrono::steady_clock::now();
    playAll(speaker, longMelody());
    EXPECT_LT(secondsSince(start), 1.0);
}

TEST(AlsaSpeaker, WithoutADeviceAMelodyIsPassedOverAtOnce)
{
    struct Case {
        const char* name;
        int openResult;
        int parametersResult;
        std::vector<std::string> calls;  // for each melody
    };
    const Case cases[] = {
        {"no device", -ENOENT, 0, {"open"}},
        {"device refuses the format", 0, -EINVAL, {"open", "parameters", "close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PcmScript script;
        script.openResult = c.openResult;
        script.parametersResult = c.parametersResult;
        AlsaSpeaker speaker(std::make_unique<ScriptedPcm>(script));
        expectPassedOver(speaker);
        // The long melody has 60 tones, yet the list must hold a single attempt: after a failed
        // open the speaker doesn't try again until the next melody. A device that opened but
        // refused the parameters must also be closed.
        EXPECT_EQ(script.calls, c.calls);
        // The next melody looks for the device again: it may have come back.
        script.openResult = 0;
        script.parametersResult = 0;
        playAll(speaker, shortMelody);
        EXPECT_EQ(long(script.frames.size()), framesOf(shortMelodyTicks));
    }
}

// A loss in the middle differs from a device that was never there: the melody has begun, so the
// speaker waits out the time of the missing frames instead of skipping them, and whoever plays the
// melody keeps its timing.
TEST(AlsaSpeaker, ADeviceLostMidMelodyLeavesTheRestSilentAndOnTime)
{
    for (const long error : {-ENODEV, -EIO}) {
        SCOPED_TRACE(error);
        PcmScript script;
        // Five writes are taken before the sixth reports the loss, so some frames have arrived and
        // some are missing.
        script.writeResults = {{6, error}};
        AlsaSpeaker speaker(std::make_unique<ScriptedPcm>(script));
        const auto start = std::chrono::steady_clock::now();
        playAll(speaker, shortMelody);
        const double elapsed = secondsSince(start);
        // The scripted device plays instantly, so the time is that of the frames it lost.
        const long lost = framesOf(shortMelodyTicks) - long(script.frames.size());
        EXPECT_GT(script.frames.size(), 0u);
        EXPECT_GT(lost, 0);
        // The lower limit allows a millisecond for rounding; the upper one leaves a second for a
        // slow machine.
        EXPECT_GE(elapsed, double(lost) / rate - 0.001);
        EXPECT_LT(elapsed, double(lost) / rate + 1.0);
        // The speaker still exists here, so this close comes from the loss and not from its
        // destructor.
        EXPECT_EQ(script.calls.back(), "close");
        EXPECT_EQ(script.count("drain"), 0);
    }
}

TEST(AlsaSpeaker, ADeviceThatStopsTakingFramesIsGivenUpWithinASecond)
{
    PcmScript script;
    // Every write answers -EAGAIN and every wait reports 0, no room within its time. Only a limit
    // of the speaker's own can end the loop, and the number of waits shows that it has one.
    script.full = true;
    script.waitResult = 0;
    AlsaSpeaker speaker(std::make_unique<ScriptedPcm>(script));
    playAll(speaker, {{440, 0.5f}});
    EXPECT_LE(script.count("wait"), 21);
    EXPECT_EQ(script.calls.back(), "close");

    // A drain that never gets shorter is cut off as well.
    PcmScript stuck;
    // The device takes every frame but reports the same 20000 frames still to play each time it is
    // asked. The speaker has to stop asking and drop the buffer; a drain would wait for frames
    // that never play out.
    stuck.delay = 20000;
    AlsaSpeaker other(std::make_unique<ScriptedPcm>(stuck));
    playAll(other, {{440, 0.5f}});
    EXPECT_LE(stuck.count("delay"), 22);
    EXPECT_EQ(stuck.count("drain"), 0);
    EXPECT_EQ(stuck.calls.back(), "drop");
}

// The spoken samples form a rising ramp, so the order of the output shows the quality of the
// stretching: a repeated, swapped or faded piece would make some frame smaller than the one before
// it.
TEST(AlsaSpeaker, SpokenSamplesAreStretchedToTheDevicesRateAndAKeyCutsThemShort)
{
    // Half a second of a rising ramp at the speech engine's rate.
    std::vector<std::int16_t> spoken(11025);
    for (std::size_t i = 0; i < spoken.size(); ++i)
        spoken[i] = static_cast<std::int16_t>(i);
    PcmScript script;
    AlsaSpeaker speaker(std::make_unique<ScriptedPcm>(script));
    // 11025 samples at 22050 a second last half a second, so about half of the device's rate is
    // expected, give or take 3 frames. The callback answers true as long as the speech may go on.
    EXPECT_TRUE(speaker.playSamples(spoken, 22050, [] { return true; }));
    EXPECT_NEAR(double(script.frames.size()), 0.5 * rate, 3);
    EXPECT_TRUE(std::is_sorted(script.frames.begin(), script.frames.end()));
    EXPECT_GE(script.frames.back(), 11020);  // the ramp to its end
    EXPECT_EQ(script.count("drain"), 1);

    // A key after the second piece: the rest is never written, the buffer dropped.
    PcmScript cut;
    AlsaSpeaker interrupted(std::make_unique<ScriptedPcm>(cut));
    int asked = 0;
    // The callback is asked before each piece: it answers true for the first two and false for the
    // third, which leaves two writes. Being cut short still counts as played, so the result is
    // true.
    EXPECT_TRUE(interrupted.playSamples(spoken, 22050, [&] { return ++asked <= 2; }));
    EXPECT_EQ(cut.writes, 2);
    EXPECT_EQ(cut.count("drop"), 1);
    EXPECT_EQ(cut.count("drain"), 0);
    // The melodies find the device as they always do.
    playAll(interrupted, shortMelody);
    // The two spoken pieces were 1024 frames each; everything after them belongs to the melody,
    // which must be complete although the buffer was dropped before it.
    EXPECT_EQ(long(cut.frames.size()), 2 * 1024 + framesOf(shortMelodyTicks));

    PcmScript none;
    none.openResult = -ENOENT;
    AlsaSpeaker silent(std::make_unique<ScriptedPcm>(none));
    // False means that no device could be opened, so a caller can tell this from speech cut short
    // by a key. The next call tries to open the device again.
    EXPECT_FALSE(silent.playSamples(spoken, 22050, [] { return true; }));
    none.openResult = 0;
    EXPECT_TRUE(silent.playSamples(spoken, 22050, [] { return true; }));
}

// The stop flag belongs to the whole process: each case runs in a child.
TEST(AlsaSpeakerDeathTest, AStopDropsWhatIsBufferedInsteadOfPlayingItOut)
{
    // In this style the child starts the test program afresh and runs just this test, so it
    // doesn't depend on threads that a plain fork would leave behind.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The script lives in the child, out of the parent's sight, so the child judges the calls
    // itself and reports through its exit code: 3 if they are as expected, 4 if not.
    EXPECT_EXIT(
        {
            PcmScript script;
            script.onCall = [&](const std::string& call) {
                // The stop comes during the third write. That write still completes, but a fourth
                // would make the count wrong.
                if (call == "write" && script.writes == 3) requestStop();
            };
            AlsaSpeaker speaker(std::make_unique<ScriptedPcm>(script));
            speaker.play(440, 1000);  // a minute: only a stop ends it early
            const bool dropped = script.count("drop") == 1 && script.count("drain") == 0;
            std::exit(dropped && script.writes == 3 ? 3 : 4);
        },
        ::testing::ExitedWithCode(3), "");
    // Here all frames are already written and the stop comes while the speaker waits for the
    // device to play them, at its first look at the delay.
    EXPECT_EXIT(
        {
            PcmScript script;
            script.delay = 40000;  // the device still has almost a second to play
            script.onCall = [&](const std::string& call) {
                if (call == "delay") requestStop();
            };
            AlsaSpeaker speaker(std::make_unique<ScriptedPcm>(script));
            playAll(speaker, shortMelody);
            const bool dropped = script.count("drop") == 1 && script.count("drain") == 0;
            std::exit(dropped ? 3 : 4);
        },
        ::testing::ExitedWithCode(3), "");
    // A line spoken ends the same way.
    EXPECT_EXIT(
        {
            PcmScript script;
            script.onCall = [&](const std::string& call) {
                if (call == "write" && script.writes == 2) requestStop();
            };
            AlsaSpeaker speaker(std::make_unique<ScriptedPcm>(script));
            const std::vector<std::int16_t> minute(22050 * 60, 1000);
            speaker.playSamples(minute, 22050, [] { return true; });
            const bool dropped = script.count("drop") == 1 && script.count("drain") == 0;
            std::exit(dropped && script.writes == 2 ? 3 : 4);
        },
        ::testing::ExitedWithCode(3), "");
}

// ALSA's own "file" device, chosen for this process with ALSA_CONFIG_PATH,
// writes the raw samples a real card would have played.
class AlsaFileDeviceTest : public ::testing::Test {
  protected:
    // Must stay above samplesPath, whose initialiser asks it for the directory; members are
    // initialised in the order they are declared.
    TempWorkDir workDir;
    std::string samplesPath = (workDir.path() / "samples.raw").string();

    // The null slave swallows the samples, so no sound card is needed. A trial open decides
    // whether this machine's alsa-lib can use the configuration; if it can't, the skip also keeps
    // the test body from running.
    void SetUp() override
    {
        useConfig("file.conf", "pcm.!default {\n"
                               "    type file\n"
                               "    slave.pcm { type null }\n"
                               "    file \"" +
                                   samplesPath +
                                   "\"\n"
                                   "    format \"raw\"\n"
                                   "}\n");
        AlsaPcm probe;
        if (probe.open() < 0 || probe.setParameters(SquareWave::rate, 100'000) < 0)
            GTEST_SKIP() << "the ALSA file device cannot be opened here";
    }
    // The variable belongs to the whole process, so it is cleared before later tests open a
    // device. This also runs after a skip.
    void TearDown() override { unsetenv("ALSA_CONFIG_PATH"); }

    // alsa-lib keeps the configuration it read until a file of another name, or
    // of another time stamp, is named: a new configuration gets a new name.
    void useConfig(const std::string& name, const std::string& text)
    {
        workDir.writeFile(name, text);
        setenv("ALSA_CONFIG_PATH", (workDir.path() / name).c_str(), 1);
    }

    // Reads the raw bytes as 16-bit samples in the machine's own byte order. An odd last byte is
    // left out, so 5 bytes give 2 samples, and a file that can't be read gives none.
    std::vector<std::int16_t> samples() const
    {
        std::ifstream file(samplesPath, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), {}};
        std::vector<std::int16_t> result(bytes.size() / 2);
        std::memcpy(result.data(), bytes.data(), result.size() * 2);
        return result;
    }

    // Melody 1 played through the console at speed 33, as often as asked.
    void playMelodyOne(int times)
    {
        // One speaker serves all the repeats, so a second melody meets a device that was already
        // drained. It is destroyed on return, which closes the device before the caller reads the
        // samples.
        test::ScriptedTerminal terminal;
        AlsaSpeaker speaker;
        test::CountingPauser pauser;
        test::FakeLauncher launcher;
        PosixFileSystem fileSystem;
        test::SetClock clock;
        Console console({terminal, speaker, pauser, launcher, fileSystem, clock});
        for (int i = 0; i < times; ++i)
            playMelody(console, 1, 33);
    }
};

// Compares the recording with the tune table pair by pair: sound or silence, then length, then
// pitch. In the table a rest has the frequency 0, unlike the constant that the tests above hand to
// play.
void expectMelodyOne(std::span<const std::int16_t> samples)
{
    const auto pairs = tuneTable(1).pairs;
    const auto stretches = test::soundAndSilence(samples, SquareWave::rampFrames / 2);
    // Fatal if the numbers differ, because the loop uses one index for both lists.
    ASSERT_EQ(stretches.size(), pairs.size()) << "one stretch of sound or silence for each pair";
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const auto& stretch = stretches[i];
        EXPECT_EQ(stretch.silent, pairs[i].frequency == 0);
        // Only the rest's own length is silent; the fades stay inside the notes.
        EXPECT_NEAR(double(stretch.length()), pairs[i].ticks / ticksPerSecond * rate,
                    SquareWave::rampFrames / 4.0);
        if (stretch.silent) continue;
        // Cuts one ramp from each end so that the fades don't disturb the measured pitch. This
        // needs a note longer than two ramps; the lengths are unsigned, and a shorter one would
        // wrap round.
        const auto middle = samples.subspan(stretch.begin + SquareWave::rampFrames,
                                            stretch.length() - 2 * SquareWave::rampFrames);
        EXPECT_NEAR(test::frequencyOf(middle, SquareWave::rate), pairs[i].frequency,
                    pairs[i].frequency * 0.01);
    }
}

TEST_F(AlsaFileDeviceTest, MelodyOneArrivesWholeInTimeAndInTune)
{
    playMelodyOne(1);
    const auto written = samples();
    // 224 ticks, to the frame.
    EXPECT_NEAR(double(written.size()), std::round(224 / ticksPerSecond * rate), 1.0);
    expectMelodyOne(written);
}

TEST_F(AlsaFileDeviceTest, ASecondMelodyOnTheDrainedDeviceArrivesWholeToo)
{
    playMelodyOne(2);
    const auto written = samples();
    // Fatal if the length is wrong, since the second melody is found by cutting the recording
    // exactly in half.
    ASSERT_NEAR(double(written.size()), 2 * std::round(224 / ticksPerSecond * rate), 2.0);
    SCOPED_TRACE("second melody");
    expectMelodyOne(std::span(written).subspan(written.size() / 2));
}

// Restores stderr after sending it to a file for a while.
class StderrCapture {
  public:
    // Works on the file descriptor, so it also catches what a C library prints. The flush comes
    // first, so that text already buffered still goes to the old place.
    explicit StderrCapture(const std::string& path)
    {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, STDERR_FILENO);
        ::close(file);
    }
    ~StderrCapture()
    {
        // Flushes before switching back; otherwise buffered text would miss the file and appear on
        // the real stderr.
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }

  private:
    // A duplicate of the original stderr, owned by this object and closed once it is restored.
    int saved_;
};

TEST_F(AlsaFileDeviceTest, WithNoDefaultDeviceTheMelodyIsPassedOverAndNothingIsPrinted)
{
    // Takes the place of the configuration from SetUp. It defines a device, but not the default
    // one.
    useConfig("no-default.conf", "pcm.somethingElse { type null }\n");
    {
        // The speaker is declared after the capture and so destroyed before it, which keeps
        // anything printed on closing inside the file. The block ends before the file is read.
        StderrCapture capture((workDir.path() / "stderr.txt").string());
        AlsaSpeaker speaker;
        expectPassedOver(speaker);
    }
    EXPECT_EQ(workDir.readFile("stderr.txt"), "");
}

TEST(AlsaPcm, WithoutTheSoundLibraryEveryOpenFailsAndAMelodyIsPassedOver)
{
    // The failed open must leave the device in a state where a write answers with an error instead
    // of calling into a library that isn't loaded. The speaker then gets this same device and
    // fails to open it once more.
    auto device = std::make_unique<AlsaPcm>(LibraryLoader::without({Library::Sound}));
    EXPECT_EQ(device->open(), -ENOENT);
    EXPECT_EQ(device->write(std::vector<std::int16_t>(8)), -EBADFD);
    AlsaSpeaker speaker(std::move(device));
    expectPassedOver(speaker);
}

}  // namespace
}  // namespace vek
