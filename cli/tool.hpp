#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vek {

class FileSystem;

// The whole of vek-tool: the command named first, or --help and --version.
int runTool(const std::vector<std::string>& arguments, FileSystem& fileSystem, std::ostream& out,
            std::ostream& err);

}  // namespace vek
