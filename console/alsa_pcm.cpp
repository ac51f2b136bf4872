#include "console/alsa_pcm.hpp"

#include <algorithm>
#include <alsa/asoundlib.h>
#include <cerrno>

namespace vek {

namespace {

extern "C" void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void AlsaPcm::Closer::operator()(_snd_pcm* pcm) const
{
    snd_pcm_close(pcm);
}

int AlsaPcm::open()
{
    close();
    // Without a sound card alsa-lib prints its whole search to stderr, which
    // is the learner's terminal.
    snd_lib_error_set_handler(quietAlsa);
    snd_pcm_t* pcm = nullptr;
    const int result = snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (result < 0) return result;
    pcm_.reset(pcm);
    return 0;
}

int AlsaPcm::setParameters(unsigned rate, unsigned latencyMicroseconds)
{
    if (!pcm_) return -EBADFD;
    const int result =
        snd_pcm_set_params(pcm_.get(), SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                           /*channels=*/1, rate, /*soft_resample=*/1, latencyMicroseconds);
    if (result < 0) return result;
    // Start with the first frame rather than when the buffer is full: after an
    // underrun near the end of a melody the last few frames would otherwise
    // wait for a start that never comes.
    snd_pcm_sw_params_t* software = nullptr;
    snd_pcm_sw_params_alloca(&software);
    // Refused, the buffer-full start still plays everything but that corner.
    if (snd_pcm_sw_params_current(pcm_.get(), software) >= 0 &&
        snd_pcm_sw_params_set_start_threshold(pcm_.get(), software, 1) >= 0)
        snd_pcm_sw_params(pcm_.get(), software);
    return 0;
}

long AlsaPcm::write(std::span<const std::int16_t> frames)
{
    if (!pcm_) return -EBADFD;
    return snd_pcm_writei(pcm_.get(), frames.data(), frames.size());
}

int AlsaPcm::wait(int milliseconds)
{
    return pcm_ ? snd_pcm_wait(pcm_.get(), milliseconds) : -EBADFD;
}

long AlsaPcm::delay()
{
    if (!pcm_) return -EBADFD;
    snd_pcm_sframes_t frames = 0;
    const int result = snd_pcm_delay(pcm_.get(), &frames);
    return result < 0 ? result : std::max<long>(frames, 0);
}

int AlsaPcm::recover(int error)
{
    return pcm_ ? snd_pcm_recover(pcm_.get(), error, /*silent=*/1) : -EBADFD;
}

int AlsaPcm::resume()
{
    return pcm_ ? snd_pcm_resume(pcm_.get()) : -EBADFD;
}

int AlsaPcm::prepare()
{
    return pcm_ ? snd_pcm_prepare(pcm_.get()) : -EBADFD;
}

int AlsaPcm::drain()
{
    if (!pcm_) return -EBADFD;
    // In non-blocking mode a drain only starts; the speaker calls this when
    // little is left, so waiting for it here is short.
    snd_pcm_nonblock(pcm_.get(), 0);
    const int result = snd_pcm_drain(pcm_.get());
    snd_pcm_nonblock(pcm_.get(), 1);
    return result;
}

int AlsaPcm::drop()
{
    return pcm_ ? snd_pcm_drop(pcm_.get()) : -EBADFD;
}

void AlsaPcm::close()
{
    pcm_.reset();
}

}  // namespace vek
