#pragma once

#include <memory>
#include <zip.h>

namespace vek {

// The calls of libzip a package needs, looked up when a package is read
// rather than linked: libzip brings a cryptography library along, whose
// loading would cost every start of the drill, and most starts read no
// package.
class ZipLibrary {
    struct Key {};  // only load() makes one

  public:
    // Empty when libzip is not installed or lacks one of the calls.
    static std::unique_ptr<const ZipLibrary> load(const char* name = "libzip.so.4");
    ZipLibrary(Key, void* handle) : handle_(handle) {}
    ~ZipLibrary();
    ZipLibrary(const ZipLibrary&) = delete;
    ZipLibrary& operator=(const ZipLibrary&) = delete;

    decltype(&zip_error_init) errorInit = nullptr;
    decltype(&zip_error_fini) errorFini = nullptr;
    decltype(&zip_source_buffer_create) sourceBufferCreate = nullptr;
    decltype(&zip_source_free) sourceFree = nullptr;
    decltype(&zip_open_from_source) openFromSource = nullptr;
    decltype(&zip_discard) discard = nullptr;
    decltype(&zip_get_num_entries) numEntries = nullptr;
    decltype(&zip_get_name) getName = nullptr;
    decltype(&zip_stat_index) statIndex = nullptr;
    decltype(&zip_fopen_index) fopenIndex = nullptr;
    decltype(&zip_fread) fread = nullptr;
    decltype(&zip_fclose) fclose = nullptr;

  private:
    bool bindAll();
    void* handle_;
};

}  // namespace vek
