#pragma once

#include <cstdint>

namespace vek {

class FileSystem;

// Removes the temporary files of saves that a kill cut short: files of our own
// naming in the working directory, last written a minute or more before `now`
// (seconds since 1970), so that a save another drill is making in the same
// folder is never touched. Whatever fails is left as it is.
void removeStaleTemporaries(FileSystem& fileSystem, std::int64_t now);

}  // namespace vek
