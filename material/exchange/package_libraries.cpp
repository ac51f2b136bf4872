/*
 * Opens libzip, SQLite and zstd at run time and looks up the calls the package reader needs, all
 * or nothing. load() works in two stages, first opening the three libraries and then filling a
 * table of function pointers from each. A failure in either stage gives back null and a list of
 * the libraries at fault. The finished object holds the opened libraries beside the pointers found
 * in them, so both share one lifetime. missingLibrariesNote() turns that list into the sentence
 * for the user.
 */
#include "material/exchange/package_libraries.hpp"

#include "material/counted_text.hpp"

namespace vek {

namespace {

// The order is part of the code: load() passes opened[0], [1] and [2] to the constructor as zip,
// SQLite and zstd. Reordering this list alone would look up each call in the wrong library.
constexpr Library packageLibraries[] = {Library::Zip, Library::Sqlite, Library::Zstd};

}  // namespace

std::unique_ptr<const PackageLibraries> PackageLibraries::load(const LibraryLoader& libraries,
                                                               std::vector<Library>& missing)
{
    missing.clear();
    std::vector<std::optional<LoadedLibrary>> opened;
    for (const Library library : packageLibraries) {
        opened.push_back(libraries.open(library));
        if (!opened.back()) missing.push_back(library);
    }
    // Must come before the optionals are dereferenced below, since a library that did not open
    // left an empty one. All three are tried first, so the list is complete.
    if (!missing.empty()) return nullptr;
    auto loaded = std::make_unique<PackageLibraries>(Key{}, std::move(*opened[0]),
                                                     std::move(*opened[1]), std::move(*opened[2]));
    // A library of another version may lack a call: as good as missing.
    if (!loaded->bindZip()) missing.push_back(Library::Zip);
    // Tested even when the zip calls failed, so that one attempt names every library lacking a
    // call.
    if (!loaded->bindSqlite()) missing.push_back(Library::Sqlite);
    if (!loaded->bindZstd()) missing.push_back(Library::Zstd);
    if (!missing.empty()) return nullptr;
    return loaded;
}

PackageLibraries::PackageLibraries(Key, LoadedLibrary zipLibrary, LoadedLibrary sqliteLibrary,
                                   LoadedLibrary zstdLibrary)
    : zipLibrary_(std::move(zipLibrary)), sqliteLibrary_(std::move(sqliteLibrary)),
      zstdLibrary_(std::move(zstdLibrary))
{
}

bool PackageLibraries::bindZip()
{
    const LoadedLibrary& z = zipLibrary_;
    // The chain stops at the first name not found and leaves the later pointers null. load() then
    // drops the object, so no caller gets a half-filled table.
    return z.find("zip_error_init", zip.errorInit) && z.find("zip_error_fini", zip.errorFini) &&
           z.find("zip_source_buffer_create", zip.sourceBufferCreate) &&
           z.find("zip_source_free", zip.sourceFree) &&
           z.find("zip_source_function_create", zip.sourceFunctionCreate) &&
           z.find("zip_open_from_source", zip.openFromSource) &&
           z.find("zip_discard", zip.discard) && z.find("zip_get_num_entries", zip.numEntries) &&
           z.find("zip_get_name", zip.getName) && z.find("zip_stat_index", zip.statIndex) &&
           z.find("zip_fopen_index", zip.fopenIndex) && z.find("zip_fread", zip.fread) &&
           z.find("zip_fclose", zip.fclose);
}

bool PackageLibraries::bindSqlite()
{
    const LoadedLibrary& s = sqliteLibrary_;
    return s.find("sqlite3_open_v2", sqlite.openV2) && s.find("sqlite3_close", sqlite.close) &&
           s.find("sqlite3_db_config", sqlite.dbConfig) && s.find("sqlite3_limit", sqlite.limit) &&
           s.find("sqlite3_deserialize", sqlite.deserialize) &&
           s.find("sqlite3_prepare_v2", sqlite.prepareV2) &&
           s.find("sqlite3_bind_text", sqlite.bindText) &&
           s.find("sqlite3_bind_int64", sqlite.bindInt64) && s.find("sqlite3_step", sqlite.step) &&
           s.find("sqlite3_finalize", sqlite.finalize) &&
           s.find("sqlite3_column_int64", sqlite.columnInt64) &&
           s.find("sqlite3_column_blob", sqlite.columnBlob) &&
           s.find("sqlite3_column_bytes", sqlite.columnBytes) &&
           s.find("sqlite3_column_type", sqlite.columnType);
}

bool PackageLibraries::bindZstd()
{
    const LoadedLibrary& d = zstdLibrary_;
    return d.find("ZSTD_getFrameContentSize", zstd.getFrameContentSize) &&
           d.find("ZSTD_createDCtx", zstd.createDCtx) && d.find("ZSTD_freeDCtx", zstd.freeDCtx) &&
           d.find("ZSTD_DCtx_setParameter", zstd.dctxSetParameter) &&
           d.find("ZSTD_decompressStream", zstd.decompressStream) &&
           d.find("ZSTD_isError", zstd.isError);
}

std::string missingLibrariesNote(const std::vector<Library>& missing)
{
    std::vector<std::string> packages;
    for (const Library library : missing)
        packages.emplace_back(LibraryLoader::debianPackage(library));
    // One name gives "package X, which is not installed", two or more give "packages ..., which
    // are not installed". An empty list would take the plural without a name; load() returns null
    // only with at least one library listed.
    const bool one = packages.size() == 1;
    return "reading a package needs the Debian package" + std::string(one ? " " : "s ") +
           listed(packages) + (one ? ", which is" : ", which are") + " not installed";
}

}  // namespace vek
