/*
 * Passes file calls on to a real file system while deciding, call by call, whether to report an
 * error instead. Nearly every operation goes through perform, which asks injectedError for a
 * verdict, makes the real call if there is none, and logs the outcome; close follows the same
 * steps by hand. The call counters, the planned faults and the log are shared by all operations,
 * and the log's length also decides when the simulated stop begins. Tests therefore set up faults
 * and limits before the calls they are meant to hit.
 */
#include "support/fault_file_system.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <type_traits>

namespace vek::test {

namespace {

// The two overloads let perform log an error the same way whether the operation returns a bare
// error number or a SystemResult.
int errorOf(int error)
{
    return error;
}

template <class T>
int errorOf(const SystemResult<T>& result)
{
    return result.error;
}

// Builds what a failed call returns: the error number itself for an int operation, otherwise a
// result with an empty value and the error. The branch is chosen at compile time because an int
// cannot be built from both parts.
template <class Result>
Result failure(int error)
{
    if constexpr (std::is_same_v<Result, int>)
        return error;
    else
        return Result{{}, error};
}

}  // namespace

std::string_view operationName(FileOperation operation)
{
    // There is no default case, so a compiler that checks enum switches can point out an
    // enumerator added without a name.
    switch (operation) {
    case FileOperation::ListNames:
        return "listNames";
    case FileOperation::Status:
        return "status";
    case FileOperation::OpenForReading:
        return "openForReading";
    case FileOperation::StatusOf:
        return "statusOf";
    case FileOperation::MakeBlocking:
        return "makeBlocking";
    case FileOperation::Read:
        return "read";
    case FileOperation::CreateExclusive:
        return "createExclusive";
    case FileOperation::Write:
        return "write";
    case FileOperation::ChangeOwner:
        return "changeOwner";
    case FileOperation::ChangeMode:
        return "changeMode";
    case FileOperation::Sync:
        return "sync";
    case FileOperation::Close:
        return "close";
    case FileOperation::Rename:
        return "rename";
    case FileOperation::Remove:
        return "remove";
    case FileOperation::SyncDirectory:
        return "syncDirectory";
    case FileOperation::FinalTarget:
        return "finalTarget";
    case FileOperation::OpenForAppending:
        return "openForAppending";
    }
    return "?";
}

void FaultFileSystem::failAt(FileOperation operation, int error, int occurrence)
{
    // Occurrences are counted from the object's first call of that operation, not from this
    // request, and clearLog does not reset them. After two writes, a fault meant for the next
    // write needs occurrence 3. A second request for the same pair replaces the first.
    faults_[{operation, occurrence}] = error;
}

std::vector<FileOperation> FaultFileSystem::operations() const
{
    std::vector<FileOperation> result;
    for (const LoggedOperation& entry : log_)
        result.push_back(entry.operation);
    return result;
}

std::size_t FaultFileSystem::count(FileOperation operation) const
{
    return static_cast<std::size_t>(
        std::count_if(log_.begin(), log_.end(), [operation](const LoggedOperation& entry) {
            return entry.operation == operation;
        }));
}

std::string FaultFileSystem::logText() const
{
    std::string text;
    for (const LoggedOperation& entry : log_) {
        text += operationName(entry.operation);
        // Descriptor calls show the number and calls by name show the name, as in write(5) or
        // rename(a>b). A failed one gets its error's symbol appended, as in sync(5) -> EIO.
        text += '(' + (entry.descriptor >= 0 ? std::to_string(entry.descriptor) : entry.name) + ')';
        if (entry.error != 0) text += std::string(" -> ") + strerrorname_np(entry.error);
        text += '\n';
    }
    return text;
}

int FaultFileSystem::injectedError(FileOperation operation)
{
    // Counted before any verdict, so calls that fail by injection or after the stop use up an
    // occurrence too.
    const int occurrence = ++calls_[operation];
    // The log holds one entry per finished call. With stopAfter(3), the first three calls see
    // sizes 0, 1 and 2 and go ahead; the fourth sees 3 and gets EIO. The stop takes precedence
    // over a planned fault, and clearing the log starts this count again.
    if (log_.size() >= stopAfter_) return EIO;
    const auto fault = faults_.find({operation, occurrence});
    return fault == faults_.end() ? 0 : fault->second;
}

// Result has to be named by each caller, as it cannot be deduced from the arguments. The name is
// taken as a string of its own because the log entry outlives the caller's view.
template <class Result, class Call>
Result FaultFileSystem::perform(FileOperation operation, std::string name, int descriptor,
                                Call&& call)
{
    const int error = injectedError(operation);
    // An injected error skips the real call entirely, so nothing changes on disk. The entry is
    // logged afterwards because it records the error the caller receives, be it injected or real.
    Result result = error != 0 ? failure<Result>(error) : call();
    log_.push_back({operation, std::move(name), descriptor, errorOf(result)});
    return result;
}

SystemResult<std::vector<std::string>> FaultFileSystem::listNames()
{
    // The call takes no name, so the log shows a dot in its place.
    return perform<SystemResult<std::vector<std::string>>>(FileOperation::ListNames, ".", -1,
                                                           [&] { return real_.listNames(); });
}

SystemResult<FileStatus> FaultFileSystem::status(std::string_view name, bool followLinks)
{
    return perform<SystemResult<FileStatus>>(FileOperation::Status, std::string(name), -1,
                                             [&] { return real_.status(name, followLinks); });
}

SystemResult<std::string> FaultFileSystem::finalTarget(std::string_view name)
{
    return perform<SystemResult<std::string>>(FileOperation::FinalTarget, std::string(name), -1,
                                              [&] { return real_.finalTarget(name); });
}

SystemResult<int> FaultFileSystem::openForReading(std::string_view name)
{
    return perform<SystemResult<int>>(FileOperation::OpenForReading, std::string(name), -1,
                                      [&] { return real_.openForReading(name); });
}

SystemResult<FileStatus> FaultFileSystem::statusOf(int descriptor)
{
    return perform<SystemResult<FileStatus>>(FileOperation::StatusOf, {}, descriptor,
                                             [&] { return real_.statusOf(descriptor); });
}

int FaultFileSystem::makeBlocking(int descriptor)
{
    return perform<int>(FileOperation::MakeBlocking, {}, descriptor,
                        [&] { return real_.makeBlocking(descriptor); });
}

SystemResult<std::size_t> FaultFileSystem::read(int descriptor, std::span<char> buffer)
{
    return perform<SystemResult<std::size_t>>(FileOperation::Read, {}, descriptor,
                                              [&] { return real_.read(descriptor, buffer); });
}

SystemResult<std::size_t> FaultFileSystem::readAt(int descriptor, std::uint64_t offset,
                                                  std::span<char> buffer)
{
    // Logged and counted as Read, together with plain read: after one read, the first readAt is
    // occurrence 2 for failAt.
    return perform<SystemResult<std::size_t>>(FileOperation::Read, {}, descriptor, [&] {
        return real_.readAt(descriptor, offset, buffer);
    });
}

SystemResult<int> FaultFileSystem::createExclusive(std::string_view name, unsigned mode)
{
    return perform<SystemResult<int>>(FileOperation::CreateExclusive, std::string(name), -1,
                                      [&] { return real_.createExclusive(name, mode); });
}

SystemResult<std::size_t> FaultFileSystem::write(int descriptor, std::span<const char> bytes)
{
    return perform<SystemResult<std::size_t>>(FileOperation::Write, {}, descriptor, [&] {
        // Only the front of the buffer is handed on, and the real count comes back, so the caller
        // sees a short but successful write. With a limit of 10, a caller looping over 25 bytes
        // needs at least three calls.
        return real_.write(descriptor, bytes.first(std::min(bytes.size(), writeLimit_)));
    });
}

SystemResult<int> FaultFileSystem::openForAppending(std::string_view name, unsigned mode)
{
    return perform<SystemResult<int>>(FileOperation::OpenForAppending, std::string(name), -1,
                                      [&] { return real_.openForAppending(name, mode); });
}

int FaultFileSystem::changeOwner(int descriptor, std::uint32_t owner, std::uint32_t group)
{
    return perform<int>(FileOperation::ChangeOwner, {}, descriptor,
                        [&] { return real_.changeOwner(descriptor, owner, group); });
}

int FaultFileSystem::changeMode(int descriptor, unsigned mode)
{
    return perform<int>(FileOperation::ChangeMode, {}, descriptor,
                        [&] { return real_.changeMode(descriptor, mode); });
}

int FaultFileSystem::sync(int descriptor)
{
    return perform<int>(FileOperation::Sync, {}, descriptor,
                        [&] { return real_.sync(descriptor); });
}

int FaultFileSystem::close(int descriptor)
{
    // A failed close still releases the descriptor, so the real one is closed
    // even when the caller is told it failed.
    const int error = injectedError(FileOperation::Close);
    // perform is not used here because it would skip this call when an error is injected, leaving
    // the descriptor open.
    const int realError = real_.close(descriptor);
    // The injected error wins over the real outcome, and the log gets the same value as the
    // caller.
    const int given = error != 0 ? error : realError;
    log_.push_back({FileOperation::Close, {}, descriptor, given});
    return given;
}

int FaultFileSystem::rename(std::string_view from, std::string_view to)
{
    // The joined text is for the log alone; the real call still receives the two names separately.
    return perform<int>(FileOperation::Rename, std::string(from) + ">" + std::string(to), -1,
                        [&] { return real_.rename(from, to); });
}

int FaultFileSystem::remove(std::string_view name)
{
    return perform<int>(FileOperation::Remove, std::string(name), -1,
                        [&] { return real_.remove(name); });
}

int FaultFileSystem::syncDirectory(std::string_view folder)
{
    return perform<int>(FileOperation::SyncDirectory, std::string(folder), -1,
                        [&] { return real_.syncDirectory(folder); });
}

}  // namespace vek::test
