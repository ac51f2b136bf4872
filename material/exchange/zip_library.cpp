/*
 * Looks up libzip's functions at run time and offers them as typed pointers. The factory opens the
 * shared library, hands the handle to a new object and fills its pointers, so a caller gets either
 * a fully bound object or null.
 */
#include "material/exchange/zip_library.hpp"

#include <dlfcn.h>

namespace vek {

namespace {

template <typename Function>
bool bind(void* handle, const char* symbol, Function& function)
{
    // The cast takes its type from the member passed in, which the header declares from zip.h.
    function = reinterpret_cast<Function>(dlsym(handle, symbol));
    return function != nullptr;
}

}  // namespace

std::unique_ptr<const ZipLibrary> ZipLibrary::load(const char* name)
{
    // Kept loaded once loaded: a second package costs no second load.
    void* const handle = dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) return nullptr;
    auto library = std::make_unique<ZipLibrary>(Key{}, handle);
    // The object already owns the handle, so giving up here closes it through the destructor.
    if (!library->bindAll()) return nullptr;
    return library;
}

ZipLibrary::~ZipLibrary()
{
    dlclose(handle_);
}

bool ZipLibrary::bindAll()
{
    return bind(handle_, "zip_error_init", errorInit) &&
           bind(handle_, "zip_error_fini", errorFini) &&
           bind(handle_, "zip_source_buffer_create", sourceBufferCreate) &&
           bind(handle_, "zip_source_free", sourceFree) &&
           bind(handle_, "zip_open_from_source", openFromSource) &&
           bind(handle_, "zip_discard", discard) &&
           bind(handle_, "zip_get_num_entries", numEntries) &&
           bind(handle_, "zip_get_name", getName) && bind(handle_, "zip_stat_index", statIndex) &&
           bind(handle_, "zip_fopen_index", fopenIndex) && bind(handle_, "zip_fread", fread) &&
           bind(handle_, "zip_fclose", fclose);
}

}  // namespace vek
