#include "material/unit/unit_file_io.hpp"

#include "console/run_failure.hpp"
#include "console/text_file.hpp"
#include "material/unit/unit_lines.hpp"

#include <algorithm>

namespace vek {

namespace {

bool holdsNulByte(std::string_view line)
{
    return line.find('\0') != std::string_view::npos;
}

}  // namespace

UnitReading readUnitFile(FileSystem& fileSystem, std::string_view fileName)
{
    UnitReading reading;
    TextFile file(fileSystem);
    try {
        file.openInput(fileName);
    } catch (const RunFailure& failure) {
        if (failure.kind() == FailureKind::NotFound) return reading;
        reading.found = true;  // there, but no text file: a folder, a device
        return reading;
    }
    reading.found = true;
    try {
        readUnitLines(file, reading.items, reading.linesAfterItems, reading.lineCount);
        file.close();
        reading.readToEnd = true;
    } catch (const RunFailure&) {
        // Short, too long a line, or unreadable: what came before stays.
        try {
            reading.endedInsideItem = file.atEnd();
        } catch (const RunFailure&) {
            // A damaged file stays damaged for every later call.
        }
    }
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

bool canStoreLine(std::string_view line)
{
    return line.find_first_of(std::string_view("\r\n\x1a\0", 4)) == std::string_view::npos;
}

}  // namespace vek
