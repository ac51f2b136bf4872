#pragma once

#include "console/file_system.hpp"

#include <cerrno>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vek::test {

// A file system in memory that knows what has reached the disk: file data
// after sync(), names after syncDirectory(). powerCut() forgets the rest, as
// the machine losing power would. Its working folder is /model: a full path
// into it is the bare name, any other full path a name of its own that no
// listing shows.
class ModelFileSystem : public FileSystem {
  public:
    // A file that is on the disk already, data and name.
    void putDurable(const std::string& name, const std::string& bytes);
    void powerCut();
    std::vector<std::string> names() const;
    std::optional<std::string> contentOf(const std::string& name) const;

    SystemResult<std::vector<std::string>> listNames() override;
    SystemResult<FileStatus> status(std::string_view name, bool followLinks) override;
    // No links here: nothing to follow.
    SystemResult<std::string> finalTarget(std::string_view) override { return {{}, ENOENT}; }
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
    bool runsAsRoot() override { return false; }
    SystemResult<std::string> workingFolder() override { return {"/model", 0}; }
    std::optional<std::string> homeFolder() override { return home_; }
    void setHome(std::optional<std::string> home) { home_ = std::move(home); }

  private:
    struct Inode {
        std::string data;
        std::string durableData;
        FileStatus status{FileType::Regular, 0644, 0, 0};
    };
    struct OpenFile {
        int inode;
        std::size_t offset = 0;
        bool appending = false;
    };

    // The key a name or full path is kept under.
    static std::string_view local(std::string_view name);

    std::optional<std::string> home_;
    std::map<int, Inode> inodes_;
    std::map<std::string, int, std::less<>> names_;
    std::map<std::string, int, std::less<>> durableNames_;
    std::map<int, OpenFile> open_;
    int nextInode_ = 1;
    int nextDescriptor_ = 3;
};

}  // namespace vek::test
