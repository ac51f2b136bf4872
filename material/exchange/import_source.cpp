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
    return std::to_string(bytes / (1024 * 1024)) + " MB";
}

ExchangeProblem tooLarge(std::uint64_t size, std::uint64_t limit)
{
    return fileProblem("the file holds " + megabytes(size) + " (" + std::to_string(size) +
                       " bytes), more than the " + megabytes(limit) + " an import takes");
}

constexpr std::size_t kindBytes = 16;

// A package carries its sounds and pictures along: it may be far larger than
// a list, though only its collection is unpacked.
std::size_t limitFor(std::string_view firstBytes)
{
    return importKindOf(firstBytes) == ImportKind::Text ? maxImportBytes : maxPackageBytes;
}

}  // namespace

std::variant<std::string, ExchangeProblem> readImportFile(FileSystem& fileSystem,
                                                          std::string_view name)
{
    std::optional<std::string> found;
    if (isFullPath(name)) {
        found = std::string(name);
    } else if (isUsableName(name)) {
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
    const OpenDescriptor file(fileSystem, opened.value);

    const auto status = fileSystem.statusOf(file.get());
    // A FIFO or a device might never end, and a folder holds no list.
    if (status.failed() || status.value.type != FileType::Regular)
        return fileProblem("it is not a plain file");
    if (fileSystem.makeBlocking(file.get()) != 0) return fileProblem("the file cannot be read");

    // The first bytes say what the file is, and so how large it may be.
    std::string bytes;
    std::array<char, 64 * 1024> chunk;
    while (bytes.size() < kindBytes) {
        const auto got =
            fileSystem.read(file.get(), std::span(chunk).first(kindBytes - bytes.size()));
        if (got.failed()) return fileProblem("the file cannot be read");
        if (got.value == 0) break;
        bytes.append(chunk.data(), got.value);
    }
    const std::size_t limit = limitFor(bytes);
    if (status.value.size > limit) return tooLarge(status.value.size, limit);
    bytes.reserve(status.value.size);
    for (;;) {
        const auto got = fileSystem.read(file.get(), chunk);
        if (got.failed()) return fileProblem("the file cannot be read");
        if (got.value == 0) return bytes;
        // A file that grows while it is read is cut off all the same.
        if (bytes.size() + got.value > limit) return tooLarge(bytes.size() + got.value, limit);
        bytes.append(chunk.data(), got.value);
    }
}

std::string fileNameFromTyped(std::string_view typed)
{
    std::string name;
    for (const char byte : typed) {
        const auto code = static_cast<std::uint8_t>(byte);
        name += code < 128 ? std::string(1, byte) : utf8Of(cp437ToUnicode(code));
    }
    return name;
}

std::variant<ExchangeTable, ExchangeProblem> readImportTable(FileSystem& fileSystem,
                                                             std::string_view name)
{
    return readImportTable(fileSystem, name, {});
}

std::variant<ExchangeTable, ExchangeProblem>
readImportTable(FileSystem& fileSystem, std::string_view name, std::string_view noteType,
                const LibraryLoader& libraries, const TextChoices& choices)
{
    auto bytes = readImportFile(fileSystem, name);
    if (auto* problem = std::get_if<ExchangeProblem>(&bytes)) return std::move(*problem);
    const std::string& read = std::get<std::string>(bytes);
    if (importKindOf(read) != ImportKind::Text) return readPackageTable(read, noteType, libraries);
    auto reading = readImportText(read, choices);
    if (auto* problem = std::get_if<ExchangeProblem>(&reading)) return std::move(*problem);
    return std::move(std::get<ExchangeTable>(reading));
}

}  // namespace vek
