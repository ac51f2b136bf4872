#include "material/exchange/package_libraries.hpp"

#include <dlfcn.h>

namespace vek {

namespace {

template <typename Function>
bool bind(void* handle, const char* symbol, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(handle, symbol));
    return function != nullptr;
}

void* opened(const char* name)
{
    // Kept loaded once loaded: a second package costs no second load.
    return dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
}

}  // namespace

std::unique_ptr<const PackageLibraries> PackageLibraries::load()
{
    auto libraries = std::make_unique<PackageLibraries>(Key{});
    libraries->zipHandle_ = opened("libzip.so.4");
    libraries->sqliteHandle_ = opened("libsqlite3.so.0");
    libraries->zstdHandle_ = opened("libzstd.so.1");
    if (!libraries->bindAll()) return nullptr;
    return libraries;
}

PackageLibraries::~PackageLibraries()
{
    for (void* handle : {zipHandle_, sqliteHandle_, zstdHandle_})
        if (handle != nullptr) dlclose(handle);
}

bool PackageLibraries::bindAll()
{
    if (zipHandle_ == nullptr || sqliteHandle_ == nullptr || zstdHandle_ == nullptr) return false;
    void* const z = zipHandle_;
    void* const s = sqliteHandle_;
    void* const d = zstdHandle_;
    return bind(z, "zip_error_init", zip.errorInit) && bind(z, "zip_error_fini", zip.errorFini) &&
           bind(z, "zip_source_buffer_create", zip.sourceBufferCreate) &&
           bind(z, "zip_source_free", zip.sourceFree) &&
           bind(z, "zip_open_from_source", zip.openFromSource) &&
           bind(z, "zip_discard", zip.discard) && bind(z, "zip_get_num_entries", zip.numEntries) &&
           bind(z, "zip_get_name", zip.getName) && bind(z, "zip_stat_index", zip.statIndex) &&
           bind(z, "zip_fopen_index", zip.fopenIndex) && bind(z, "zip_fread", zip.fread) &&
           bind(z, "zip_fclose", zip.fclose) && bind(s, "sqlite3_open_v2", sqlite.openV2) &&
           bind(s, "sqlite3_close", sqlite.close) &&
           bind(s, "sqlite3_db_config", sqlite.dbConfig) &&
           bind(s, "sqlite3_limit", sqlite.limit) &&
           bind(s, "sqlite3_deserialize", sqlite.deserialize) &&
           bind(s, "sqlite3_prepare_v2", sqlite.prepareV2) &&
           bind(s, "sqlite3_bind_text", sqlite.bindText) && bind(s, "sqlite3_step", sqlite.step) &&
           bind(s, "sqlite3_finalize", sqlite.finalize) &&
           bind(s, "sqlite3_column_int64", sqlite.columnInt64) &&
           bind(s, "sqlite3_column_blob", sqlite.columnBlob) &&
           bind(s, "sqlite3_column_bytes", sqlite.columnBytes) &&
           bind(s, "sqlite3_column_type", sqlite.columnType) &&
           bind(d, "ZSTD_getFrameContentSize", zstd.getFrameContentSize) &&
           bind(d, "ZSTD_createDCtx", zstd.createDCtx) && bind(d, "ZSTD_freeDCtx", zstd.freeDCtx) &&
           bind(d, "ZSTD_DCtx_setParameter", zstd.dctxSetParameter) &&
           bind(d, "ZSTD_decompressStream", zstd.decompressStream) &&
           bind(d, "ZSTD_isError", zstd.isError);
}

}  // namespace vek
