/*
 * Reads text files and saves them so that the target is replaced whole or not at all. A TextFile
 * has at most one channel, and opening another abandons the first. Input runs from the descriptor
 * through DescriptorSource to the TextReader. Output collects in pending and goes in chunks to a
 * temporary file beside the target; stage() completes and closes that file, and
 * StagedFile::place() renames it over the target. close() does both steps for a save, and failures
 * are thrown as RunFailure.
 */
#include "console/text_file.hpp"

#include "console/file_system.hpp"
#include "console/full_path.hpp"
#include "console/name_lookup.hpp"
#include "console/numbers.hpp"
#include "console/run_failure.hpp"
#include "console/text_reader.hpp"

#include <cerrno>
#include <optional>
#include <random>

namespace vek {

namespace {

constexpr std::size_t outputChunk = 64 * 1024;
constexpr int temporaryAttempts = 100;
constexpr unsigned newFileMode = 0666;  // the umask takes its share
constexpr std::string_view lineEnd = "\r\n";

class DescriptorSource : public ByteSource {
  public:
    DescriptorSource(FileSystem& fileSystem, int descriptor)
        : fileSystem_(fileSystem), descriptor_(descriptor)
    {
    }

    std::size_t read(std::span<char> buffer) override
    {
        const auto result = fileSystem_.read(descriptor_, buffer);
        if (result.failed()) throw RunFailure(FailureKind::Other);
        return result.value;
    }

  private:
    FileSystem& fileSystem_;
    int descriptor_;
};

// Members are built in the order declared, so source must stand before the reader made from it.
// Nothing here closes the descriptor; TextFile's close() and abandon() do.
struct InputChannel {
    InputChannel(FileSystem& fileSystem, int openDescriptor)
        : descriptor(openDescriptor), source(fileSystem, openDescriptor), reader(source)
    {
    }

