#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

// Where a reader's bytes come from, a chunk at a time.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Fills the front of the buffer; 0 means there is nothing more. Throws
    // RunFailure when the bytes cannot be read.
    virtual std::size_t read(std::span<char> buffer) = 0;
};

// Bytes held in memory, handed out in chunks of at most chunkSize.
class MemorySource : public ByteSource {
  public:
    explicit MemorySource(std::string_view bytes, std::size_t chunkSize = 64 * 1024);
    std::size_t read(std::span<char> buffer) override;

  private:
    std::string_view bytes_;
    std::size_t chunkSize_;
};

// The reading side of a text file. Lines end with LF, usually after CR; a lone
// CR is content, as is every other byte. The data ends at the source's end or
// at the first end-of-file mark (byte 26), whichever comes first; a last line
// without a line end is still a line. A line longer than maxLineLength bytes
// (line end not counted) means a damaged file. Every failure throws RunFailure
// (Other); after a damaged line or a read error every later call fails too.
class TextReader {
  public:
    static constexpr std::size_t maxLineLength = 64 * 1024;
    static constexpr std::size_t chunkSize = 64 * 1024;

    explicit TextReader(ByteSource& source);

    // The next field: fields are separated by commas and line ends; blanks
    // around an unquoted field are dropped. A field that begins with a double
    // quote runs to the closing quote or the line end, and what follows the
    // closing quote up to the next comma or line end is skipped.
    std::string readField();
    // The same field, and also its bytes as stored, separator and line end
    // left out: written back on a line of their own they read as the field.
    std::string readField(std::string& stored);
    // The next line exactly as stored, without its line end.
    std::string readWholeLine();
    bool atEnd();

  private:
    int peek();   // the next byte, or -1 at the end of the data
    void take();  // consumes the byte peek() gave
    void checkUsable() const;
    [[noreturn]] void damaged();

    ByteSource& source_;
    std::unique_ptr<char[]> buffer_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool sourceEnded_ = false;
    bool broken_ = false;
    std::size_t lineLength_ = 0;  // bytes of the current line so far, a CR included
    bool lastWasCarriageReturn_ = false;
};

}  // namespace vek
