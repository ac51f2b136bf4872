#pragma once

#include "console/file_system.hpp"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace vek::test {

enum class FileOperation {
    ListNames,
    Status,
    OpenForReading,
    StatusOf,
    MakeBlocking,
    Read,
    CreateExclusive,
    Write,
    ChangeOwner,
    ChangeMode,
    Sync,
    Close,
    Rename,
    Remove,
    SyncDirectory,
    FinalTarget,
    OpenForAppending,
};

std::string_view operationName(FileOperation operation);

struct LoggedOperation {
    FileOperation operation;
    std::string name;  // "from>to" for a rename, empty for descriptor calls
    int descriptor;    // -1 for calls by name
    int error;         // what the caller was given, 0 for success
};

// Stands between the file channel and a real file system: makes chosen calls
// fail without doing anything, cuts writes short, and logs every call.
class FaultFileSystem : public FileSystem {
  public:
    explicit FaultFileSystem(FileSystem& real) : real_(real) {}

    // The occurrence-th call of the operation (counting from 1) fails with the
    // error.
    void failAt(FileOperation operation, int error, int occurrence = 1);
    // The machine stops after `count` calls: every later call fails with EIO.
    void stopAfter(std::size_t count) { stopAfter_ = count; }
    // No write takes more than this many bytes.
    void limitWrites(std::size_t bytes) { writeLimit_ = bytes; }

    const std::vector<LoggedOperation>& log() const { return log_; }
    void clearLog() { log_.clear(); }
    std::vector<FileOperation> operations() const;
    std::size_t count(FileOperation operation) const;
    // The log as one line per call, for a failing test's message.
    std::string logText() const;

    SystemResult<std::vector<std::string>> listNames() override;
    SystemResult<FileStatus> status(std::string_view name, bool followLinks) override;
    SystemResult<std::string> finalTarget(std::string_view name) override;
    SystemResult<int> openForReading(std::string_view name) override;
    SystemResult<FileStatus> statusOf(int descriptor) override;
    int makeBlocking(int descriptor) override;
    SystemResult<std::size_t> read(int descriptor, std::span<char> buffer) override;
    SystemResult<std::size_t> readAt(int descriptor, std::uint64_t offset,
                                     std::span<char> buffer) override;
    SystemResult<int> createExclusive(std::string_view name, unsigned mode) override;
    SystemResult<std::size_t> write(int descriptor, std::span<const char> bytes) override;
    SystemResult<int> openForAppending(std::string_view name, unsigned mode) override;
    int changeOwner(int descriptor, std::uint32_t owner, std::uint32_t group) override;
    int changeMode(int descriptor, unsigned mode) override;
    int sync(int descriptor) override;
    int close(int descriptor) override;
    int rename(std::string_view from, std::string_view to) override;
    int remove(std::string_view name) override;
    int syncDirectory(std::string_view folder) override;
    bool runsAsRoot() override { return real_.runsAsRoot(); }
    SystemResult<std::string> workingFolder() override { return real_.workingFolder(); }
    std::optional<std::string> homeFolder() override { return real_.homeFolder(); }

  private:
    int injectedError(FileOperation operation);
    template <class Result, class Call>
    Result perform(FileOperation operation, std::string name, int descriptor, Call&& call);

    FileSystem& real_;
    std::map<std::pair<FileOperation, int>, int> faults_;  // (operation, occurrence) -> errno
    std::map<FileOperation, int> calls_;
    std::size_t stopAfter_ = static_cast<std::size_t>(-1);
    std::size_t writeLimit_ = static_cast<std::size_t>(-1);
    std::vector<LoggedOperation> log_;
};

}  // namespace vek::test
