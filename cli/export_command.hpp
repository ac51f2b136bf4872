#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vek {

class FileSystem;

// vek-tool export UNIT|set N FILE [--yes]
int runExportCommand(const std::vector<std::string>& arguments, FileSystem& fileSystem,
                     std::ostream& out, std::ostream& err);

}  // namespace vek
