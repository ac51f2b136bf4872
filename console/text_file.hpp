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
    std::string readField();
    std::string readWholeLine();
    bool atEnd();
    void writeLine(std::string_view text);
    // The bytes as they are, no line end added: lines kept as they were read.
    void writeText(std::string_view bytes);
    void writeRecord(std::span<const RecordValue> values);
    void close();
    // Closes without putting unfinished output in place.
    void abandon();

  private:
    struct Channel;
    void flushOutput();
    // Abandons the save (the temporary file goes, the target stays) and throws.
    [[noreturn]] void failOutput();

    FileSystem& fileSystem_;
    std::unique_ptr<Channel> channel_;
};

}  // namespace vek
