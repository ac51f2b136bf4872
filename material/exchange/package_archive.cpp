#include "material/exchange/package_archive.hpp"

#include <algorithm>
#include <array>
#include <memory>

namespace vek {

namespace {

constexpr std::string_view zipMagic("PK\x03\x04", 4);
constexpr std::string_view emptyZipMagic("PK\x05\x06", 4);
constexpr std::string_view sqliteMagic("SQLite format 3\0", 16);
constexpr std::string_view zstdMagic("\x28\xB5\x2F\xFD", 4);

// The newest first: packages that hold the newest also hold an old one with a
// single note that asks the learner to update the trainer.
constexpr std::array<std::string_view, 3> collectionNames = {
    "collection.anki21b", "collection.anki21", "collection.anki2"};

ExchangeProblem refusal(std::string message)
{
    return ExchangeProblem{0, std::move(message)};
}

std::string megabytes(std::uint64_t bytes)
{
    return std::to_string(bytes / (1024 * 1024)) + " MB";
}

// The most an entry of packedSize may unpack to.
std::uint64_t unpackLimit(std::uint64_t packedSize)
{
    return std::min(maxUnpackedBytes, std::max(ratioFloor, packedSize * maxUnpackRatio));
}

std::optional<ExchangeProblem> tooLargeUnpacked(std::string_view what, std::uint64_t unpacked,
                                                std::uint64_t packed)
{
    if (unpacked > maxUnpackedBytes)
        return refusal(std::string(what) + " would unpack to " + megabytes(unpacked) +
                       ", more than the " + megabytes(maxUnpackedBytes) + " a package may hold");
    if (unpacked > ratioFloor && unpacked > packed * maxUnpackRatio)
        return refusal(std::string(what) + " would unpack to " + std::to_string(unpacked) +
                       " bytes from " + std::to_string(packed) + ", more than " +
                       std::to_string(maxUnpackRatio) + " times its packed size");
    return std::nullopt;
}

class OpenArchive {
  public:
    OpenArchive(const ZipCalls& zip, zip_t* archive) : zip_(zip), archive_(archive) {}
    ~OpenArchive() { zip_.discard(archive_); }
    OpenArchive(const OpenArchive&) = delete;
    OpenArchive& operator=(const OpenArchive&) = delete;
    zip_t* get() const { return archive_; }

  private:
    const ZipCalls& zip_;
    zip_t* archive_;
};

class OpenEntry {
  public:
    OpenEntry(const ZipCalls& zip, zip_file_t* entry) : zip_(zip), entry_(entry) {}
    ~OpenEntry() { zip_.fclose(entry_); }
    OpenEntry(const OpenEntry&) = delete;
    OpenEntry& operator=(const OpenEntry&) = delete;
    zip_file_t* get() const { return entry_; }

