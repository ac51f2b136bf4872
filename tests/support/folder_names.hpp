#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vek::test {

// The names a folder holds, sorted, so that a test compares what is left in it
// as one list; a folder that is not there holds none.
inline std::vector<std::string> namesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace vek::test
