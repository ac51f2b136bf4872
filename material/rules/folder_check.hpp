#pragma once

#include "material/rules/finding.hpp"

#include <vector>

namespace vek {

class FileSystem;

// Reads every unit file (FR*.DAT) and title list (set*.FRN) of the working
// directory, letter case aside, and checks them by every rule. Only reads.
// The findings come file by file (units in the order of their numbers, then
// the title lists), each file's by line. A directory that cannot be listed
// throws RunFailure.
std::vector<Finding> checkFolder(FileSystem& fileSystem);

}  // namespace vek