  private:
    const ZipCalls& zip_;
    zip_file_t* entry_;
};

std::variant<zip_t*, ExchangeProblem> openArchive(const ZipCalls& zip, std::string_view bytes)
{
    zip_error_t error;
    zip.errorInit(&error);
    zip_source_t* const source = zip.sourceBufferCreate(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
        zip.errorFini(&error);
        return refusal("the package cannot be opened");
    }
    zip_t* const archive = zip.openFromSource(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive == nullptr) {
        zip.sourceFree(source);
        const bool notZip = error.zip_err == ZIP_ER_NOZIP;
        zip.errorFini(&error);
        // It began as a zip does, so a missing directory is damage too.
        return refusal(notZip ? "the zip archive is damaged: it has no directory of entries"
                              : "the zip archive is damaged");
    }
    zip.errorFini(&error);
    return archive;
}

std::optional<zip_uint64_t> collectionEntry(const ZipCalls& zip, zip_t* archive)
{
    const zip_int64_t count = zip.numEntries(archive, 0);
    for (const std::string_view wanted : collectionNames)
        for (zip_int64_t index = 0; index < count; ++index) {
            const char* name =
                zip.getName(archive, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_RAW);
            if (name != nullptr && wanted == name) return static_cast<zip_uint64_t>(index);
        }
    return std::nullopt;
}

std::variant<std::string, ExchangeProblem> unpackEntry(const ZipCalls& zip, zip_t* archive,
                                                       zip_uint64_t index, std::string_view name)
{
    zip_stat_t stat;
    if (zip.statIndex(archive, index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0 ||
        (stat.valid & ZIP_STAT_COMP_SIZE) == 0)
        return refusal("the zip archive is damaged");
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE)
        return refusal(std::string(name) + " is encrypted");
    // Checked against what the archive claims, before a byte is unpacked.
    if (auto problem = tooLargeUnpacked(name, stat.size, stat.comp_size)) return *problem;

    zip_file_t* const opened = zip.fopenIndex(archive, index, 0);
    if (opened == nullptr) return refusal(std::string(name) + " cannot be unpacked");
    const OpenEntry entry(zip, opened);
    std::string bytes(stat.size, '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const zip_int64_t got =
            zip.fread(entry.get(), bytes.data() + filled, bytes.size() - filled);
        if (got <= 0) return refusal(std::string(name) + " is damaged");
        filled += static_cast<std::size_t>(got);
    }
    // One byte more than claimed, or a wrong checksum at the end, is damage.
    char extra = 0;
    if (zip.fread(entry.get(), &extra, 1) != 0) return refusal(std::string(name) + " is damaged");
    return bytes;
}

std::variant<CollectionBytes, ExchangeProblem>
collectionOfPackage(const PackageLibraries& libraries, std::string_view bytes)
{
    const ZipCalls& zip = libraries.zip;
    auto opened = openArchive(zip, bytes);
    if (auto* problem = std::get_if<ExchangeProblem>(&opened)) return std::move(*problem);
    const OpenArchive archive(zip, std::get<zip_t*>(opened));
    const auto index = collectionEntry(zip, archive.get());
    if (!index) return refusal("the zip archive holds no collection of notes");
    CollectionBytes collection;
    collection.entryName = zip.getName(archive.get(), *index, ZIP_FL_ENC_RAW);
    auto unpacked = unpackEntry(zip, archive.get(), *index, collection.entryName);
    if (auto* problem = std::get_if<ExchangeProblem>(&unpacked)) return std::move(*problem);
    collection.database = std::move(std::get<std::string>(unpacked));
    if (importKindOf(collection.database) == ImportKind::PackedCollection) {
        auto database = unpackZstd(libraries.zstd, collection.database);
        if (auto* problem = std::get_if<ExchangeProblem>(&database)) return std::move(*problem);
        collection.database = std::move(std::get<std::string>(database));
    }
    return collection;
}

struct ZstdContext {
    explicit ZstdContext(const ZstdCalls& calls) : zstd(calls), context(calls.createDCtx()) {}
    ~ZstdContext() { zstd.freeDCtx(context); }
    const ZstdCalls& zstd;
    ZSTD_DCtx* context;
    ZstdContext(const ZstdContext&) = delete;
    ZstdContext& operator=(const ZstdContext&) = delete;
};

}  // namespace

ImportKind importKindOf(std::string_view bytes)
{
    if (bytes.starts_with(zipMagic) || bytes.starts_with(emptyZipMagic)) return ImportKind::Package;
    if (bytes.starts_with(sqliteMagic)) return ImportKind::Collection;
    if (bytes.starts_with(zstdMagic)) return ImportKind::PackedCollection;
    return ImportKind::Text;
}

std::variant<std::string, ExchangeProblem> unpackZstd(const ZstdCalls& calls,
                                                      std::string_view packed)
{
    const std::string_view what = "the collection";
    const unsigned long long claimed = calls.getFrameContentSize(packed.data(), packed.size());
    if (claimed == ZSTD_CONTENTSIZE_ERROR) return refusal("the packed collection is damaged");
    if (claimed != ZSTD_CONTENTSIZE_UNKNOWN) {
        if (auto problem = tooLargeUnpacked(what, claimed, packed.size())) return *problem;
    }
    const ZstdContext zstd(calls);
    if (zstd.context == nullptr) return refusal("the packed collection cannot be unpacked");
    // A frame may ask for a window of up to 2 GB before a byte comes out; a
    // frame that states its size has a window of that size, within the limit.
    calls.dctxSetParameter(zstd.context, ZSTD_d_windowLogMax, 28);

    const std::uint64_t limit = unpackLimit(packed.size());
    std::string unpacked;
    std::array<char, 256 * 1024> chunk;
    ZSTD_inBuffer in{packed.data(), packed.size(), 0};
    std::size_t pending = 1;
    while (in.pos < in.size || pending != 0) {
        ZSTD_outBuffer out{chunk.data(), chunk.size(), 0};
        pending = calls.decompressStream(zstd.context, &out, &in);
        if (calls.isError(pending)) return refusal("the packed collection is damaged");
        if (unpacked.size() + out.pos > limit)
            return *tooLargeUnpacked(what, unpacked.size() + out.pos, packed.size());
        unpacked.append(chunk.data(), out.pos);
        // Input used up with a frame unfinished: the stream was cut short.
        if (in.pos == in.size && pending != 0 && out.pos < out.size)
            return refusal("the packed collection is cut short");
    }
    return unpacked;
}

std::variant<CollectionBytes, ExchangeProblem> collectionBytes(const PackageLibraries& libraries,
                                                               std::string_view fileBytes)
{
    switch (importKindOf(fileBytes)) {
    case ImportKind::Package:
        return collectionOfPackage(libraries, fileBytes);
    case ImportKind::Collection:
        return CollectionBytes{"", std::string(fileBytes)};
    case ImportKind::PackedCollection: {
        auto database = unpackZstd(libraries.zstd, fileBytes);
        if (auto* problem = std::get_if<ExchangeProblem>(&database)) return std::move(*problem);
        return CollectionBytes{"", std::move(std::get<std::string>(database))};
    }
    case ImportKind::Text:
        break;
    }
    return refusal("the file is not a zip archive");
}

}  // namespace vek
