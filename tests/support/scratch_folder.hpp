#pragma once

#include <cstdlib>
#include <filesystem>
#include <sys/statvfs.h>
#include <unistd.h>

namespace vek::test {

// Where the tests make their scratch folders. Every save syncs, and on a shared
// machine's disk one sync takes from milliseconds to seconds: in memory the same
// calls are made and checked, at no cost. A TMPDIR that is set still decides,
// so a run can put the real disk under the saves.
inline std::filesystem::path scratchRoot()
{
    if (const char* const chosen = std::getenv("TMPDIR"); chosen != nullptr && *chosen != '\0')
        return chosen;
    constexpr const char* memory = "/dev/shm";
    constexpr unsigned long long roomNeeded = 1ULL << 30;  // the largest test file, many times
    struct statvfs space {};
    if (statvfs(memory, &space) == 0 && access(memory, W_OK | X_OK) == 0 &&
        static_cast<unsigned long long>(space.f_bavail) * space.f_frsize >= roomNeeded)
        return memory;
    return std::filesystem::temp_directory_path();
}

}  // namespace vek::test
