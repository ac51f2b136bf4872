#include "console/log_file.hpp"

#include "console/file_system.hpp"
#include "console/name_lookup.hpp"
#include "console/open_descriptor.hpp"
#include "console/run_failure.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

namespace vek {

namespace {

constexpr unsigned newFileMode = 0666;  // the umask takes its share
constexpr std::size_t readChunk = 64 * 1024;

// Whether the log's last byte ends a line, however long the log; a log that
// cannot be read is taken to be whole.
bool endsInsideALine(FileSystem& fileSystem, const std::string& name, std::uint64_t size)
{
    if (size == 0) return false;
    const auto opened = fileSystem.openForReading(name);
    if (opened.failed()) return false;
    const OpenDescriptor log(fileSystem, opened.value);
    char last = '\n';
    const auto got = fileSystem.readAt(log.get(), size - 1, std::span(&last, 1));
    return !got.failed() && got.value == 1 && last != '\n';
}

}  // namespace

bool appendToLog(FileSystem& fileSystem, std::string_view name, std::string_view record,
                 std::string_view headerWhenNew)
{
    if (!isUsableName(name)) return false;
    std::string target;
    try {
        target = findName(fileSystem, name).value_or(std::string(name));
    } catch (const RunFailure&) {
        return false;  // a folder that cannot be looked through is no place to create one
    }
    // A log kept as a link into another folder is read through the link, so
    // it is written through it too, as a unit save goes through one. A link
    // that stands for nothing is no log to create.
    std::string appended = target;
    const auto entry = fileSystem.status(target, /*followLinks=*/false);
    if (!entry.failed() && entry.value.type == FileType::SymbolicLink) {
        const auto resolved = fileSystem.finalTarget(target);
        if (resolved.failed()) return false;
        appended = resolved.value;
    } else if (entry.failed() && entry.error != ENOENT) {
        return false;
    }
    const auto opened = fileSystem.openForAppending(appended, newFileMode);
    if (opened.failed()) return false;
    const OpenDescriptor log(fileSystem, opened.value);
    const auto status = fileSystem.statusOf(log.get());
    if (status.failed() || status.value.type != FileType::Regular) return false;

    // Two drills creating the log at once may both see it empty and both
    // write the header; a reader skips a header wherever it stands.
    std::string bytes;
    if (status.value.size == 0) bytes = headerWhenNew;
    // A record cut short by a crash or a full disk must not swallow the
    // first row of this one.
    if (endsInsideALine(fileSystem, appended, status.value.size)) bytes = "\n";
    bytes += record;
    // A second write could land after another program's record, so a short
    // write is left as it is: the reader skips the cut line.
    const auto written = fileSystem.write(log.get(), bytes);
    if (written.failed() || written.value != bytes.size()) return false;
    return fileSystem.sync(log.get()) == 0;
}

bool readLogInPieces(FileSystem& fileSystem, std::string_view name,
                     const std::function<void(std::string_view)>& take)
{
    const auto found = findName(fileSystem, name);
    if (!found) return false;
    const auto opened = fileSystem.openForReading(*found);
    if (opened.failed()) {
        if (opened.error == ENOENT) return false;
        throw RunFailure(FailureKind::Other);
    }
    const OpenDescriptor log(fileSystem, opened.value);
    const auto status = fileSystem.statusOf(log.get());
    // A FIFO or a device might never end.
    if (status.failed() || status.value.type != FileType::Regular ||
        fileSystem.makeBlocking(log.get()) != 0)
        throw RunFailure(FailureKind::Other);

    std::vector<char> buffer(readChunk);
    for (;;) {
        const auto got = fileSystem.read(log.get(), buffer);
        if (got.failed()) throw RunFailure(FailureKind::Other);
        if (got.value == 0) return true;
        take(std::string_view(buffer.data(), got.value));
    }
}

std::optional<std::string> readLog(FileSystem& fileSystem, std::string_view name,
                                   std::size_t maxBytes)
{
    std::string bytes;
    const bool found = readLogInPieces(fileSystem, name, [&](std::string_view piece) {
        bytes.append(piece.substr(0, maxBytes - std::min(maxBytes, bytes.size())));
    });
    if (!found) return std::nullopt;
    return bytes;
}

}  // namespace vek
