/*
 * Keeps files as numbered inodes, with one table from names to inodes and another from descriptors
 * to open files. Calls that take a name look it up once, and calls that take a descriptor go
 * straight to the inode, so an open file stays usable after it is renamed or removed. Writes and
 * name changes touch the live state alone; sync() and syncDirectory() copy data and names to the
 * durable state, and powerCut() copies that back. Failures are reported as errno values, with 0
 * for success.
 */
#include "support/model_file_system.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vek::test {

// The name becomes the key as given, without passing through local(), so it has to be the bare
// name for later lookups to find it. A name already in use gets a new inode, and descriptors open
// on the old one keep the old data.
void ModelFileSystem::putDurable(const std::string& name, const std::string& bytes)
{
    const int inode = nextInode_++;
    inodes_[inode].data = bytes;
    inodes_[inode].durableData = bytes;
    names_[name] = inode;
    durableNames_[name] = inode;
}

void ModelFileSystem::powerCut()
{
    names_ = durableNames_;
    // A file whose name was made durable but whose data was never synced comes back empty. Mode
    // and owner are not rolled back.
    for (auto& [number, inode] : inodes_)
        inode.data = inode.durableData;
    // Descriptors from before the cut now give EBADF. Their numbers are not handed out again, as
    // the counter goes on.
    open_.clear();
}

std::vector<std::string> ModelFileSystem::names() const
{
    std::vector<std::string> result;
    for (const auto& [name, inode] : names_)
        result.push_back(name);
    return result;
}

std::optional<std::string> ModelFileSystem::contentOf(const std::string& name) const
{
    const auto found = names_.find(local(name));
    if (found == names_.end()) return std::nullopt;
    return inodes_.at(found->second).data;
}

// "/model/a" becomes "a", while "/other/a" stays whole. The result is a view into the caller's
// text, so it must be copied before it is stored as a key.
std::string_view ModelFileSystem::local(std::string_view name)
{
    constexpr std::string_view working = "/model/";
    if (name.starts_with(working)) name.remove_prefix(working.size());
    return name;
}

SystemResult<std::vector<std::string>> ModelFileSystem::listNames()
{
    std::vector<std::string> listed;
    // A slash left in a key marks a file outside the working folder or in a folder below it;
    // neither is listed.
    for (std::string& name : names())
        if (name.find('/') == std::string::npos) listed.push_back(std::move(name));
    return {listed, 0};
}

SystemResult<FileStatus> ModelFileSystem::status(std::string_view name, bool)
{
    const auto found = names_.find(local(name));
    if (found == names_.end()) return {{}, ENOENT};
    return {inodes_.at(found->second).status, 0};
}

SystemResult<int> ModelFileSystem::openForReading(std::string_view name)
{
    const auto found = names_.find(local(name));
    if (found == names_.end()) return {-1, ENOENT};
    open_[nextDescriptor_] = {found->second};
    return {nextDescriptor_++, 0};
}

SystemResult<FileStatus> ModelFileSystem::statusOf(int descriptor)
{
    const auto file = open_.find(descriptor);
    if (file == open_.end()) return {{}, EBADF};
    FileStatus status = inodes_.at(file->second.inode).status;
    // Writing does not touch the stored status, so the size is taken from the data at the time of
    // the call.
    status.size = inodes_.at(file->second.inode).data.size();
    return {status, 0};
}

int ModelFileSystem::makeBlocking(int descriptor)
{
    return open_.contains(descriptor) ? 0 : EBADF;
}

SystemResult<std::size_t> ModelFileSystem::read(int descriptor, std::span<char> buffer)
{
    const auto file = open_.find(descriptor);
    if (file == open_.end()) return {0, EBADF};
    const std::string& data = inodes_.at(file->second.inode).data;
    // With 10 bytes of data, an offset of 8 and a buffer of 4, the count is 2. The next read gives
    // 0, which means the end of the file. The inner minimum keeps the unsigned subtraction from
    // wrapping.
    const std::size_t count =
        std::min(buffer.size(), data.size() - std::min(data.size(), file->second.offset));
    std::memcpy(buffer.data(), data.data() + file->second.offset, count);
    file->second.offset += count;
    return {count, 0};
}

