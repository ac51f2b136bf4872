/*
 * Finds the collection of notes in a trainer's package and gives its database bytes, unpacked, or
 * a refusal. A package comes either as bytes in memory or as an open file that libzip reads
 * through a callback; both ways meet in collectionOfArchive, which picks the entry, unpacks it
 * and, when the result is itself zstd data, unpacks that too. Claimed sizes are checked before
 * memory is taken for them, and zstd output is measured again as it grows. The stop check is asked
 * between pieces, and a stop ends in the same refusal everywhere.
 */
#include "material/exchange/package_archive.hpp"

#include "console/file_system.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

namespace vek {

namespace {

constexpr std::string_view zipMagic("PK\x03\x04", 4);
constexpr std::string_view emptyZipMagic("PK\x05\x06", 4);
// The signature ends in a zero byte, so its length is given; a view made from the literal alone
// would stop before it.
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
    // The ratio counts only above ratioFloor, so a small entry that packs very well still passes,
    // and maxUnpackedBytes caps everything.
    return std::min(maxUnpackedBytes, std::max(ratioFloor, packedSize * maxUnpackRatio));
}

// Refuses exactly the sizes above unpackLimit; a size equal to the limit passes. The two must
// change together, because unpackZstd dereferences this result without a test once its own limit
// is exceeded.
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

// Holds the archive until the end of the scope. Discarding closes it without writing and frees the
// source it owns; a copy would discard it twice, so copying is deleted.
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

// Closes the entry on every return of unpackEntry, and so before collectionOfArchive discards the
// archive it belongs to.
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

// The package's file as libzip reads it: piece by piece where it asks, through
// the console's file layer, the stop check asked at every piece. Nothing here
// may throw: libzip's own code is on the stack.
struct FileSource {
    // References only: the file and the stop check must outlive the archive that reads through
    // them.
    const PackageFile& file;
    const StopCheck& stop;
    // The source's own position. Reads go through readAt with this offset, so the bytes already
    // consumed to learn the file's kind do not matter.
    std::uint64_t at = 0;
    // The last failure, kept because libzip asks for it later with ZIP_SOURCE_ERROR, and because
    // collectionOfFile looks at the system error afterwards.
    int zipError = ZIP_ER_OK;
    int systemError = 0;
    // To libzip a stop looks like any read error; this flag lets collectionOfFile tell them apart.
    bool stopped = false;

