#pragma once

#include "console/library_loader.hpp"

#include <memory>
#include <sqlite3.h>
#include <vector>
#include <zip.h>
#include <zstd.h>

namespace vek {

// The calls of libzip, libsqlite3 and libzstd a package needs, looked up when
// a package is read rather than linked: most starts of the drill read no
// package, and libzip alone brings a cryptography library along, so loading
// them would cost every start.
struct ZipCalls {
    decltype(&zip_error_init) errorInit = nullptr;
    decltype(&zip_error_fini) errorFini = nullptr;
    decltype(&zip_source_buffer_create) sourceBufferCreate = nullptr;
    decltype(&zip_source_free) sourceFree = nullptr;
    decltype(&zip_source_function_create) sourceFunctionCreate = nullptr;
    decltype(&zip_open_from_source) openFromSource = nullptr;
    decltype(&zip_discard) discard = nullptr;
    decltype(&zip_get_num_entries) numEntries = nullptr;
    decltype(&zip_get_name) getName = nullptr;
    decltype(&zip_stat_index) statIndex = nullptr;
    decltype(&zip_fopen_index) fopenIndex = nullptr;
    decltype(&zip_fread) fread = nullptr;
    decltype(&zip_fclose) fclose = nullptr;
};

struct SqliteCalls {
    decltype(&sqlite3_open_v2) openV2 = nullptr;
    decltype(&sqlite3_close) close = nullptr;
    decltype(&sqlite3_db_config) dbConfig = nullptr;
    decltype(&sqlite3_limit) limit = nullptr;
    decltype(&sqlite3_deserialize) deserialize = nullptr;
    decltype(&sqlite3_prepare_v2) prepareV2 = nullptr;
    decltype(&sqlite3_bind_text) bindText = nullptr;
    decltype(&sqlite3_bind_int64) bindInt64 = nullptr;
    decltype(&sqlite3_step) step = nullptr;
    decltype(&sqlite3_finalize) finalize = nullptr;
    decltype(&sqlite3_column_int64) columnInt64 = nullptr;
    decltype(&sqlite3_column_blob) columnBlob = nullptr;
    decltype(&sqlite3_column_bytes) columnBytes = nullptr;
    decltype(&sqlite3_column_type) columnType = nullptr;
};

struct ZstdCalls {
    decltype(&ZSTD_getFrameContentSize) getFrameContentSize = nullptr;
    decltype(&ZSTD_createDCtx) createDCtx = nullptr;
    decltype(&ZSTD_freeDCtx) freeDCtx = nullptr;
    decltype(&ZSTD_DCtx_setParameter) dctxSetParameter = nullptr;
    decltype(&ZSTD_decompressStream) decompressStream = nullptr;
    decltype(&ZSTD_isError) isError = nullptr;
};

class PackageLibraries {
    struct Key {};  // only load() makes one

  public:
    // Empty when one of the libraries is not installed or lacks a call; then
    // `missing` names those.
    static std::unique_ptr<const PackageLibraries> load(const LibraryLoader& libraries,
                                                        std::vector<Library>& missing);
    PackageLibraries(Key, LoadedLibrary zip, LoadedLibrary sqlite, LoadedLibrary zstd);
    PackageLibraries(const PackageLibraries&) = delete;
    PackageLibraries& operator=(const PackageLibraries&) = delete;

    ZipCalls zip;
    SqliteCalls sqlite;
    ZstdCalls zstd;

  private:
    bool bindZip();
    bool bindSqlite();
    bool bindZstd();

    LoadedLibrary zipLibrary_;
    LoadedLibrary sqliteLibrary_;
    LoadedLibrary zstdLibrary_;
};

// The refusal of a package when libraries are missing, naming the Debian
// packages that bring them.
std::string missingLibrariesNote(const std::vector<Library>& missing);

}  // namespace vek
