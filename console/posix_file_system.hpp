#pragma once

#include "console/file_system.hpp"

namespace vek {

// The real system calls, on the current working directory: a name that is
// neither a bare entry of it nor a full path fails with ENOENT before any call
// is made.
class PosixFileSystem : public FileSystem {
  public:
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

    bool runsAsRoot() override;
    SystemResult<std::string> workingFolder() override;
    std::optional<std::string> homeFolder() override;
};

}  // namespace vek
