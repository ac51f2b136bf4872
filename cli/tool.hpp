#pragma once

#include "console/library_loader.hpp"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

class Clock;
class FileSystem;

// The whole of vek-tool: the command named first, or --help and --version,
// on the data folder (the working folder). Paths typed on the command line
// start at the caller's folder, the working folder when none is given. A
// failed write to `out` is a failure (status 1) told on `err`. A package is
// read with the libraries `libraries` opens.
int runTool(const std::vector<std::string>& arguments, FileSystem& fileSystem, const Clock& clock,
            std::ostream& out, std::ostream& err, std::string_view callerFolder = {},
            const LibraryLoader& libraries = {});

}  // namespace vek