    // Records the error and gives the -1 that libzip takes as failure, so a case can fail in one
    // return.
    zip_int64_t failed(int error, int system = 0)
    {
        zipError = error;
        systemError = system;
        return -1;
    }
};

zip_int64_t readFromFile(void* state, void* data, zip_uint64_t length,
                         zip_source_cmd_t command) noexcept
{
    FileSource& source = *static_cast<FileSource*>(state);
    const std::uint64_t size = source.file.size;
    switch (command) {
    case ZIP_SOURCE_OPEN:
        source.at = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        try {
            // The stop check is the caller's code and might throw; an exception leaving this
            // noexcept function would end the program, so it becomes an internal error.
            if (stopAsked(source.stop)) {
                source.stopped = true;
                return source.failed(ZIP_ER_READ);
            }
        } catch (...) {
            return source.failed(ZIP_ER_INTERNAL);
        }
        // The inner minimum keeps the subtraction from wrapping below zero. With 100 bytes in the
        // file and the position at 90, a request for 64 is cut to 10.
        const std::uint64_t wanted =
            std::min<std::uint64_t>(length, size - std::min(source.at, size));
        // Zero tells libzip that the source has ended.
        if (wanted == 0) return 0;
        const auto got = source.file.fileSystem.readAt(
            source.file.descriptor, source.at,
            std::span<char>(static_cast<char*>(data), static_cast<std::size_t>(wanted)));
        if (got.failed()) return source.failed(ZIP_ER_READ, got.error);
        // Moves on by what came, not by what was wanted, since a read may be short; libzip asks
        // again for the rest.
        source.at += got.value;
        return static_cast<zip_int64_t>(got.value);
    }
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_STAT: {
        // The length is that of libzip's buffer, so a struct that does not fit is refused before
        // it is written.
        if (data == nullptr || length < sizeof(zip_stat_t)) return source.failed(ZIP_ER_INVAL);
        zip_stat_t* const stat = static_cast<zip_stat_t*>(data);
        std::memset(stat, 0, sizeof(zip_stat_t));
        // Only the size is marked valid; the other fields stay zero and unclaimed.
        stat->valid = ZIP_STAT_SIZE;
        stat->size = size;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: {
        if (data == nullptr || length < 2 * sizeof(int)) return -1;
        // The order libzip expects: its own error code first, then the system's.
        const int errors[2] = {source.zipError, source.systemError};
        std::memcpy(data, errors, sizeof(errors));
        return sizeof(errors);
    }
    case ZIP_SOURCE_SEEK: {
        if (data == nullptr || length < sizeof(zip_source_args_seek_t))
            return source.failed(ZIP_ER_INVAL);
        zip_source_args_seek_t seek;
        std::memcpy(&seek, data, sizeof(seek));
        // An unknown origin gives -1, which the next test refuses.
        const std::int64_t base = seek.whence == SEEK_SET   ? 0
                                  : seek.whence == SEEK_CUR ? static_cast<std::int64_t>(source.at)
                                  : seek.whence == SEEK_END ? static_cast<std::int64_t>(size)
                                                            : -1;
        if (base < 0) return source.failed(ZIP_ER_INVAL);
        const std::int64_t target = base + seek.offset;
        // The position may land on the end itself but not past it: in a file of 100 bytes, 100 is
        // accepted and 101 refused.
        if (target < 0 || static_cast<std::uint64_t>(target) > size)
            return source.failed(ZIP_ER_INVAL);
        source.at = static_cast<std::uint64_t>(target);
        return 0;
    }
    case ZIP_SOURCE_TELL:
        return static_cast<zip_int64_t>(source.at);
    case ZIP_SOURCE_SUPPORTS:
        // Seeking has to be announced, because the directory of a zip stands at its end and libzip
        // must jump to it.
        return ZIP_SOURCE_SUPPORTS_SEEKABLE;
    default:
        return source.failed(ZIP_ER_OPNOTSUPP);
    }
}

// The archive over its source, which it then owns; on failure the source is
// freed here.
std::variant<zip_t*, ExchangeProblem> openArchive(const ZipCalls& zip, zip_source_t* source,
                                                  zip_error_t& error)
{
    // Each way out of this function finishes the error object exactly once, so callers must not do
    // it again.
    if (source == nullptr) {
        zip.errorFini(&error);
        return refusal("the package cannot be opened");
    }
    // The consistency check makes libzip compare the entries' own headers with the directory and
    // refuse an archive where they disagree.
    zip_t* const archive = zip.openFromSource(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive == nullptr) {
        // Ownership passes to the archive only when opening succeeds.
        zip.sourceFree(source);
        // Read before errorFini, which ends the use of the error object.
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
    // Names outside, entries inside: the order of preference wins over the order in the archive.
    // With collection.anki2 at 0 and collection.anki21 at 3, the result is 3.
    for (const std::string_view wanted : collectionNames)
        for (zip_int64_t index = 0; index < count; ++index) {
            // The raw name is compared byte for byte, with no conversion by libzip.
            const char* name =
                zip.getName(archive, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_RAW);
            if (name != nullptr && wanted == name) return static_cast<zip_uint64_t>(index);
        }
    return std::nullopt;
}

std::variant<std::string, ExchangeProblem> unpackEntry(const ZipCalls& zip, zip_t* archive,
                                                       zip_uint64_t index, std::string_view name,
                                                       const StopCheck& stop)
{
    zip_stat_t stat;
    // Both sizes must be marked valid, as the checks and the allocation below rest on them.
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
    // The full claimed size is taken at once, which is why the limits have to be checked first.
    std::string bytes(stat.size, '\0');
    std::size_t filled = 0;
    // A piece at a time, so that a stop is felt while a large entry unpacks.
    constexpr std::size_t piece = 1024 * 1024;
    while (filled < bytes.size()) {
        if (stopAsked(stop)) return stoppedReading();
        const zip_int64_t got =
            zip.fread(entry.get(), bytes.data() + filled, std::min(piece, bytes.size() - filled));
        // Zero means the entry ended before its claimed size, a negative number that unpacking
        // failed.
        if (got <= 0) return refusal(std::string(name) + " is damaged");
        filled += static_cast<std::size_t>(got);
    }
    // One byte more than claimed, or a wrong checksum at the end, is damage.
    char extra = 0;
    // Only 0 is a proper end; 1 is a surplus byte and -1 an error. An entry of size 0 skips the
    // loop and still comes through this test.
    if (zip.fread(entry.get(), &extra, 1) != 0) return refusal(std::string(name) + " is damaged");
    return bytes;
}

std::variant<CollectionBytes, ExchangeProblem>
collectionOfArchive(const PackageLibraries& libraries, std::variant<zip_t*, ExchangeProblem> opened,
                    const StopCheck& stop)
{
    const ZipCalls& zip = libraries.zip;
    // A failed opening is passed on here, so both callers can hand over the result of openArchive
    // untested.
    if (auto* problem = std::get_if<ExchangeProblem>(&opened)) return std::move(*problem);
    const OpenArchive archive(zip, std::get<zip_t*>(opened));
    const auto index = collectionEntry(zip, archive.get());
    if (!index) return refusal("the zip archive holds no collection of notes");
    CollectionBytes collection;
    collection.entryName = zip.getName(archive.get(), *index, ZIP_FL_ENC_RAW);
    auto unpacked = unpackEntry(zip, archive.get(), *index, collection.entryName, stop);
    if (auto* problem = std::get_if<ExchangeProblem>(&unpacked)) return std::move(*problem);
    collection.database = std::move(std::get<std::string>(unpacked));
    // The kind is told from the unpacked bytes, not from the entry's name.
    if (importKindOf(collection.database) == ImportKind::PackedCollection) {
        // The input is a view into collection.database, so that string can be emptied only after
        // this call has returned.
        auto database = unpackZstd(libraries.zstd, collection.database, stop);
        // The packed bytes go before the reading starts.
        collection.database = std::string();
        if (auto* problem = std::get_if<ExchangeProblem>(&database)) return std::move(*problem);
        collection.database = std::move(std::get<std::string>(database));
    }
    return collection;
}

std::variant<CollectionBytes, ExchangeProblem>
collectionOfPackage(const PackageLibraries& libraries, std::string_view bytes,
                    const StopCheck& stop)
{
    const ZipCalls& zip = libraries.zip;
    zip_error_t error;
    zip.errorInit(&error);
    // The 0 tells libzip not to free the buffer: it reads the caller's bytes in place, and they
    // must stay until the archive is discarded.
    zip_source_t* const source = zip.sourceBufferCreate(bytes.data(), bytes.size(), 0, &error);
    return collectionOfArchive(libraries, openArchive(zip, source, error), stop);
}

struct ZstdContext {
    // The context may be null when it cannot be made; unpackZstd tests for that, and freeing null
    // does nothing.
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
    // An archive without entries starts with its end record, and is still a package and not a text
    // list. Bytes shorter than a signature do not match it, so an empty file is Text.
    if (bytes.starts_with(zipMagic) || bytes.starts_with(emptyZipMagic)) return ImportKind::Package;
    if (bytes.starts_with(sqliteMagic)) return ImportKind::Collection;
    if (bytes.starts_with(zstdMagic)) return ImportKind::PackedCollection;
    return ImportKind::Text;
}

ExchangeProblem stoppedReading()
{
    return refusal("the reading was stopped");
}

namespace {

// A package's size is no limit, so its directory of entries, which libzip
// reads whole, is held to one: far more entries than any deck's sounds.
constexpr std::uint64_t maxDirectoryBytes = 64 * 1024 * 1024;

std::uint64_t littleEndian(std::string_view bytes, std::size_t at, std::size_t size)
{
    // Goes from the last byte down: 34 12 gives 0x12 first, then 0x1234. The caller makes sure the
    // range lies within the bytes; up to 8 fit the value.
    std::uint64_t value = 0;
    for (std::size_t i = size; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The size the end of the archive gives its directory; nothing when it
// cannot be found, which libzip then refuses in its own words.
std::optional<std::uint64_t> directorySize(const PackageFile& file)
{
    // Gives all the bytes asked for or nothing: short reads are continued, and the end of the file
    // counts as failure.
    const auto readAt = [&](std::uint64_t offset, std::size_t size) -> std::optional<std::string> {
        std::string bytes(size, '\0');
        std::size_t filled = 0;
        while (filled < size) {
            const auto got = file.fileSystem.readAt(file.descriptor, offset + filled,
                                                    std::span<char>(bytes).subspan(filled));
            if (got.failed() || got.value == 0) return std::nullopt;
            filled += got.value;
        }
        return bytes;
    };
    // The end record is 22 bytes, and a comment of up to 65,535 may follow it.
    const std::uint64_t tailSize = std::min<std::uint64_t>(file.size, 22 + 65535);
    // For a file of 1,000,000 bytes the tail is 65,557 long and starts at 934,443; a file shorter
    // than that is read from its start.
    const auto tail = readAt(file.size - tailSize, static_cast<std::size_t>(tailSize));
    if (!tail || tail->size() < 22) return std::nullopt;
    // Searched from the back, since the record stands at the end and the same four bytes may also
    // occur in packed data before it.
    const std::size_t end = tail->rfind(emptyZipMagic);
    if (end == std::string::npos || end + 22 > tail->size()) return std::nullopt;
    // The directory's size stands 12 bytes into the end record; all ones there means that the real
    // size is in the Zip64 record.
    const std::uint64_t size = littleEndian(*tail, end + 12, 4);
    if (size != 0xFFFFFFFF) return size;
    // Zip64: a locator before the end record points at the larger record.
    if (end < 20 || tail->compare(end - 20, 4, "PK\x06\x07") != 0) return std::nullopt;
    // The locator is 20 bytes long and holds the record's offset at its byte 8. An offset beyond
    // the file reads nothing and ends in no size.
    const auto record = readAt(littleEndian(*tail, end - 20 + 8, 8), 56);
    if (!record || record->compare(0, 4, "PK\x06\x06") != 0) return std::nullopt;
    return littleEndian(*record, 40, 8);
}

}  // namespace

std::variant<CollectionBytes, ExchangeProblem>
collectionOfFile(const PackageLibraries& libraries, const PackageFile& file, const StopCheck& stop)
{
    // Has to come before the archive is opened, as opening is what makes libzip load the
    // directory. An unknown size goes on to libzip.
    if (const auto size = directorySize(file); size && *size > maxDirectoryBytes)
        return refusal("the zip archive's directory of entries takes " + megabytes(*size) +
                       ", more than the " + megabytes(maxDirectoryBytes) + " a package may have");
    const ZipCalls& zip = libraries.zip;
    // Lives longer than the archive, which collectionOfArchive discards before it returns, so the
    // flags can still be read below.
    FileSource source{file, stop};
    zip_error_t error;
    zip.errorInit(&error);
    auto collection = collectionOfArchive(
        libraries, openArchive(zip, zip.sourceFunctionCreate(readFromFile, &source, &error), error),
        stop);
    // Asked first, because a stop inside the callback comes back from libzip worded as damage or a
    // failed unpacking.
    if (source.stopped) return stoppedReading();
    // A failed read of the disk is named as such and not as a damaged archive. A collection that
    // was read in spite of it is kept.
    if (source.systemError != 0 && std::holds_alternative<ExchangeProblem>(collection))
        return refusal("the package cannot be read");
    return collection;
}

std::variant<std::string, ExchangeProblem>
unpackZstd(const ZstdCalls& calls, std::string_view packed, const StopCheck& stop)
{
    const std::string_view what = "the collection";
    // Comes from the header of the first frame only, so it is a claim to check early and does not
    // replace the running count below.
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
    // A size the frame states is taken at its word, within the limit: the
    // string then never grows past it by doubling.
    if (claimed != ZSTD_CONTENTSIZE_UNKNOWN) unpacked.reserve(claimed);
    std::array<char, 256 * 1024> chunk;
    ZSTD_inBuffer in{packed.data(), packed.size(), 0};
    // Not zero, so that the loop does not take the stream for finished before the first call has
    // reported on it.
    std::size_t pending = 1;
    // Ends only when the input is used up and the last frame is complete. Input gone with a full
    // chunk means that output is still waiting, and another pass fetches it.
    while (in.pos < in.size || pending != 0) {
        if (stopAsked(stop)) return stoppedReading();
        ZSTD_outBuffer out{chunk.data(), chunk.size(), 0};
        pending = calls.decompressStream(zstd.context, &out, &in);
        if (calls.isError(pending)) return refusal("the packed collection is damaged");
        // Measured before appending, so the string never holds more than the limit, even when the
        // frame states no size or more frames follow.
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
                                                               std::string_view fileBytes,
                                                               const StopCheck& stop)
{
    switch (importKindOf(fileBytes)) {
    case ImportKind::Package:
        return collectionOfPackage(libraries, fileBytes, stop);
    case ImportKind::Collection:
        // No archive, so the entry name stays empty; the bytes are copied, and the result does not
        // depend on the caller's view.
        return CollectionBytes{"", std::string(fileBytes)};
    case ImportKind::PackedCollection: {
        auto database = unpackZstd(libraries.zstd, fileBytes, stop);
        if (auto* problem = std::get_if<ExchangeProblem>(&database)) return std::move(*problem);
        return CollectionBytes{"", std::move(std::get<std::string>(database))};
    }
    // Leaves the switch for the refusal below, as text holds no collection.
    case ImportKind::Text:
        break;
    }
    return refusal("the file is not a zip archive");
}

}  // namespace vek
