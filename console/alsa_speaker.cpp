#include "console/alsa_speaker.hpp"

#include "console/alsa_pcm.hpp"
#include "console/stop_request.hpp"
#include "console/stoppable_sleep.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>

namespace vek {

namespace {

constexpr unsigned latencyMicroseconds = 100'000;
constexpr std::size_t chunkFrames = 1024;

// Every wait is short, so a stop request is seen within one of them.
constexpr int waitMilliseconds = 50;
constexpr std::chrono::milliseconds resumeRetry{20};
// A device that takes nothing for this many waits in a row (about a second)
// has gone; so has one still suspended after as many tries to resume it.
constexpr int longestStall = 20;
constexpr int resumeTries = 50;
// The drain itself cannot be interrupted: start it only when this little is left.
constexpr long drainFrames = SquareWave::rate / 20;

constexpr float silentFrequency = 32767;

}  // namespace

AlsaSpeaker::AlsaSpeaker() : AlsaSpeaker(std::make_unique<AlsaPcm>()) {}

AlsaSpeaker::AlsaSpeaker(std::unique_ptr<PcmDevice> device) : device_(std::move(device)) {}

AlsaSpeaker::~AlsaSpeaker()
{
    if (written_) device_->drop();
    closeDevice();
}

void AlsaSpeaker::play(float frequency, float ticks)
{
    if (output_ == Output::Idle) output_ = startDevice() ? Output::Device : Output::PassedOver;
    // No one would hear it: an unchanged screen for the length of a melody
    // only keeps the learner waiting.
    if (output_ == Output::PassedOver) return;
    if (output_ == Output::Silent) {
        silence_.play(frequency, ticks);
        return;
    }
    wave_.beginTone(frequency, ticks);
    deliver();
}

void AlsaSpeaker::finish()
{
    if (output_ == Output::Device) {
        wave_.endMelody();
        deliver();
    }
    if (output_ == Output::Device) waitUntilHeard(nullptr);
    silence_.finish();
    output_ = Output::Idle;
}

// The engine's rate is not the device's: its samples are stretched to the
// melodies' rate, so one opened device serves both.
bool AlsaSpeaker::playSamples(std::span<const std::int16_t> samples, unsigned rate,
                              const std::function<bool()>& keepGoing)
{
    if (samples.empty() || rate == 0) return true;
    if (output_ == Output::Idle && !startDevice()) return false;
    output_ = Output::Device;
    const double step = static_cast<double>(rate) / SquareWave::rate;
    const std::size_t last = samples.size() - 1;
    std::array<std::int16_t, chunkFrames> buffer;
    double position = 0;
    bool heard = true;
    while (position <= static_cast<double>(last) && output_ == Output::Device) {
        if (!keepGoing()) {
            dropSound();
            break;
        }
        std::size_t rendered = 0;
        for (; rendered < buffer.size() && position <= static_cast<double>(last); ++rendered) {
            const auto at = static_cast<std::size_t>(position);
            const double share = position - static_cast<double>(at);
            const double next = samples[std::min(at + 1, last)];
            buffer[rendered] =
                static_cast<std::int16_t>(samples[at] * (1.0 - share) + next * share);
            position += step;
        }
        std::span<const std::int16_t> frames(buffer.data(), rendered);
        switch (write(frames)) {
        case Outcome::Done:
            break;
        case Outcome::Stopped:
            dropSound();
            break;
        case Outcome::Lost:
            closeDevice();
            heard = false;
            output_ = Output::Silent;
            break;
        }
    }
    if (output_ == Output::Device) waitUntilHeard(keepGoing);
    output_ = Output::Idle;
    return heard;
}

bool AlsaSpeaker::startDevice()
{
    wave_.reset();
    if (deviceOpen_) {
        // A drained device takes no frames until it is prepared again.
        if (device_->prepare() >= 0) return true;
        closeDevice();
    }
    if (device_->open() < 0) return false;
    deviceOpen_ = true;
    if (device_->setParameters(SquareWave::rate, latencyMicroseconds) < 0) {
        closeDevice();
        return false;
    }
    return true;
}

void AlsaSpeaker::deliver()
{
    std::array<std::int16_t, chunkFrames> buffer;
    for (;;) {
        const std::size_t rendered = wave_.render(buffer);
        if (rendered == 0) return;
        std::span<const std::int16_t> frames(buffer.data(), rendered);
        switch (write(frames)) {
        case Outcome::Done:
            break;
        case Outcome::Stopped:
            dropSound();
            return;
        case Outcome::Lost:
            continueSilently(static_cast<std::int64_t>(frames.size()) + wave_.framesLeft());
            return;
        }
    }
}

AlsaSpeaker::Outcome AlsaSpeaker::write(std::span<const std::int16_t>& frames)
{
    int stalled = 0;
    while (!frames.empty()) {
        if (stopRequested()) return Outcome::Stopped;
        long taken = device_->write(frames);
        if (taken > 0) {
            frames = frames.subspan(static_cast<std::size_t>(std::min<long>(taken, frames.size())));
            written_ = true;
            stalled = 0;
            continue;
        }
        if (++stalled > longestStall) return Outcome::Lost;
        if (taken == 0 || taken == -EAGAIN) {
            const int waited = device_->wait(waitMilliseconds);
            if (waited >= 0) continue;
            taken = waited;
        }
        if (const Outcome outcome = recoverFrom(taken); outcome != Outcome::Done) return outcome;
    }
    return Outcome::Done;
}

AlsaSpeaker::Outcome AlsaSpeaker::recoverFrom(long error)
{
    switch (error) {
    case -EPIPE:  // underrun: the melody goes on after a moment's silence
    case -EINTR:
        return device_->recover(static_cast<int>(error)) < 0 ? Outcome::Lost : Outcome::Done;
    case -ESTRPIPE:
        return resumeAfterSuspend();
    case -EBADFD:
        return device_->prepare() < 0 ? Outcome::Lost : Outcome::Done;
    default:  // -ENODEV, -EIO: unplugged or broken
        return Outcome::Lost;
    }
}

// alsa-lib's own recovery retries a resume once a second for as long as it
// says "again"; here the tries are short and counted.
AlsaSpeaker::Outcome AlsaSpeaker::resumeAfterSuspend()
{
    for (int attempt = 0; attempt < resumeTries; ++attempt) {
        const int resumed = device_->resume();
        if (resumed == 0) return Outcome::Done;
        if (resumed != -EAGAIN) break;
        if (!sleepUntilUnlessStopped(std::chrono::steady_clock::now() + resumeRetry))
            return Outcome::Stopped;
    }
    return device_->prepare() < 0 ? Outcome::Lost : Outcome::Done;
}

void AlsaSpeaker::waitUntilHeard(const std::function<bool()>& keepGoing)
{
    long lastQueued = -1;
    int stalled = 0;
    for (;;) {
        if (stopRequested() || (keepGoing && !keepGoing())) {
            dropSound();
            return;
        }
        const long queued = device_->delay();
        if (queued < 0 || queued <= drainFrames) break;
        stalled = queued >= lastQueued && lastQueued >= 0 ? stalled + 1 : 0;
        if (stalled > longestStall) {
            dropSound();
            return;
        }
        lastQueued = queued;
        const auto wait = std::chrono::microseconds((queued - drainFrames) * 1'000'000 /
                                                    static_cast<long>(SquareWave::rate));
        sleepUntilUnlessStopped(
            std::chrono::steady_clock::now() +
            std::min<std::chrono::microseconds>(wait, std::chrono::milliseconds(waitMilliseconds)));
    }
    if (device_->drain() < 0) device_->drop();
    written_ = false;
}

void AlsaSpeaker::dropSound()
{
    // Asked to stop, or the device hangs: what is still buffered is thrown away.
    if (written_) device_->drop();
    written_ = false;
    wave_.reset();
    output_ = Output::Silent;
}

void AlsaSpeaker::continueSilently(std::int64_t framesNotPlayed)
{
    wave_.reset();
    closeDevice();
    output_ = Output::Silent;
    const double ticks = static_cast<double>(framesNotPlayed) * ticksPerSecond / SquareWave::rate;
    silence_.play(silentFrequency, static_cast<float>(ticks));
}

void AlsaSpeaker::closeDevice()
{
    if (deviceOpen_) device_->close();
    deviceOpen_ = false;
    written_ = false;
}

}  // namespace vek
