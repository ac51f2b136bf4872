#pragma once

#include "console/pcm_device.hpp"

#include <memory>

struct _snd_pcm;

namespace vek {

// ALSA's "default" playback device. ALSA's own messages are kept off the
// screen: a missing sound card is not the learner's business.
class AlsaPcm : public PcmDevice {
  public:
    int open() override;
    int setParameters(unsigned rate, unsigned latencyMicroseconds) override;
    long write(std::span<const std::int16_t> frames) override;
    int wait(int milliseconds) override;
    long delay() override;
    int recover(int error) override;
    int resume() override;
    int prepare() override;
    int drain() override;
    int drop() override;
    void close() override;

  private:
    struct Closer {
        void operator()(_snd_pcm* pcm) const;
    };
    std::unique_ptr<_snd_pcm, Closer> pcm_;
};

}  // namespace vek
