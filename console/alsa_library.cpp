#include "console/alsa_library.hpp"

#include <dlfcn.h>

namespace vek {

namespace {

template <typename Function>
bool bind(void* handle, const char* symbol, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(handle, symbol));
    return function != nullptr;
}

}  // namespace

std::unique_ptr<const AlsaLibrary> AlsaLibrary::load(const char* name)
{
    // Never unloaded: the sound server's plugins that libasound loads in turn
    // may leave threads and exit handlers behind.
    void* const handle = dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) return nullptr;
    auto library = std::make_unique<AlsaLibrary>(Key{}, handle);
    if (!library->bindAll()) return nullptr;
    return library;
}

AlsaLibrary::~AlsaLibrary()
{
    dlclose(handle_);
}

bool AlsaLibrary::bindAll()
{
    return bind(handle_, "snd_lib_error_set_handler", libErrorSetHandler) &&
           bind(handle_, "snd_pcm_open", pcmOpen) && bind(handle_, "snd_pcm_close", pcmClose) &&
           bind(handle_, "snd_pcm_set_params", pcmSetParams) &&
           bind(handle_, "snd_pcm_sw_params_malloc", pcmSwParamsMalloc) &&
           bind(handle_, "snd_pcm_sw_params_free", pcmSwParamsFree) &&
           bind(handle_, "snd_pcm_sw_params_current", pcmSwParamsCurrent) &&
           bind(handle_, "snd_pcm_sw_params_set_start_threshold", pcmSwParamsSetStartThreshold) &&
           bind(handle_, "snd_pcm_sw_params", pcmSwParams) &&
           bind(handle_, "snd_pcm_writei", pcmWritei) && bind(handle_, "snd_pcm_wait", pcmWait) &&
           bind(handle_, "snd_pcm_delay", pcmDelay) &&
           bind(handle_, "snd_pcm_recover", pcmRecover) &&
           bind(handle_, "snd_pcm_resume", pcmResume) &&
           bind(handle_, "snd_pcm_prepare", pcmPrepare) &&
           bind(handle_, "snd_pcm_nonblock", pcmNonblock) &&
           bind(handle_, "snd_pcm_drain", pcmDrain) && bind(handle_, "snd_pcm_drop", pcmDrop);
}

}  // namespace vek
