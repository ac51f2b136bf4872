#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vek {

class FileSystem;

// What an export writes: one line per item that is not empty, from one unit or
// from every unit of a set, read but not yet written.
struct ExportSelection {
    std::vector<std::string> lines;
    std::string description;                                     // "FR21.DAT", "3 units of set 2"
    std::optional<std::pair<std::string, std::string>> problem;  // file, why nothing goes out
};

std::optional<int> setNumberFrom(std::string_view text);

// The unit named by the text as typed (FR<text>.DAT, found as the drill finds it).
ExportSelection oneUnit(FileSystem& fileSystem, std::string_view unitText);
// Units 20n-19 to 20n, those that exist.
ExportSelection unitsOfSet(FileSystem& fileSystem, int setNumber);

// The lines to the file, UTF-8, atomically; RunFailure leaves an old file whole.
void writeExport(FileSystem& fileSystem, std::string_view fileName,
                 const ExportSelection& selection);

}  // namespace vek
