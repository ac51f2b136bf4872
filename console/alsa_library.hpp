#pragma once

#include "console/library_loader.hpp"

#include <alsa/asoundlib.h>
#include <memory>

namespace vek {

// The calls of libasound the sound device makes, looked up when the first
// melody starts rather than linked: most runs play no note, loading the
// library costs every start, and where it is not installed the drill still
// runs, silent.
class AlsaLibrary {
    struct Key {};  // only load() makes one

  public:
    // Empty when the library cannot be loaded or lacks one of the calls.
    static std::unique_ptr<const AlsaLibrary> load(const LibraryLoader& libraries);
    AlsaLibrary(Key, LoadedLibrary library) : library_(std::move(library)) {}
    AlsaLibrary(const AlsaLibrary&) = delete;
    AlsaLibrary& operator=(const AlsaLibrary&) = delete;

    decltype(&snd_lib_error_set_handler) libErrorSetHandler = nullptr;
    decltype(&snd_pcm_open) pcmOpen = nullptr;
    decltype(&snd_pcm_close) pcmClose = nullptr;
    decltype(&snd_pcm_set_params) pcmSetParams = nullptr;
    decltype(&snd_pcm_sw_params_malloc) pcmSwParamsMalloc = nullptr;
    decltype(&snd_pcm_sw_params_free) pcmSwParamsFree = nullptr;
    decltype(&snd_pcm_sw_params_current) pcmSwParamsCurrent = nullptr;
    decltype(&snd_pcm_sw_params_set_start_threshold) pcmSwParamsSetStartThreshold = nullptr;
    decltype(&snd_pcm_sw_params) pcmSwParams = nullptr;
    decltype(&snd_pcm_writei) pcmWritei = nullptr;
    decltype(&snd_pcm_wait) pcmWait = nullptr;
    decltype(&snd_pcm_delay) pcmDelay = nullptr;
    decltype(&snd_pcm_recover) pcmRecover = nullptr;
    decltype(&snd_pcm_resume) pcmResume = nullptr;
    decltype(&snd_pcm_prepare) pcmPrepare = nullptr;
    decltype(&snd_pcm_nonblock) pcmNonblock = nullptr;
    decltype(&snd_pcm_drain) pcmDrain = nullptr;
    decltype(&snd_pcm_drop) pcmDrop = nullptr;

  private:
    bool bindAll();

    LoadedLibrary library_;
};

}  // namespace vek
