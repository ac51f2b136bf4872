/*
 * Opens libasound and fills a set of function pointers by name, all or nothing: load() hands out
 * an object only when bindAll() found each call, so its holder need not test the pointers.
 */
#include "console/alsa_library.hpp"

namespace vek {

std::unique_ptr<const AlsaLibrary> AlsaLibrary::load(const LibraryLoader& libraries)
{
    auto opened = libraries.open(Library::Sound);
    if (!opened) return nullptr;
    auto library = std::make_unique<AlsaLibrary>(Key{}, std::move(*opened));
    if (!library->bindAll()) return nullptr;
    return library;
}

// The chain stops at the first name not found, and load() then discards the half-filled object. A
// pointer added to the class needs its own find here, or it stays null in an object load() reports
// as complete.
bool AlsaLibrary::bindAll()
{
    return library_.find("snd_lib_error_set_handler", libErrorSetHandler) &&
           library_.find("snd_pcm_open", pcmOpen) && library_.find("snd_pcm_close", pcmClose) &&
           library_.find("snd_pcm_set_params", pcmSetParams) &&
           library_.find("snd_pcm_sw_params_malloc", pcmSwParamsMalloc) &&
           library_.find("snd_pcm_sw_params_free", pcmSwParamsFree) &&
           library_.find("snd_pcm_sw_params_current", pcmSwParamsCurrent) &&
           library_.find("snd_pcm_sw_params_set_start_threshold", pcmSwParamsSetStartThreshold) &&
           library_.find("snd_pcm_sw_params", pcmSwParams) &&
           library_.find("snd_pcm_writei", pcmWritei) && library_.find("snd_pcm_wait", pcmWait) &&
           library_.find("snd_pcm_delay", pcmDelay) &&
           library_.find("snd_pcm_recover", pcmRecover) &&
           library_.find("snd_pcm_resume", pcmResume) &&
           library_.find("snd_pcm_prepare", pcmPrepare) &&
           library_.find("snd_pcm_nonblock", pcmNonblock) &&
           library_.find("snd_pcm_drain", pcmDrain) && library_.find("snd_pcm_drop", pcmDrop);
}

}  // namespace vek
