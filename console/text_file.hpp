#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace vek {

class FileSystem;

// A number or a text of a record line: numbers go out in their shortest
// decimal form, texts between double quotes.
using RecordValue = std::variant<float, std::string>;

// The one file channel: a sequential text file in the working directory, open
// for input or for output. Lines end with CR LF. Failures throw RunFailure.
//
// A file written whole and synced under a temporary name beside its target,
// waiting to be put in place, so that several files can be written first and
// renamed together. Dropped unplaced, the temporary file goes.
class StagedFile {
  public:
    StagedFile(FileSystem& fileSystem, std::string temporary, std::string target,
               std::string folder);
    ~StagedFile();
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&&) = delete;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Renames it over the target; RunFailure (Other) when that fails, the
    // temporary file removed and the target as it was.
    void place();
    const std::string& target() const { return target_; }

  private:
    FileSystem* fileSystem_;
    std::string temporary_;
    std::string target_;
    std::string folder_;
    bool pending_ = true;
};

// Output is written to a temporary file and put in place by close(), so a full
// disk or a crash leaves the old file whole; a channel abandoned after a
// failure (reopened, or the program ending) keeps the old file.
class TextFile {
  public:
    explicit TextFile(FileSystem& fileSystem);
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    void openInput(std::string_view name);
    void openOutput(std::string_view name);
    // A file a person named outside the folder, by its full path as it is
    // (no lookup by letter case); a link there is saved through, as a unit is.
    void openOutputAt(std::string_view fullPath);
    std::string readField();
    // The field and its bytes as stored (see TextReader).
    std::string readField(std::string& stored);
    std::string readWholeLine();
    bool atEnd();
    void writeLine(std::string_view text);
    // The bytes as they are, no line end added: lines kept as they were read.
    void writeText(std::string_view bytes);
    void writeRecord(std::span<const RecordValue> values);
    void close();
    // Output only: written and synced like close(), but left for the caller
    // to put in place.
    StagedFile stage();
    // Closes without putting unfinished output in place.
    void abandon();

  private:
    struct Channel;
    void startOutput(const std::string& found, std::string folder);
    void flushOutput();
    // Abandons the save (the temporary file goes, the target stays) and throws.
    [[noreturn]] void failOutput();

    FileSystem& fileSystem_;
    std::unique_ptr<Channel> channel_;
};

}  // namespace vek
