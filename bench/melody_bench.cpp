// Melody figures: the time from ENTER at the serenade prompt to the first
// sample handed to the sound device, and the CPU used while a melody plays.
// Without a sound card the device is ALSA's "file" plugin chosen through
// ALSA_CONFIG_PATH; a wrapper holds it to a real card's pace (a 100 ms buffer
// emptied in real time) for the CPU figure.
#include "bench_doubles.hpp"
#include "console/alsa_pcm.hpp"
#include "console/alsa_speaker.hpp"
#include "console/clock.hpp"
#include "console/console.hpp"
#include "console/posix_file_system.hpp"
#include "console/terminal.hpp"
#include "drill/rewards/melody.hpp"
#include "drill/rewards/serenade.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

using namespace vek;
using SteadyClock = std::chrono::steady_clock;

namespace {

// Types ENTER once, at the first prompt, and notes when.
class EnterOnce : public Terminal {
  public:
    void show(const VirtualScreen&) override {}
    // Answers the first request with ENTER and later ones with Stop, so a caller that keeps asking
    // is told to end. The time is noted just before the key is handed over.
    KeyEvent nextKey(const VirtualScreen&) override
    {
        if (typed_) return {KeyEvent::Kind::Stop, 0};
        typed_ = true;
        enterAt = SteadyClock::now();
        return {KeyEvent::Kind::Enter, 0};
    }
    void handOver() override {}
    void resumeAfterHandOver() override {}
    SteadyClock::time_point enterAt{};

  private:
    bool typed_ = false;
};

// Passes every call on, noting when the first frames were taken.
class TimedPcm : public PcmDevice {
  public:
    explicit TimedPcm(std::unique_ptr<PcmDevice> inner) : inner_(std::move(inner)) {}
    int open() override
    {
        // The time is noted whether or not the open succeeded, since a failed open is the moment
        // main measures when there is no sound card.
        const int result = inner_->open();
        openDoneAt = SteadyClock::now();
        return result;
    }
    int setParameters(unsigned rate, unsigned latency) override
    {
        return inner_->setParameters(rate, latency);
    }
    long write(std::span<const std::int16_t> frames) override
    {
        const long taken = inner_->write(frames);
        // Errors and writes that took nothing do not count, and later writes leave the first time
        // as it is.
        if (taken > 0 && !firstFramesAt) firstFramesAt = SteadyClock::now();
        return taken;
    }
    int wait(int ms) override { return inner_->wait(ms); }
    long delay() override { return inner_->delay(); }
    int recover(int error) override { return inner_->recover(error); }
    int resume() override { return inner_->resume(); }
    int prepare() override { return inner_->prepare(); }
    int drain() override { return inner_->drain(); }
    int drop() override { return inner_->drop(); }
    void close() override { inner_->close(); }

    SteadyClock::time_point openDoneAt{};
    std::optional<SteadyClock::time_point> firstFramesAt;

  private:
    std::unique_ptr<PcmDevice> inner_;
};

// A card's pace: a buffer of 100 ms that empties at the sample rate.
class PacedPcm : public AlsaPcm {
  public:
    long write(std::span<const std::int16_t> frames) override
    {
        // Takes at most what fits in the pretended buffer. With 4000 frames queued there is room
        // for 800, so of 1200 offered 800 go to the file; with no room the answer is -EAGAIN, as
        // from a full non-blocking device.
        const long room = capacity - queued();
        if (room <= 0) return -EAGAIN;
        const long taken = AlsaPcm::write(frames.first(std::min<std::size_t>(frames.size(), room)));
        if (taken > 0) {
            // After a gap emptyAt_ lies in the past. Starting again from now keeps the idle time
            // from being counted as extra room.
            if (queued() == 0) emptyAt_ = SteadyClock::now();
            // Each frame taken puts the end off by its playing time: 1200 frames at 48000 a second
            // add 25000 microseconds.
            emptyAt_ += std::chrono::microseconds(taken * 1'000'000 / rate);
        }
        return taken;
    }
    int wait(int milliseconds) override
    {
        // There is room for one period once 3600 of the 4800 frames or fewer remain, which is 75
        // ms before the buffer runs empty. The sleep ends at that moment or at the time limit, and
        // the result is 1 for room or 0 for a timeout.
        const auto roomAt =
            emptyAt_ - std::chrono::microseconds((capacity - period) * 1'000'000 / rate);
        const auto limit = SteadyClock::now() + std::chrono::milliseconds(milliseconds);
        std::this_thread::sleep_until(std::min(roomAt, limit));
        return SteadyClock::now() >= roomAt ? 1 : 0;
    }
    long delay() override { return queued(); }
    int drain() override
    {
        // The file takes frames at once, so the wait for the last ones to play out has to be made
        // here.
        std::this_thread::sleep_until(emptyAt_);
        return AlsaPcm::drain();
    }

  private:
    static constexpr long rate = 48000;
    // A tenth of a second is 4800 frames, and a quarter of that, 1200, is the period.
    static constexpr long capacity = rate / 10;
    static constexpr long period = capacity / 4;
    // Works the fill out from the clock instead of storing it: 50 ms left until emptyAt_ means
    // 2400 frames, and a time already past means 0.
    long queued() const
    {
        const auto left = emptyAt_ - SteadyClock::now();
        return left.count() <= 0
                   ? 0
                   : long(std::chrono::duration_cast<std::chrono::microseconds>(left).count() *
                          rate / 1'000'000);
    }
    SteadyClock::time_point emptyAt_{};
};

// User and system time of the whole process since it started, threads included, so playMelodyOne
// takes the difference of two readings.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double ms(SteadyClock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Run {
    double wallSeconds;
    double cpuSeconds;
};

