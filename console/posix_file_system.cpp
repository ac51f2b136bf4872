/*
 * Carries out file operations through POSIX calls and reports each failure as an errno value, with
 * 0 for success. Methods that take a name or folder check its form first and answer ENOENT for a
 * refused one. The opening methods hand out raw descriptors, which the caller passes to the
 * reading, writing and syncing methods and must finally give to close. Nothing is remembered
 * between calls, so a bare name means whatever the working directory holds at that moment.
 */
#include "console/posix_file_system.hpp"

#include "console/full_path.hpp"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace vek {

namespace {

// A second guard behind the lookup: nothing but an entry of the working
// directory ever reaches a system call.
bool isBareName(std::string_view name)
{
    // The explicit length 2 keeps the NUL in the search set. Without that check, c_str() would cut
    // a name at its first NUL, and "a\0b" would reach the system as "a".
    return !name.empty() && name.size() <= NAME_MAX && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// Beside the bare names, the full paths a link leads to or a person named:
// typed text reaches here only through the lookup, which takes bare names, or
// made into a full path by its text alone.
bool isBareNameOrFullPath(std::string_view name)
{
    return isBareName(name) || isFullPath(name);
}

FileStatus statusFrom(const struct stat& info)
{
    FileType type = FileType::Other;
    if (S_ISREG(info.st_mode))
        type = FileType::Regular;
    else if (S_ISDIR(info.st_mode))
        type = FileType::Directory;
    else if (S_ISLNK(info.st_mode))
        type = FileType::SymbolicLink;
    // The mask drops the file type bits but keeps set-user-ID, set-group-ID and sticky: 0100644
    // becomes 0644.
    return {type,
            static_cast<unsigned>(info.st_mode & 07777),
            info.st_uid,
            info.st_gid,
            static_cast<std::uint64_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtime)};
}

// Wrap the system call directly: another call in between could overwrite errno.
int errorOf(int result)
{
    return result == 0 ? 0 : errno;
}

// Closes the directory on each way out of listNames, even when growing the list throws.
struct DirectoryCloser {
    void operator()(DIR* directory) const { closedir(directory); }
};

}  // namespace

SystemResult<std::vector<std::string>> PosixFileSystem::listNames()
{
    const std::unique_ptr<DIR, DirectoryCloser> directory(opendir("."));
    if (!directory) return {{}, errno};
    SystemResult<std::vector<std::string>> result;
    for (;;) {
        // readdir returns null both at the end and on failure, and sets errno only on failure, so
        // it is cleared before each call. After a failure the names read so far go back with the
        // error.
        errno = 0;
        const dirent* entry = readdir(directory.get());
        if (!entry) {
            result.error = errno;
            return result;
        }
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") result.value.emplace_back(name);
    }
}

SystemResult<FileStatus> PosixFileSystem::status(std::string_view name, bool followLinks)
{
    if (!isBareNameOrFullPath(name)) return {{}, ENOENT};
    struct stat info {};
    // A string_view need not end in a NUL; the temporary std::string adds one and lives until the
    // call returns.
    if (fstatat(AT_FDCWD, std::string(name).c_str(), &info,
                followLinks ? 0 : AT_SYMLINK_NOFOLLOW) != 0)
        return {{}, errno};
    return {statusFrom(info), 0};
}

SystemResult<std::string> PosixFileSystem::finalTarget(std::string_view name)
{
    if (!isBareNameOrFullPath(name)) return {{}, ENOENT};
    struct FreeCall {
        void operator()(char* text) const { std::free(text); }
    };
    // Given a null buffer, realpath allocates the result with malloc, so free must release it.
    const std::unique_ptr<char, FreeCall> path(realpath(std::string(name).c_str(), nullptr));
    if (!path) return {{}, errno};
    return {path.get(), 0};
}

SystemResult<int> PosixFileSystem::openForReading(std::string_view name)
{
    if (!isBareNameOrFullPath(name)) return {-1, ENOENT};
    // O_NONBLOCK keeps the open from waiting for a writer when the name is a FIFO; makeBlocking
    // can clear it afterwards.
    const int descriptor =
        ::open(std::string(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) return {-1, errno};
    return {descriptor, 0};
}

SystemResult<FileStatus> PosixFileSystem::statusOf(int descriptor)
{
    struct stat info {};
    if (fstat(descriptor, &info) != 0) return {{}, errno};
    return {statusFrom(info), 0};
}

int PosixFileSystem::makeBlocking(int descriptor)
{
    // F_SETFL replaces the whole set of status flags, so the current ones are read first and only
    // O_NONBLOCK is taken out.
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags < 0) return errno;
    return errorOf(fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK));
}

