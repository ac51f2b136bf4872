#pragma once

#include <cstddef>
#include <ostream>
#include <sstream>
#include <string_view>

namespace vek {

// The longest line vek-tool writes; a longer one is cut with a mark.
inline constexpr std::size_t longestOutputLine = 2000;

// One line of output, gathered whole and written when it goes out of scope,
// its line end added. Whatever it quotes (a file's bytes, a note type, a
// typed path) is made terminal-safe first: a line end inside it shows as ^J
// instead of forging a line of its own.
class OutputLine {
  public:
    explicit OutputLine(std::ostream& stream) : stream_(stream) {}
    OutputLine(const OutputLine&) = delete;
    OutputLine& operator=(const OutputLine&) = delete;
    ~OutputLine();

    template <typename Value>
    OutputLine& operator<<(const Value& value)
    {
        text_ << value;
        return *this;
    }

  private:
    std::ostream& stream_;
    std::ostringstream text_;
};

// How vek-tool writes to standard output and to standard error: lines
// made safe, or its own texts.
class OutputStream {
  public:
    explicit OutputStream(std::ostream& stream) : stream_(stream) {}

    OutputLine line() const { return OutputLine(stream_); }
    // Our own texts of several lines (the usages), as they are written.
    void text(std::string_view ownText) const { stream_ << ownText; }

  private:
    std::ostream& stream_;
};

}  // namespace vek
