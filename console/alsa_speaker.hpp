#pragma once

#include "console/pcm_device.hpp"
#include "console/silent_speaker.hpp"
#include "console/speaker.hpp"
#include "console/square_wave.hpp"

#include <cstdint>
#include <memory>
#include <span>

namespace vek {

// Tones as a square wave on the sound device. The device is opened at the first
// tone of a melody, never before (most runs play no melody at all), and kept
// for the next one; a melody is written back to back and drained at its end.
// A melody whose device cannot be opened is passed over at once; one whose
// device fails while it plays goes on silently and on time.
class AlsaSpeaker : public Speaker {
  public:
    AlsaSpeaker();
    explicit AlsaSpeaker(std::unique_ptr<PcmDevice> device);
    ~AlsaSpeaker() override;
    AlsaSpeaker(const AlsaSpeaker&) = delete;
    AlsaSpeaker& operator=(const AlsaSpeaker&) = delete;

    void play(float frequency, float ticks) override;
    void finish() override;
    bool playSamples(std::span<const std::int16_t> samples, unsigned rate,
                     const std::function<bool()>& keepGoing) override;

  private:
    enum class Output { Idle, Device, Silent, PassedOver };
    enum class Outcome { Done, Stopped, Lost };

    bool startDevice();
    void deliver();
    Outcome write(std::span<const std::int16_t>& frames);
    Outcome recoverFrom(long error);
    Outcome resumeAfterSuspend();
    void waitUntilHeard(const std::function<bool()>& keepGoing);
    void dropSound();
    void continueSilently(std::int64_t framesNotPlayed);
    void closeDevice();

    std::unique_ptr<PcmDevice> device_;
    SquareWave wave_;
    SilentSpeaker silence_;
    Output output_ = Output::Idle;
    bool deviceOpen_ = false;
    bool written_ = false;  // frames went out since the last prepare, drain or drop
};

}  // namespace vek
