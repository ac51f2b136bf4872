#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vek {

class FileSystem;

// A name a program may use: a bare entry of the working directory (no '/', '\'
// or NUL, not empty, "." or "..", at most NAME_MAX bytes) and not one of our
// temporary files.
bool isUsableName(std::string_view name);

// The shape of the temporary files of a save: ".vek-" and six letters or digits,
// short whatever the target's name.
bool isTemporaryName(std::string_view name);
std::string temporaryName(unsigned long long randomBits);

// The directory entry a name stands for: the name itself when it exists, else
// one that differs only in ASCII letter case. Nothing when neither exists or the
// name is not usable. A failing system call throws RunFailure (Other).
std::optional<std::string> findName(FileSystem& fileSystem, std::string_view name);

}  // namespace vek
