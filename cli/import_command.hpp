#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vek {

class FileSystem;

// vek-tool import FILE FIRST-UNIT [--columns ORDER] [--yes]
int runImportCommand(const std::vector<std::string>& arguments, FileSystem& fileSystem,
                     std::ostream& out, std::ostream& err);

}  // namespace vek
