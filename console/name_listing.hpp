#pragma once

#include <string>
#include <vector>

namespace vek {

class FileSystem;

// The names a program may open in the working directory, sorted; our own
// temporary files are left out. A failing listing throws RunFailure (Other).
std::vector<std::string> usableNames(FileSystem& fileSystem);

}  // namespace vek
