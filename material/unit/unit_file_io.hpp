#pragma once

#include "console/run_failure.hpp"
#include "material/unit/unit_item.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

class FileSystem;

// What could be read of a unit file, and whether it is one. Reading never
// fails: a file that is no unit (a folder, a line too long, a read error, a
// NUL byte, fewer than 60 lines) comes back with what came before the trouble.
struct UnitReading {
    bool found = false;  // false: there is no file of that name
    UnitItems items;
    std::vector<std::string> linesAfterItems;
    // The same lines as stored: their own line ends, a last one without any.
    std::string bytesAfterItems;
    std::size_t lineCount = 0;     // whole lines read
    bool readToEnd = false;        // no failure on the way
    bool endedInsideItem = false;  // the failure was the data ending inside an item
    bool holdsNul = false;         // the mark of a binary file, never of a typed one
    bool isFolder = false;
    bool notAFile = false;  // a folder, a pipe, a device: nothing to read or replace
    // There, but the system would not give its bytes (no permission, a failing
    // disk): nothing is known of what it holds.
    std::optional<FailureKind> readFailure;

    // Writing it back keeps everything it holds: 60 lines or more, all read,
    // nothing binary.
    bool isProperUnit() const
    {
        return found && readToEnd && !holdsNul && lineCount >= linesPerUnit;
    }
};

// Reads the unit file of that name in the working directory (the name found as
// the drill's lookup finds it). Nothing is thrown.
UnitReading readUnitFile(FileSystem& fileSystem, std::string_view fileName);

// Replaces the file with the 20 items and the lines after them, atomically:
// a failure (RunFailure) leaves the old file whole.
void writeUnitFile(FileSystem& fileSystem, std::string_view fileName, const UnitItems& items,
                   const std::vector<std::string>& linesAfterItems);

// The same, the bytes after the 60th line written as they were read.
void writeUnitFileWithTail(FileSystem& fileSystem, std::string_view fileName,
                           const UnitItems& items, std::string_view bytesAfterItems);

// A line holding a line end (CR or LF) or the end-of-file mark (byte 26) would
// not read back as one line, whole; a NUL byte would make the file look binary.
bool canStoreLine(std::string_view line);

}  // namespace vek
