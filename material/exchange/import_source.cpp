/*
 * Opens the file a person names for an import, tells its kind from its first bytes and turns it
 * into a table of records or the first problem met. Opening resolves the name, insists on a
 * regular file and keeps up to 16 bytes in an OpenedFile, which also holds the descriptor. A zip
 * package is then handed on as an open descriptor, while a text list or a bare collection is read
 * whole under a size limit and parsed. Those first bytes are already consumed from the descriptor,
 * so the whole read has to begin with them.
 */
#include "material/exchange/import_source.hpp"

#include "console/cp437.hpp"
#include "console/file_system.hpp"
#include "console/full_path.hpp"
#include "console/name_lookup.hpp"
#include "console/open_descriptor.hpp"
#include "console/run_failure.hpp"
#include "material/exchange/exchange_reader.hpp"
#include "material/exchange/package_archive.hpp"
#include "material/exchange/package_table.hpp"
#include "material/exchange/text_encoding.hpp"

#include <array>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace vek {

namespace {

ExchangeProblem fileProblem(std::string message)
{
    return ExchangeProblem{0, std::move(message)};
}

std::string megabytes(std::uint64_t bytes)
{
    // Whole division rounds down: 16,777,217 bytes reads "16 MB", the same as the limit it breaks,
    // so tooLarge gives the exact byte count as well.
    return std::to_string(bytes / (1024 * 1024)) + " MB";
}

ExchangeProblem tooLarge(std::uint64_t size, std::uint64_t limit)
{
    return fileProblem("the file holds " + megabytes(size) + " (" + std::to_string(size) +
                       " bytes), more than the " + megabytes(limit) + " an import takes");
}

// As long as the longest signature importKindOf compares, SQLite's 16 bytes; with fewer, a bare
// collection would pass for text.
constexpr std::size_t kindBytes = 16;

// A bare collection is read whole: it may be far larger than a list. A
// package is never read whole, so its size is no limit.
std::size_t limitFor(std::string_view firstBytes)
{
    return importKindOf(firstBytes) == ImportKind::Text ? maxImportBytes : maxPackageBytes;
}

}  // namespace

namespace {

// A file opened for an import, known by its first bytes.
struct OpenedFile {
    std::unique_ptr<OpenDescriptor> file;
    std::uint64_t size = 0;
    // Fewer than kindBytes when the file is shorter. readWhole moves them out, so the kind has to
    // be asked before it runs.
    std::string firstBytes;
};

std::variant<OpenedFile, ExchangeProblem> openImportFile(FileSystem& fileSystem,
                                                         std::string_view name)
{
    std::optional<std::string> found;
    // A full path is taken as it stands, a usable bare name is looked up in the folder, and the
    // rest is resolved as a typed path.
    if (isFullPath(name)) {
        found = std::string(name);
    } else if (isUsableName(name)) {
        // A failed lookup becomes a refusal like the others, so callers find it in the variant.
        try {
            found = findName(fileSystem, name);
        } catch (const RunFailure&) {
            return fileProblem("the folder cannot be read");
        }
        if (!found) return fileProblem("there is no such file in this folder");
    } else {
        found = fullPathOf(fileSystem, name);
        if (!found) return fileProblem("the name is not that of a file");
    }
    const auto opened = fileSystem.openForReading(*found);
    if (opened.error == ENOENT || opened.error == ENOTDIR)
        return fileProblem("there is no such file");
    if (opened.failed()) return fileProblem("the file cannot be opened");
    // The descriptor gets its owner before the next early return, as none of the refusals below
    // closes it by hand.
    OpenedFile file{std::make_unique<OpenDescriptor>(fileSystem, opened.value), 0, {}};

    // Asked of the open descriptor and not of the name, so the file checked is the one that is
    // read.
    const auto status = fileSystem.statusOf(file.file->get());
    // A FIFO or a device might never end, and a folder holds no list.
    if (status.failed() || status.value.type != FileType::Regular)
        return fileProblem("it is not a plain file");
    if (fileSystem.makeBlocking(file.file->get()) != 0)
        return fileProblem("the file cannot be read");
    file.size = status.value.size;

    // The first bytes say what the file is, and so how large it may be.
    std::array<char, kindBytes> first;
    // A read may give less than asked, so it repeats until 16 bytes are there or the file ends.
    // After 10 bytes the next read asks for 6, never taking more than the kind needs.
    while (file.firstBytes.size() < kindBytes) {
        const auto got = fileSystem.read(
            file.file->get(), std::span(first).first(kindBytes - file.firstBytes.size()));
        if (got.failed()) return fileProblem("the file cannot be read");
        if (got.value == 0) break;
        file.firstBytes.append(first.data(), got.value);
    }
    return file;
}

// The whole of a file that is read whole: a list, or a bare collection.
std::variant<std::string, ExchangeProblem> readWhole(FileSystem& fileSystem, OpenedFile& file,
                                                     const StopCheck& stop)
{
    const std::size_t limit = limitFor(file.firstBytes);
    if (file.size > limit) return tooLarge(file.size, limit);
    // Reading goes on after these bytes; starting from an empty string would lose the head of the
    // file.
    std::string bytes = std::move(file.firstBytes);
    // The size is known to be within the limit here, so a huge claimed size cannot ask for the
    // memory.
    bytes.reserve(file.size);
    std::array<char, 64 * 1024> chunk;
    for (;;) {
        if (stopAsked(stop)) return stoppedReading();
        const auto got = fileSystem.read(file.file->get(), chunk);
        if (got.failed()) return fileProblem("the file cannot be read");
        if (got.value == 0) return bytes;
        // A file that grows while it is read is cut off all the same.
        if (bytes.size() + got.value > limit) return tooLarge(bytes.size() + got.value, limit);
        bytes.append(chunk.data(), got.value);
    }
}

}  // namespace

