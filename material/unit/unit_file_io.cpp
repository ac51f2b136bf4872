#include "material/unit/unit_file_io.hpp"

#include "console/file_system.hpp"
#include "console/name_lookup.hpp"
#include "console/open_descriptor.hpp"
#include "console/text_file.hpp"
#include "console/text_reader.hpp"
#include "material/unit/unit_lines.hpp"

#include <algorithm>
#include <array>
#include <cerrno>

namespace vek {

namespace {

// Far beyond any unit; a bigger file is read no further and is no unit.
constexpr std::size_t maxUnitBytes = 16 * 1024 * 1024;
constexpr char endOfFileMark = '\x1a';

bool holdsNulByte(std::string_view line)
{
    return line.find('\0') != std::string_view::npos;
}

FailureKind failureKindOf(int error)
{
    return error == EACCES || error == EPERM ? FailureKind::PermissionDenied : FailureKind::Other;
}

// The file's bytes, read whole so that the lines after the 60th can be kept as
// stored; fills in what keeps it from being read. `complete` is false for a
// file past the limit.
std::string readBytes(FileSystem& fileSystem, std::string_view name, UnitReading& reading,
                      bool& complete)
{
    complete = false;
    const auto opened = fileSystem.openForReading(name);
    if (opened.failed()) {
        if (opened.error == ENOENT)
            reading.found = false;  // gone meanwhile, or a link to nothing
        else
            reading.readFailure = failureKindOf(opened.error);
        return {};
    }
    const OpenDescriptor descriptor(fileSystem, opened.value);
    const auto status = fileSystem.statusOf(descriptor.get());
    if (status.failed()) {
        reading.readFailure = FailureKind::Other;
        return {};
    }
    // A pipe or a device is no text file, and might never end.
    if (status.value.type != FileType::Regular) {
        reading.notAFile = true;
        reading.isFolder = status.value.type == FileType::Directory;
        return {};
    }
    if (fileSystem.makeBlocking(descriptor.get()) != 0) {
        reading.readFailure = FailureKind::Other;
        return {};
    }
    std::string bytes;
    std::array<char, 64 * 1024> chunk{};
    while (bytes.size() <= maxUnitBytes) {
        const auto read = fileSystem.read(descriptor.get(), chunk);
        if (read.failed()) {
            reading.readFailure = failureKindOf(read.error);
            return {};
        }
        if (read.value == 0) {
            complete = true;
            return bytes;
        }
        bytes.append(chunk.data(), read.value);
    }
    return bytes;
}

// The bytes after the 60th line end, up to the end of the data.
std::string tailOf(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find(endOfFileMark));
    std::size_t position = 0;
    for (std::size_t line = 0; line < linesPerUnit; ++line) {
        position = bytes.find('\n', position);
        if (position == std::string_view::npos) return {};
        ++position;
    }
    return std::string(bytes.substr(position));
}

}  // namespace

UnitReading readUnitFile(FileSystem& fileSystem, std::string_view fileName)
{
    UnitReading reading;
    std::optional<std::string> found;
    try {
        found = findName(fileSystem, fileName);
    } catch (const RunFailure&) {
        reading.found = true;  // the folder would not list: nothing is known
        reading.readFailure = FailureKind::Other;
        return reading;
    }
    if (!found) return reading;
    reading.found = true;
    bool complete = false;
    const std::string bytes = readBytes(fileSystem, *found, reading, complete);
    if (reading.readFailure || reading.notAFile || !reading.found) return reading;

    MemorySource source(bytes);
    TextReader reader(source);
    try {
        readUnitLines(reader, reading.items, reading.linesAfterItems, reading.lineCount);
        reading.readToEnd = complete;
    } catch (const RunFailure&) {
        // Short, or too long a line: what came before stays.
        try {
            reading.endedInsideItem = reader.atEnd();
        } catch (const RunFailure&) {
            // A damaged file stays damaged for every later call.
        }
    }
    if (reading.readToEnd && !reading.linesAfterItems.empty())
        reading.bytesAfterItems = tailOf(bytes);
    reading.holdsNul =
        std::any_of(reading.items.begin(), reading.items.end(),
                    [](const UnitItem& item) {
                        return holdsNulByte(item.english) || holdsNulByte(item.french) ||
                               holdsNulByte(item.phonetic);
                    }) ||
        std::any_of(reading.linesAfterItems.begin(), reading.linesAfterItems.end(), holdsNulByte);
    return reading;
}

void writeUnitFile(FileSystem& fileSystem, std::string_view fileName, const UnitItems& items,
                   const std::vector<std::string>& linesAfterItems)
{
    TextFile file(fileSystem);
    file.openOutput(fileName);
    writeUnitLines(file, items, linesAfterItems);
    file.close();
}

void writeUnitFileWithTail(FileSystem& fileSystem, std::string_view fileName,
                           const UnitItems& items, std::string_view bytesAfterItems)
{
    TextFile file(fileSystem);
    file.openOutput(fileName);
    writeUnitLines(file, items, {});
    file.writeText(bytesAfterItems);
    file.close();
}

bool canStoreLine(std::string_view line)
{
    return line.find_first_of(std::string_view("\r\n\x1a\0", 4)) == std::string_view::npos;
}

}  // namespace vek