SystemResult<std::size_t> ModelFileSystem::readAt(int descriptor, std::uint64_t offset,
                                                  std::span<char> buffer)
{
    const auto file = open_.find(descriptor);
    if (file == open_.end()) return {0, EBADF};
    const std::string& data = inodes_.at(file->second.inode).data;
    // This test has to come before the subtraction below, which would wrap for an offset past the
    // end. The descriptor's own offset is neither used nor moved.
    if (offset >= data.size()) return {0, 0};
    const std::size_t count = std::min<std::size_t>(buffer.size(), data.size() - offset);
    std::memcpy(buffer.data(), data.data() + offset, count);
    return {count, 0};
}

SystemResult<int> ModelFileSystem::createExclusive(std::string_view name, unsigned mode)
{
    if (names_.find(local(name)) != names_.end()) return {-1, EEXIST};
    const int inode = nextInode_++;
    // The mask acts as a umask of 022: a requested 0666 is stored as 0644. changeMode() applies no
    // such mask.
    inodes_[inode].status.mode = mode & ~022u;
    names_.emplace(std::string(local(name)), inode);
    open_[nextDescriptor_] = {inode};
    return {nextDescriptor_++, 0};
}

SystemResult<std::size_t> ModelFileSystem::write(int descriptor, std::span<const char> bytes)
{
    const auto file = open_.find(descriptor);
    if (file == open_.end()) return {0, EBADF};
    std::string& data = inodes_.at(file->second.inode).data;
    // The end is looked up at each write, so two descriptors appending to one file do not
    // overwrite each other.
    if (file->second.appending) file->second.offset = data.size();
    // replace() throws when it starts past the end, so a gap is filled with zero bytes first. It
    // also clips the replaced length at the end: writing "XYZ" at offset 4 of "abcdef" gives
    // "abcdXYZ".
    data.resize(std::max(data.size(), file->second.offset));
    data.replace(file->second.offset, bytes.size(), bytes.data(), bytes.size());
    file->second.offset += bytes.size();
    return {bytes.size(), 0};
}

SystemResult<int> ModelFileSystem::openForAppending(std::string_view name, unsigned mode)
{
    auto found = names_.find(local(name));
    if (found == names_.end()) {
        const int inode = nextInode_++;
        inodes_[inode].status.mode = mode & ~022u;
        found = names_.emplace(std::string(local(name)), inode).first;
    }
    open_[nextDescriptor_] = {found->second, 0, /*appending=*/true};
    return {nextDescriptor_++, 0};
}

int ModelFileSystem::changeOwner(int descriptor, std::uint32_t owner, std::uint32_t group)
{
    const auto file = open_.find(descriptor);
    if (file == open_.end()) return EBADF;
    inodes_.at(file->second.inode).status.owner = owner;
    inodes_.at(file->second.inode).status.group = group;
    return 0;
}

int ModelFileSystem::changeMode(int descriptor, unsigned mode)
{
    const auto file = open_.find(descriptor);
    if (file == open_.end()) return EBADF;
    inodes_.at(file->second.inode).status.mode = mode;
    return 0;
}

int ModelFileSystem::sync(int descriptor)
{
    const auto file = open_.find(descriptor);
    if (file == open_.end()) return EBADF;
    Inode& inode = inodes_.at(file->second.inode);
    inode.durableData = inode.data;
    return 0;
}

int ModelFileSystem::close(int descriptor)
{
    return open_.erase(descriptor) == 1 ? 0 : EBADF;
}

int ModelFileSystem::rename(std::string_view from, std::string_view to)
{
    const auto found = names_.find(local(from));
    if (found == names_.end()) return ENOENT;
    // The inode number is taken before the erase makes the iterator invalid. An existing target is
    // replaced, and until syncDirectory() a power cut brings both old names back.
    const int inode = found->second;
    names_.erase(found);
    names_.insert_or_assign(std::string(local(to)), inode);
    return 0;
}

int ModelFileSystem::remove(std::string_view name)
{
    const auto found = names_.find(local(name));
    if (found == names_.end()) return ENOENT;
    names_.erase(found);
    return 0;
}

int ModelFileSystem::syncDirectory(std::string_view)
{
    durableNames_ = names_;
    return 0;
}

}  // namespace vek::test