std::variant<std::string, ExchangeProblem> readImportFile(FileSystem& fileSystem,
                                                          std::string_view name)
{
    auto opened = openImportFile(fileSystem, name);
    if (auto* problem = std::get_if<ExchangeProblem>(&opened)) return std::move(*problem);
    return readWhole(fileSystem, std::get<OpenedFile>(opened), {});
}

std::string fileNameFromTyped(std::string_view typed)
{
    std::string name;
    for (const char byte : typed) {
        // A plain char may be signed; as an unsigned value, byte 0x82 is 130, which code page 437
        // maps to é, written as the two bytes C3 A9.
        const auto code = static_cast<std::uint8_t>(byte);
        name += code < 128 ? std::string(1, byte) : utf8Of(cp437ToUnicode(code));
    }
    return name;
}

std::variant<ExchangeTable, ExchangeProblem> readImportTable(FileSystem& fileSystem,
                                                             std::string_view name)
{
    // The braces can only mean the note type: the overload that takes a PackageRequest needs at
    // least five arguments.
    return readImportTable(fileSystem, name, {});
}

std::variant<ExchangeTable, ExchangeProblem>
readImportTable(FileSystem& fileSystem, std::string_view name, std::string_view noteType,
                const LibraryLoader& libraries, const TextChoices& choices)
{
    // The braces in the request leave its remaining part at the default; those after the libraries
    // are an empty stop check.
    return readImportTable(fileSystem, name, PackageRequest{std::string(noteType), {}}, libraries,
                           {}, choices);
}

std::variant<ExchangeTable, ExchangeProblem>
readImportTable(FileSystem& fileSystem, std::string_view name, const PackageRequest& package,
                const LibraryLoader& libraries, const StopCheck& stop, const TextChoices& choices)
{
    auto opened = openImportFile(fileSystem, name);
    if (auto* problem = std::get_if<ExchangeProblem>(&opened)) return std::move(*problem);
    OpenedFile& file = std::get<OpenedFile>(opened);
    // Taken before readWhole empties firstBytes. The opened file stays in scope to the end, which
    // keeps the descriptor usable while a package is read from it.
    const ImportKind kind = importKindOf(file.firstBytes);
    // A package is read where its directory points, however large its media.
    if (kind == ImportKind::Package)
        return readPackageFile(PackageFile{fileSystem, file.file->get(), file.size}, package,
                               libraries, stop);
    auto bytes = readWhole(fileSystem, file, stop);
    if (auto* problem = std::get_if<ExchangeProblem>(&bytes)) return std::move(*problem);
    const std::string& read = std::get<std::string>(bytes);
    // Here the kind is a bare collection, packed or not, since packages have already returned.
    if (kind != ImportKind::Text) return readPackageTable(read, package, libraries, stop);
    auto reading = readImportText(read, choices);
    if (auto* problem = std::get_if<ExchangeProblem>(&reading)) return std::move(*problem);
    // The text parser is not given the stop check, so a stop during parsing is noticed here and
    // the finished table is dropped.
    if (stopAsked(stop)) return stoppedReading();
    return std::move(std::get<ExchangeTable>(reading));
}

}  // namespace vek
