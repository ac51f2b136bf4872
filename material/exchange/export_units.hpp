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

// Where an export of a path as typed goes (relative to the working folder, or
// "~/...", see fullPathOf), as a full path; nothing when no file can have that
// name or it is one of the drill's own (isDrillFileName).
std::optional<std::string> exportPathOf(FileSystem& fileSystem, std::string_view typed);

// The lines to the file (a bare name in the working folder or a full path),
// UTF-8, atomically; RunFailure leaves an old file whole. The drill's own
// names are refused (RunFailure) whatever the caller checked.
void writeExport(FileSystem& fileSystem, std::string_view fileName,
                 const ExportSelection& selection);

}  // namespace vek
