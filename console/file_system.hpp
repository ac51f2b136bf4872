#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

// What a system call gave back: its value, or the errno that made it fail.
template <class T>
struct SystemResult {
    T value{};
    int error = 0;
    bool failed() const { return error != 0; }
};

enum class FileType { Regular, Directory, SymbolicLink, Other };

struct FileStatus {
    FileType type = FileType::Other;
    unsigned mode = 0;  // permission bits, 07777
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    std::uint64_t size = 0;     // bytes
    std::int64_t modified = 0;  // last change of the content, seconds since 1970
};

// Every system call the file channel makes, so that tests can make any of them
// fail. Names are bare names in the working directory; functions that give only
// an outcome return 0 or the errno. A save through a symbolic link also names
// files by the absolute paths finalTarget gave, and the folder holding them;
// a file a person names outside the folder (a list to import, an export) is
// named by a full path (see full_path.hpp) in every call that takes a name.
class FileSystem {
  public:
    virtual ~FileSystem() = default;

    virtual SystemResult<std::vector<std::string>> listNames() = 0;
    virtual SystemResult<FileStatus> status(std::string_view name, bool followLinks) = 0;
    // The absolute path of the file a symbolic link finally stands for; ENOENT
    // when it stands for nothing.
    virtual SystemResult<std::string> finalTarget(std::string_view name) = 0;

    // Opened without blocking, so that a FIFO cannot hold the program up before
    // its type is known; makeBlocking follows once it is known to be a file.
    virtual SystemResult<int> openForReading(std::string_view name) = 0;
    virtual SystemResult<FileStatus> statusOf(int descriptor) = 0;
    virtual int makeBlocking(int descriptor) = 0;
    virtual SystemResult<std::size_t> read(int descriptor, std::span<char> buffer) = 0;
    // From the place given, the descriptor's own place left as it was: a
    // package's entries are read where its directory says they lie.
    virtual SystemResult<std::size_t> readAt(int descriptor, std::uint64_t offset,
                                             std::span<char> buffer) = 0;

    // Fails with EEXIST when the name is taken; never follows a link.
    virtual SystemResult<int> createExclusive(std::string_view name, unsigned mode) = 0;
    virtual SystemResult<std::size_t> write(int descriptor, std::span<const char> bytes) = 0;
    // For a log: every write lands at the end, whoever else appends. Created
    // when missing; never follows a link, and a FIFO cannot hold it up. A bare
    // name, or the absolute path finalTarget gave for a log that is a link.
    virtual SystemResult<int> openForAppending(std::string_view name, unsigned mode) = 0;
    virtual int changeOwner(int descriptor, std::uint32_t owner, std::uint32_t group) = 0;
    virtual int changeMode(int descriptor, unsigned mode) = 0;
    virtual int sync(int descriptor) = 0;
    virtual int close(int descriptor) = 0;
    virtual int rename(std::string_view from, std::string_view to) = 0;
    virtual int remove(std::string_view name) = 0;
    // "." is the working directory.
    virtual int syncDirectory(std::string_view folder) = 0;

    virtual bool runsAsRoot() = 0;
    // The full path of the working directory, and the home folder if one is
    // set, for the paths a person types.
    virtual SystemResult<std::string> workingFolder() = 0;
    virtual std::optional<std::string> homeFolder() = 0;
};

}  // namespace vek