// Plays melody 1 at speed 33 through the given speaker. The speaker is made by the caller, so
// making it is outside both figures, while anything it puts off until the first tone is inside
// them.
Run playMelodyOne(Speaker& speaker)
{
    EnterOnce terminal;
    bench::NoPauses pauser;
    bench::NoLauncher launcher;
    PosixFileSystem fileSystem;
    WallClock clock;
    Console console({terminal, speaker, pauser, launcher, fileSystem, clock});
    const double cpuBefore = cpuSeconds();
    const auto start = SteadyClock::now();
    playMelody(console, 1, 33);
    return {std::chrono::duration<double>(SteadyClock::now() - start).count(),
            cpuSeconds() - cpuBefore};
}

void useConfig(const std::filesystem::path& path, const std::string& text)
{
    // The temporary stream closes at the end of the statement, so the file is complete before ALSA
    // is pointed at it. The 1 replaces a value that is already set.
    std::ofstream(path) << text;
    setenv("ALSA_CONFIG_PATH", path.c_str(), 1);
}

}  // namespace

int main(int argc, char** argv)
{
    // Must be at least 1, for the figures below need a first and a middle value.
    const int runs = argc > 1 ? std::atoi(argv[1]) : 20;
    const auto folder = std::filesystem::temp_directory_path() / "vek-melody-bench";
    std::filesystem::create_directories(folder);
    const auto samples = folder / "samples.raw";
    // Makes the default device one that writes the raw samples to a file and passes them on to a
    // null device, so no sound card is needed.
    const std::string fileDevice =
        "pcm.!default {\n type file\n slave.pcm { type null }\n file \"" + samples.string() +
        "\"\n format \"raw\"\n}\n";

    // ENTER to the first sample, with a fresh speaker each time: the device is
    // opened at the first tone, so the opening is part of the figure.
    std::printf("ENTER at the serenade prompt to the first sample (%d runs)\n", runs);
    for (const bool withDevice : {true, false}) {
        if (withDevice)
            useConfig(folder / "file.conf", fileDevice);
        else
            unsetenv("ALSA_CONFIG_PATH");  // this machine as it is
        std::vector<double> delays;
        for (int i = 0; i < runs; ++i) {
            auto timed = std::make_unique<TimedPcm>(std::make_unique<AlsaPcm>());
            // The speaker takes ownership of the device, but the object stays where it is, so this
            // reference holds for as long as the speaker lives.
            TimedPcm& probe = *timed;
            AlsaSpeaker speaker(std::move(timed));
            EnterOnce terminal;
            bench::NoPauses pauser;
            bench::NoLauncher launcher;
            PosixFileSystem fileSystem;
            WallClock clock;
            Console console({terminal, speaker, pauser, launcher, fileSystem, clock});
            console.locate(16, 1);
            // Speed 3300 keeps each run to a tenth of a second where it is timed.
            offerSerenade(console, 20, 1, 3300);
            const auto reached = withDevice
                                     ? probe.firstFramesAt.value_or(SteadyClock::time_point{})
                                     : probe.openDoneAt;
            delays.push_back(ms(reached - terminal.enterAt));
        }
        // Taken before the sort, which loses the order of the runs.
        const double first = delays.front();  // alsa-lib reads its configuration here
        std::sort(delays.begin(), delays.end());
        std::printf("  %-44s first %7.3f ms   median %7.3f ms   max %7.3f ms\n",
                    withDevice ? "file device: first frames taken"
                               : "no sound card: silence decided (open failed)",
                    first, delays[delays.size() / 2], delays.back());
    }

    std::printf("CPU while melody 1 plays at speed 33 (nominal %.2f s)\n", 224 / 18.2);
    {
        unsetenv("ALSA_CONFIG_PATH");
        AlsaSpeaker speaker;
        // The nominal length, 224 / 18.2, is about 12.31 s, for comparison with the wall time
        // printed here.
        const Run run = playMelodyOne(speaker);
        std::printf("  %-44s wall %6.2f s   CPU %6.3f s = %5.2f %% of one core\n",
                    "no sound card (silent, timed)", run.wallSeconds, run.cpuSeconds,
                    100 * run.cpuSeconds / run.wallSeconds);
    }
    {
        useConfig(folder / "paced.conf", fileDevice);
        AlsaSpeaker speaker(std::make_unique<PacedPcm>());
        const Run run = playMelodyOne(speaker);
        std::printf("  %-44s wall %6.2f s   CPU %6.3f s = %5.2f %% of one core\n",
                    "file device held to a card's pace", run.wallSeconds, run.cpuSeconds,
                    100 * run.cpuSeconds / run.wallSeconds);
    }
    {
        useConfig(folder / "fast.conf", fileDevice);
        AlsaSpeaker speaker;
        const Run run = playMelodyOne(speaker);
        // Nothing holds this device to real time, so the processor time is set against the nominal
        // length and not against the wall time.
        std::printf("  %-44s %.3f s of CPU for the whole melody = %5.2f %% of its length\n",
                    "file device, unpaced (synthesis and writes)", run.cpuSeconds,
                    100 * run.cpuSeconds / (224 / 18.2));
    }
    // Removes the sample file and the three configurations together, after the last speaker has
    // gone out of scope.
    std::filesystem::remove_all(folder);
}
