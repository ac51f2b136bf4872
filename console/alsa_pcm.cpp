#include "console/alsa_pcm.hpp"

#include "console/alsa_library.hpp"
#include "console/stop_request.hpp"

#include <algorithm>
#include <cerrno>

namespace vek {

namespace {

extern "C" void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void AlsaPcm::Closer::operator()(_snd_pcm* pcm) const
{
    library->pcmClose(pcm);
}

AlsaPcm::AlsaPcm(LibraryLoader libraries) : libraries_(libraries), pcm_(nullptr, Closer{nullptr}) {}

AlsaPcm::~AlsaPcm() = default;

int AlsaPcm::open()
{
    close();
    // Sound plugins start threads of their own here; they keep this block, so
    // a stop or a resize always reaches the thread that waits for keys.
    const BlockedStopSignals blocked;
    if (!library_) {
        library_ = AlsaLibrary::load(libraries_);
        if (!library_) return -ENOENT;
        // Without a sound card alsa-lib prints its whole search to stderr,
        // which is the learner's terminal.
        library_->libErrorSetHandler(quietAlsa);
    }
    snd_pcm_t* pcm = nullptr;
    const int result =
        library_->pcmOpen(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (result < 0) return result;
    pcm_ = std::unique_ptr<_snd_pcm, Closer>(pcm, Closer{library_.get()});
    return 0;
}

int AlsaPcm::setParameters(unsigned rate, unsigned latencyMicroseconds)
{
    if (!pcm_) return -EBADFD;
    const int result =
        library_->pcmSetParams(pcm_.get(), SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                               /*channels=*/1, rate, /*soft_resample=*/1, latencyMicroseconds);
    if (result < 0) return result;
    // Start with the first frame rather than when the buffer is full: after an
    // underrun near the end of a melody the last few frames would otherwise
    // wait for a start that never comes.
    snd_pcm_sw_params_t* software = nullptr;
    if (library_->pcmSwParamsMalloc(&software) < 0) return 0;
    // Refused, the buffer-full start still plays everything but that corner.
    if (library_->pcmSwParamsCurrent(pcm_.get(), software) >= 0 &&
        library_->pcmSwParamsSetStartThreshold(pcm_.get(), software, 1) >= 0)
        library_->pcmSwParams(pcm_.get(), software);
    library_->pcmSwParamsFree(software);
    return 0;
}

long AlsaPcm::write(std::span<const std::int16_t> frames)
{
    if (!pcm_) return -EBADFD;
    return library_->pcmWritei(pcm_.get(), frames.data(), frames.size());
}

int AlsaPcm::wait(int milliseconds)
{
    return pcm_ ? library_->pcmWait(pcm_.get(), milliseconds) : -EBADFD;
}

long AlsaPcm::delay()
{
    if (!pcm_) return -EBADFD;
    snd_pcm_sframes_t frames = 0;
    const int result = library_->pcmDelay(pcm_.get(), &frames);
    return result < 0 ? result : std::max<long>(frames, 0);
}

int AlsaPcm::recover(int error)
{
    return pcm_ ? library_->pcmRecover(pcm_.get(), error, /*silent=*/1) : -EBADFD;
}

int AlsaPcm::resume()
{
    return pcm_ ? library_->pcmResume(pcm_.get()) : -EBADFD;
}

int AlsaPcm::prepare()
{
    return pcm_ ? library_->pcmPrepare(pcm_.get()) : -EBADFD;
}

int AlsaPcm::drain()
{
    if (!pcm_) return -EBADFD;
    // In non-blocking mode a drain only starts; the speaker calls this when
    // little is left, so waiting for it here is short.
    library_->pcmNonblock(pcm_.get(), 0);
    const int result = library_->pcmDrain(pcm_.get());
    library_->pcmNonblock(pcm_.get(), 1);
    return result;
}

int AlsaPcm::drop()
{
    return pcm_ ? library_->pcmDrop(pcm_.get()) : -EBADFD;
}

void AlsaPcm::close()
{
    pcm_.reset();
}

}  // namespace vek