    const int descriptor;
    DescriptorSource source;
    TextReader reader;
};

// A save in progress: everything goes to the temporary file, which close()
// renames over the target once it is safely on disk.
struct OutputChannel {
    // -1 means no open descriptor: startOutput tries names until it changes, and abandon() closes
    // only what is not negative.
    int descriptor = -1;
    std::string temporary;
    std::string target;
    std::string folder = ".";            // the target's, where the temporary file lies too
    std::optional<FileStatus> replaced;  // the file the save replaces, if any
    std::string pending;
};

// A disk that refuses the new file itself is write-protected; whatever fails
// later is a device failure.
FailureKind creationFailureKind(int error)
{
    switch (error) {
    case EROFS:
    case EACCES:
    case EPERM:
        return FailureKind::PermissionDenied;
    default:
        return FailureKind::Other;
    }
}

unsigned long long randomBits(std::random_device& device)
{
    // Two draws of 32 bits fill the upper and lower halves of the number.
    return (static_cast<unsigned long long>(device()) << 32) ^ device();
}

std::string recordText(const RecordValue& value)
{
    if (const float* number = std::get_if<float>(&value)) return shortestDecimal(*number);
    return '"' + std::get<std::string>(value) + '"';
}

}  // namespace

StagedFile::StagedFile(FileSystem& fileSystem, std::string temporary, std::string target,
                       std::string folder)
    : fileSystem_(&fileSystem), temporary_(std::move(temporary)), target_(std::move(target)),
      folder_(std::move(folder))
{
}

StagedFile::~StagedFile()
{
    // A staged file that is dropped without place() leaves the target as it was.
    if (pending_) fileSystem_->remove(temporary_);
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : fileSystem_(other.fileSystem_), temporary_(std::move(other.temporary_)),
      target_(std::move(other.target_)), folder_(std::move(other.folder_)), pending_(other.pending_)
{
    // The file now belongs to the new object; without this the old one's destructor would remove
    // it before it was placed.
    other.pending_ = false;
}

void StagedFile::place()
{
    if (!pending_) throw RunFailure(FailureKind::Other);
    // Cleared before the rename, so the destructor does not remove that name again, whichever way
    // the rename goes. It also makes a second place() throw.
    pending_ = false;
    if (fileSystem_->rename(temporary_, target_) != 0) {
        fileSystem_->remove(temporary_);
        throw RunFailure(FailureKind::Other);
    }
    // The new content is what every later read sees; should the directory not
    // reach the disk, a power cut could at worst bring back the old file whole.
    fileSystem_->syncDirectory(folder_);
}

// Exactly one of the two is filled while a file is open; a null channel_ means that none is.
struct TextFile::Channel {
    std::optional<InputChannel> input;
    std::optional<OutputChannel> output;
};

TextFile::TextFile(FileSystem& fileSystem) : fileSystem_(fileSystem) {}

TextFile::~TextFile()
{
    // Output that never reached close() or stage() is thrown away, not saved.
    abandon();
}

void TextFile::openInput(std::string_view name)
{
    abandon();
    const auto found = findName(fileSystem_, name);
    if (!found) throw RunFailure(FailureKind::NotFound);
    const auto opened = fileSystem_.openForReading(*found);
    // The file can vanish between the lookup and the open, so ENOENT still counts as not found.
    if (opened.failed())
        throw RunFailure(opened.error == ENOENT ? FailureKind::NotFound : FailureKind::Other);
    const int descriptor = opened.value;
    // Asking about the descriptor and not the name judges the very file that will be read. No
    // channel owns the descriptor yet, so a refusal has to close it here.
    const auto status = fileSystem_.statusOf(descriptor);
    // A FIFO, a directory or a device is no text file, and might never end.
    if (status.failed() || status.value.type != FileType::Regular ||
        fileSystem_.makeBlocking(descriptor) != 0) {
        fileSystem_.close(descriptor);
        throw RunFailure(FailureKind::Other);
    }
    channel_ = std::make_unique<Channel>();
    channel_->input.emplace(fileSystem_, descriptor);
}

void TextFile::openOutput(std::string_view name)
{
    abandon();
    if (!isUsableName(name)) throw RunFailure(FailureKind::NotFound);
    // Where findName finds an entry, the save goes to the name it gives; otherwise the name as
    // given makes a new file.
    startOutput(findName(fileSystem_, name).value_or(std::string(name)), ".");
}

void TextFile::openOutputAt(std::string_view fullPath)
{
    abandon();
    if (!isFullPath(fullPath)) throw RunFailure(FailureKind::NotFound);
    startOutput(std::string(fullPath), folderOf(fullPath));
}

void TextFile::startOutput(const std::string& found, std::string folder)
{
    // Built locally and moved into channel_ only once the temporary file exists, so a throw before
    // that leaves nothing to clean up.
    OutputChannel output;
    output.target = found;
    output.folder = std::move(folder);

    // A learner who keeps a file as a link into another folder keeps the link:
    // the save goes to the file it stands for, beside it. A link that stands
    // for nothing gives no folder to save in.
    const auto entryStatus = fileSystem_.status(found, /*followLinks=*/false);
    // Renaming over the link itself would put a plain file in its place, so the target becomes
    // what the link leads to.
    if (!entryStatus.failed() && entryStatus.value.type == FileType::SymbolicLink) {
        const auto resolved = fileSystem_.finalTarget(found);
        if (resolved.failed()) throw RunFailure(FailureKind::Other);
        output.target = resolved.value;
        output.folder = folderOf(output.target);
    } else if (entryStatus.failed() && entryStatus.error != ENOENT) {
        throw RunFailure(FailureKind::Other);
    }

    // This time links are followed, so the type, mode and owner are those of the file that will be
    // replaced.
    const auto existing = fileSystem_.status(found, /*followLinks=*/true);
    if (!existing.failed()) {
        if (existing.value.type != FileType::Regular) throw RunFailure(FailureKind::Other);
        // Root writes any file, so a read-only mark shows only in the mode bits.
        if ((existing.value.mode & 0222) == 0) throw RunFailure(FailureKind::Other);
        output.replaced = existing.value;
    } else if (existing.error != ENOENT) {
        throw RunFailure(FailureKind::Other);
    }

    // The copy starts with the old file's permissions, so a private file's new content is not open
    // to others while it is written. stage() later sets the full mode, which also restores what
    // the umask took.
    const unsigned mode = output.replaced ? (output.replaced->mode & 0777) : newFileMode;
    std::random_device device;
    for (int attempt = 0; attempt < temporaryAttempts && output.descriptor < 0; ++attempt) {
        // The temporary file must share the target's folder, because a rename cannot cross file
        // systems. A name already taken (EEXIST) leads to another draw, up to the limit; other
        // errors end the save at once.
        output.temporary = temporaryName(randomBits(device));
        if (output.folder != ".")
            output.temporary = output.folder + (output.folder == "/" ? "" : "/") + output.temporary;
        const auto created = fileSystem_.createExclusive(output.temporary, mode);
        if (!created.failed())
            output.descriptor = created.value;
        else if (created.error != EEXIST)
            throw RunFailure(creationFailureKind(created.error));
    }
    if (output.descriptor < 0) throw RunFailure(FailureKind::Other);
    channel_ = std::make_unique<Channel>();
    channel_->output.emplace(std::move(output));
}

std::string TextFile::readField()
{
    // Reading throws both when nothing is open and when the open file is an output; the other
    // readers keep the same rule.
    if (!channel_ || !channel_->input) throw RunFailure(FailureKind::Other);
    return channel_->input->reader.readField();
}

std::string TextFile::readField(std::string& stored)
{
    if (!channel_ || !channel_->input) throw RunFailure(FailureKind::Other);
    return channel_->input->reader.readField(stored);
}

std::string TextFile::readWholeLine()
{
    if (!channel_ || !channel_->input) throw RunFailure(FailureKind::Other);
    return channel_->input->reader.readWholeLine();
}

bool TextFile::atEnd()
{
    if (!channel_ || !channel_->input) throw RunFailure(FailureKind::Other);
    return channel_->input->reader.atEnd();
}

void TextFile::writeLine(std::string_view text)
{
    writeText(text);
    writeText(lineEnd);
}

void TextFile::writeText(std::string_view bytes)
{
    if (!channel_ || !channel_->output) throw RunFailure(FailureKind::Other);
    std::string& pending = channel_->output->pending;
    pending += bytes;
    // The test follows the append, so a flush writes everything gathered: 65,000 bytes held and
    // 1,000 added make 66,000, past the 65,536 limit, and all go out. A full disk may therefore
    // show only some lines after the one that met it.
    if (pending.size() >= outputChunk) flushOutput();
}

// Strings are quoted, numbers are bare and commas stand between: the strings le and chat give
// "le","chat" and a line end. An empty span writes the line end alone.
void TextFile::writeRecord(std::span<const RecordValue> values)
{
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) line += ',';
        line += recordText(values[i]);
    }
    writeLine(line);
}

