/*
 * Replaces the running program with another executable from the same folder. Both public methods
 * go through pathOf, which answers an empty path when a name cannot stand for a program there. A
 * caller can ask exists first, but replaceProcess relies on execv itself for the final answer.
 */
#include "console/exec_launcher.hpp"

#include "console/ascii.hpp"
#include "console/run_failure.hpp"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <linux/close_range.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vek {

namespace {

// Marked rather than closed: when the exec fails, every owner still has its descriptor.
void markDescriptorsCloseOnExec()
{
    if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
    // A kernel before 5.11 knows no such flag: each descriptor is marked itself.
    const long limit = sysconf(_SC_OPEN_MAX);
    for (int descriptor = 3; descriptor < limit; ++descriptor) {
        const int flags = fcntl(descriptor, F_GETFD);
        if (flags >= 0) fcntl(descriptor, F_SETFD, flags | FD_CLOEXEC);
    }
}

}  // namespace

std::filesystem::path ExecLauncher::pathOf(std::string_view program)
{
    // The length 3 keeps the NUL among the characters looked for. A separator or a dot name would
    // lead out of the folder, and a NUL would cut the path short at c_str().
    if (program.empty() || program.find_first_of(std::string_view("/\\\0", 3)) != program.npos ||
        program == "." || program == "..")
        return {};
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    std::string name(program);
    std::transform(name.begin(), name.end(), name.begin(), lowerAscii);
    return self.parent_path() / name;
}

bool ExecLauncher::exists(std::string_view program) const
{
    const auto path = pathOf(program);
    struct stat status {};
    return !path.empty() && stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           (status.st_mode & 0111) != 0;
}

void ExecLauncher::replaceProcess(std::string_view program)
{
    const auto path = pathOf(program);
    if (path.empty()) throw RunFailure(FailureKind::NotFound);
    markDescriptorsCloseOnExec();
    const std::string file = path.string();
    char* const arguments[] = {const_cast<char*>(file.c_str()), nullptr};
    execv(file.c_str(), arguments);
    // execv comes back only on failure, so reaching this line is the error, and errno is still its
    // own.
    throw RunFailure(errno == ENOENT ? FailureKind::NotFound : FailureKind::Other);
}

}  // namespace vek
