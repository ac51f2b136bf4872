#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vek {

class FileSystem;

// Adds one record to the end of a log in the working directory, with one write,
// so that two programs appending at once never mix their records and a crash
// cuts at most the record being written. A log that is new or empty gets
// headerWhenNew in the same write. A log that is a symbolic link is appended
// to where the link leads. Nothing is thrown: a log that cannot be
// written (read-only disk, full disk, not a file) gives false.
bool appendToLog(FileSystem& fileSystem, std::string_view name, std::string_view record,
                 std::string_view headerWhenNew);

// A log's bytes piece by piece, however long it is; false when there is no
// such file. A log that is no file or cannot be read throws RunFailure (Other).
bool readLogInPieces(FileSystem& fileSystem, std::string_view name,
                     const std::function<void(std::string_view)>& take);

// A log's bytes, at most maxBytes of them; nothing when there is no such file.
// A log that is no file or cannot be read throws RunFailure (Other).
std::optional<std::string> readLog(FileSystem& fileSystem, std::string_view name,
                                   std::size_t maxBytes);

}  // namespace vek