SystemResult<std::size_t> PosixFileSystem::read(int descriptor, std::span<char> buffer)
{
    // Only an interrupted call is repeated. A count below the buffer's size is passed on as it is,
    // and 0 for a non-empty buffer means end of file.
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer.data(), buffer.size());
        if (count >= 0) return {static_cast<std::size_t>(count), 0};
        if (errno != EINTR) return {0, errno};
    }
}

SystemResult<std::size_t> PosixFileSystem::readAt(int descriptor, std::uint64_t offset,
                                                  std::span<char> buffer)
{
    for (;;) {
        // pread leaves the descriptor's file position alone, so this does not disturb a sequence
        // of read calls.
        const ssize_t count =
            ::pread(descriptor, buffer.data(), buffer.size(), static_cast<off_t>(offset));
        if (count >= 0) return {static_cast<std::size_t>(count), 0};
        if (errno != EINTR) return {0, errno};
    }
}

SystemResult<int> PosixFileSystem::createExclusive(std::string_view name, unsigned mode)
{
    if (!isBareNameOrFullPath(name)) return {-1, ENOENT};
    // O_EXCL makes an existing name fail with EEXIST, even a dangling link. The umask narrows the
    // mode: 0666 under 022 gives 0644.
    const int descriptor =
        ::open(std::string(name).c_str(),
               O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, mode);
    if (descriptor < 0) return {-1, errno};
    return {descriptor, 0};
}

SystemResult<std::size_t> PosixFileSystem::write(int descriptor, std::span<const char> bytes)
{
    // A short write is not completed here: if 3 of 10 bytes are taken, the caller must offer the
    // other 7.
    for (;;) {
        const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
        if (count >= 0) return {static_cast<std::size_t>(count), 0};
        if (errno != EINTR) return {0, errno};
    }
}

SystemResult<int> PosixFileSystem::openForAppending(std::string_view name, unsigned mode)
{
    if (!isBareNameOrFullPath(name)) return {-1, ENOENT};
    // O_APPEND puts each write at the file's current end, and a symbolic link as last component
    // fails with ELOOP. The mode matters only when the file is created.
    const int descriptor = ::open(
        std::string(name).c_str(),
        O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, mode);
    if (descriptor < 0) return {-1, errno};
    return {descriptor, 0};
}

int PosixFileSystem::changeOwner(int descriptor, std::uint32_t owner, std::uint32_t group)
{
    // Changing the owner can clear the set-user-ID and set-group-ID bits, so a mode that includes
    // them has to be set afterwards.
    return errorOf(fchown(descriptor, owner, group));
}

int PosixFileSystem::changeMode(int descriptor, unsigned mode)
{
    return errorOf(fchmod(descriptor, mode));
}

int PosixFileSystem::sync(int descriptor)
{
    return errorOf(fsync(descriptor));
}

int PosixFileSystem::close(int descriptor)
{
    // Linux has released the descriptor even when close reports EINTR.
    if (::close(descriptor) != 0 && errno != EINTR) return errno;
    return 0;
}

int PosixFileSystem::rename(std::string_view from, std::string_view to)
{
    if (!isBareNameOrFullPath(from) || !isBareNameOrFullPath(to)) return ENOENT;
    // An existing target is replaced in one step; a target on another file system fails with
    // EXDEV.
    return errorOf(::rename(std::string(from).c_str(), std::string(to).c_str()));
}

int PosixFileSystem::remove(std::string_view name)
{
    if (!isBareNameOrFullPath(name)) return ENOENT;
    // unlink removes a symbolic link itself, not the file it leads to.
    return errorOf(unlink(std::string(name).c_str()));
}

int PosixFileSystem::syncDirectory(std::string_view folder)
{
    // The current folder needs its own test because isBareName refuses ".".
    if (folder != "." && folder != "/" && !isFullPath(folder)) return ENOENT;
    const int directory = ::open(std::string(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) return errno;
    // The error is saved before close, which could overwrite errno.
    const int error = errorOf(fsync(directory));
    ::close(directory);
    return error;
}

bool PosixFileSystem::runsAsRoot()
{
    return geteuid() == 0;
}

SystemResult<std::string> PosixFileSystem::workingFolder()
{
    struct FreeCall {
        void operator()(char* text) const { std::free(text); }
    };
    const std::unique_ptr<char, FreeCall> path(getcwd(nullptr, 0));
    if (!path) return {{}, errno};
    return {path.get(), 0};
}

std::optional<std::string> PosixFileSystem::homeFolder()
{
    const char* home = std::getenv("HOME");
    // An empty or relative HOME counts as no home folder.
    if (!home || home[0] != '/') return std::nullopt;
    return std::string(home);
}

}  // namespace vek