void TextFile::close()
{
    if (!channel_) return;
    if (channel_->input) {
        fileSystem_.close(channel_->input->descriptor);
        channel_.reset();
        return;
    }
    // If either step throws, the temporary file is removed and the target keeps its old content.
    stage().place();
}

StagedFile TextFile::stage()
{
    if (!channel_ || !channel_->output) throw RunFailure(FailureKind::Other);
    OutputChannel& output = *channel_->output;
    flushOutput();
    if (output.replaced) {
        // The owner first: changing it clears set-id bits the mode then restores.
        if (fileSystem_.runsAsRoot() &&
            fileSystem_.changeOwner(output.descriptor, output.replaced->owner,
                                    output.replaced->group) != 0)
            failOutput();
        // A new file skips this and keeps the mode it was created with.
        if (fileSystem_.changeMode(output.descriptor, output.replaced->mode) != 0) failOutput();
    }
    // The content must be on disk before the rename; otherwise a power cut could leave the
    // target's name on an incomplete file.
    if (fileSystem_.sync(output.descriptor) != 0) failOutput();
    const int descriptor = output.descriptor;
    // Forgotten before the close, because failOutput() abandons the channel and would otherwise
    // close the same number twice.
    output.descriptor = -1;
    if (fileSystem_.close(descriptor) != 0) failOutput();
    StagedFile staged(fileSystem_, output.temporary, output.target, output.folder);
    // output refers into the channel, so the StagedFile takes its names first. abandon() would be
    // wrong here, since it removes the temporary file that was just staged.
    channel_.reset();
    return staged;
}

void TextFile::abandon()
{
    if (!channel_) return;
    if (channel_->input) {
        fileSystem_.close(channel_->input->descriptor);
    } else if (channel_->output) {
        const OutputChannel& output = *channel_->output;
        if (output.descriptor >= 0) fileSystem_.close(output.descriptor);
        fileSystem_.remove(output.temporary);
    }
    channel_.reset();
}

void TextFile::flushOutput()
{
    // output and rest both refer into the channel. failOutput() destroys it and always throws, so
    // nothing after a failure touches them; pending is cleared only when the loop is done.
    OutputChannel& output = *channel_->output;
    std::string_view rest = output.pending;
    while (!rest.empty()) {
        const auto written = fileSystem_.write(output.descriptor, rest);
        // A write that takes nothing will not take more when asked again.
        if (written.failed() || written.value == 0) failOutput();
        // remove_prefix is undefined past the end of the view, so the count is held to what is
        // left.
        rest.remove_prefix(std::min(written.value, rest.size()));
    }
    output.pending.clear();
}

void TextFile::failOutput()
{
    // The temporary file goes before the throw, and with the channel gone any further writeText
    // throws too.
    abandon();
    throw RunFailure(FailureKind::Other);
}

}  // namespace vek
