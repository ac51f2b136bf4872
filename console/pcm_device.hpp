#pragma once

#include <cstdint>
#include <span>

namespace vek {

// The few calls the speaker makes on a sound device, one for each ALSA call
// it needs, so that a test can script every answer. Results are ALSA's: a
// negative errno for a failure.
class PcmDevice {
  public:
    virtual ~PcmDevice() = default;
    // The "default" playback device, in non-blocking mode.
    virtual int open() = 0;
    // Signed 16-bit mono at the rate, with about that much buffered.
    virtual int setParameters(unsigned rate, unsigned latencyMicroseconds) = 0;
    // Frames taken (possibly fewer than offered, or -EAGAIN when full), or an error.
    virtual long write(std::span<const std::int16_t> frames) = 0;
    // 1 when there is room for more, 0 after the time limit, or an error.
    virtual int wait(int milliseconds) = 0;
    // Frames written but not yet heard, or an error.
    virtual long delay() = 0;
    virtual int recover(int error) = 0;
    virtual int resume() = 0;
    virtual int prepare() = 0;
    // Waits until what was written has been heard; the device then wants prepare.
    virtual int drain() = 0;
    // Throws away what was written and not yet heard.
    virtual int drop() = 0;
    virtual void close() = 0;
};

}  // namespace vek
