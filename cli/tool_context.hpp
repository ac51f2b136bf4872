#pragma once

#include "cli/tool_output.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vek {

class Clock;
class FileSystem;
class LibraryLoader;

// What a command works with: the data folder's files (the working folder),
// the folder the command was given in, where the paths a person types start,
// the clock that says which day it is, and the two streams, written only
// through the output object.
struct ToolContext {
    FileSystem& fileSystem;
    std::string callerFolder;  // a full path, or "/"
    std::string dataFolder;    // as messages show it: "~/.local/share/vek"
    const Clock& clock;
    const LibraryLoader& libraries;  // for a package
    OutputStream out;
    OutputStream err;

    // A path from the command line, as cp takes it: relative to the caller's
    // folder or absolute; "~" is the shell's to expand.
    std::optional<std::string> pathOf(std::string_view typed) const;
    // "FR21.DAT in ~/.local/share/vek".
    std::string inDataFolder(std::string_view fileName) const;
};

}  // namespace vek
