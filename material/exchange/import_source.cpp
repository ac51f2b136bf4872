#include "material/exchange/import_source.hpp"

#include "console/cp437.hpp"
#include "console/file_system.hpp"
#include "console/full_path.hpp"
#include "console/name_lookup.hpp"
#include "console/open_descriptor.hpp"
#include "console/run_failure.hpp"
#include "material/exchange/exchange_reader.hpp"
#include "material/exchange/text_encoding.hpp"

#include <array>
#include <cerrno>
#include <cstdint>
#include <optional>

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

ExchangeProblem tooLarge(std::uint64_t size)
{
    return fileProblem("the file holds " + megabytes(size) + " (" + std::to_string(size) +
                       " bytes), more than the " + megabytes(maxImportBytes) + " an import takes");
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
    if (status.value.size > maxImportBytes) return tooLarge(status.value.size);
    if (fileSystem.makeBlocking(file.get()) != 0) return fileProblem("the file cannot be read");

    std::string bytes;
    std::array<char, 64 * 1024> chunk;
    for (;;) {
        const auto got = fileSystem.read(file.get(), chunk);
        if (got.failed()) return fileProblem("the file cannot be read");
        if (got.value == 0) return bytes;
        // A file that grows while it is read is cut off all the same.
        if (bytes.size() + got.value > maxImportBytes) return tooLarge(bytes.size() + got.value);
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
    auto bytes = readImportFile(fileSystem, name);
    if (auto* problem = std::get_if<ExchangeProblem>(&bytes)) return std::move(*problem);
    auto reading = readImportText(std::get<std::string>(bytes));
    if (auto* problem = std::get_if<ExchangeProblem>(&reading)) return std::move(*problem);
    return std::move(std::get<ExchangeTable>(reading));
}

}  // namespace vek
