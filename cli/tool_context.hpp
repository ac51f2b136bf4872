#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace vek {

class FileSystem;

// What a command works with: the data folder's files (the working folder),
// the folder the command was given in, where the paths a person types start,
// and the two streams.
struct ToolContext {
    FileSystem& fileSystem;
    std::string callerFolder;  // a full path, or "/"
    std::string dataFolder;    // as messages show it: "~/.local/share/vek"
    std::ostream& out;
    std::ostream& err;

    // A path from the command line, as cp takes it: relative to the caller's
    // folder or absolute; "~" is the shell's to expand.
    std::optional<std::string> pathOf(std::string_view typed) const;
    // "FR21.DAT in ~/.local/share/vek".
    std::string inDataFolder(std::string_view fileName) const;
};

}  // namespace vek
