#pragma once

#include "console/library_loader.hpp"
#include "console/pcm_device.hpp"

#include <memory>

struct _snd_pcm;

namespace vek {

class AlsaLibrary;

// ALSA's "default" playback device. libasound is loaded at the first open;
// where it cannot be, every open fails and the speaker stays silent. ALSA's
// own messages are kept off the screen: a missing sound card is not the
// learner's business.
class AlsaPcm : public PcmDevice {
  public:
    explicit AlsaPcm(LibraryLoader libraries = {});
    ~AlsaPcm() override;
    AlsaPcm(const AlsaPcm&) = delete;
    AlsaPcm& operator=(const AlsaPcm&) = delete;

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
        const AlsaLibrary* library;
        void operator()(_snd_pcm* pcm) const;
    };
    const LibraryLoader libraries_;
    std::unique_ptr<const AlsaLibrary> library_;
    std::unique_ptr<_snd_pcm, Closer> pcm_;
};

}  // namespace vek
