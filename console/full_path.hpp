#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vek {

class FileSystem;

// A file outside the working folder is named by a full path: absolute, no
// empty, "." or ".." part, no NUL, not ending in '/'. Units and title lists
// never are; only files a person names (a list to import, an export) are.
bool isFullPath(std::string_view path);

// The path as a person types it, made full by its text alone, as a shell's
// cd does: relative to `base` (a full path), "~" or "~/..." from `home` when a
// home is given, "." and ".." taken away. Nothing for a path that names no
// file: empty, holding a NUL, ending in '/', "." or "..", or a "~" with no home.
std::optional<std::string> fullPathOf(std::string_view typed, std::string_view base,
                                      std::optional<std::string_view> home);
// The same from the working folder and the home of the file system, as a
// screen takes a typed path.
std::optional<std::string> fullPathOf(FileSystem& fileSystem, std::string_view typed);

// The folder that holds the file of a full path, and its name there.
std::string folderOf(std::string_view fullPath);
std::string_view lastPartOf(std::string_view path);

// A full path as a message shows it: "~/..." below the home.
std::string shownPath(std::string_view fullPath, std::optional<std::string_view> home);

}  // namespace vek
