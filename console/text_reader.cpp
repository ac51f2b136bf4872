/*
 * Turns a chunked byte source into fields and lines. Both kinds of reading go through peek(),
 * which refills the buffer once it is used up, and take(), which consumes a byte and measures the
 * line; take() may only follow a peek() that gave a byte. They share one position, so field and
 * line reads can be mixed, each going on where the last one stopped. A read error or an overlong
 * line sets broken_, which is never cleared.
 */
#include "console/text_reader.hpp"

#include "console/run_failure.hpp"

#include <algorithm>
#include <cstring>

namespace vek {

namespace {

constexpr char endOfFileMark = 26;

}  // namespace

// A chunk size of 0 becomes 1, because a read of 0 bytes would pass for the end of the data.
MemorySource::MemorySource(std::string_view bytes, std::size_t chunkSize)
    : bytes_(bytes), chunkSize_(std::max<std::size_t>(chunkSize, 1))
{
}

std::size_t MemorySource::read(std::span<char> buffer)
{
    const std::size_t count = std::min({buffer.size(), chunkSize_, bytes_.size()});
    std::memcpy(buffer.data(), bytes_.data(), count);
    bytes_.remove_prefix(count);
    return count;
}

// Left unfilled: zeroing the whole chunk would cost a page fault for each of
// its pages, though most files are far shorter.
TextReader::TextReader(ByteSource& source)
    : source_(source), buffer_(std::make_unique_for_overwrite<char[]>(chunkSize))
{
}

std::string TextReader::readField()
{
    std::string stored;
    return readField(stored);
}

std::string TextReader::readField(std::string& stored)
{
    stored.clear();
    if (atEnd()) throw RunFailure(FailureKind::Other);
    const auto keep = [&] {
        // The byte is copied first: take() moves position_ past it and may throw.
        stored.push_back(buffer_[position_]);
        take();
    };
    while (peek() == ' ')
        keep();
    std::string field;
    int next = peek();
    if (next == '"') {
        keep();
        while ((next = peek()) >= 0 && next != '"' && next != '\n') {
            field.push_back(static_cast<char>(next));
            keep();
        }
        if (next == '"') {
            keep();
            // What follows the closing quote goes into stored only: "ab"x, gives the field ab and
            // the stored bytes "ab"x.
            while ((next = peek()) >= 0 && next != ',' && next != '\n')
                keep();
        } else if (next == '\n' && !field.empty() && field.back() == '\r') {
            field.pop_back();  // no closing quote: the line end closes the field
        }
    } else {
        while ((next = peek()) >= 0 && next != ',' && next != '\n') {
            field.push_back(static_cast<char>(next));
            keep();
        }
        if (next == '\n' && !field.empty() && field.back() == '\r') field.pop_back();
        // For an empty field the search gives npos, and npos + 1 wraps to 0, so erase() still gets
        // a valid position.
        field.erase(field.find_last_not_of(' ') + 1);
    }
    if (next == '\n' && !stored.empty() && stored.back() == '\r') stored.pop_back();
    // Just one separator is consumed, so a,,b gives an empty field between a and b.
    if (next == ',' || next == '\n') take();
    return field;
}

std::string TextReader::readWholeLine()
{
    if (atEnd()) throw RunFailure(FailureKind::Other);
    std::string line;
    for (;;) {
        const int next = peek();
        if (next < 0) return line;
        take();
        if (next == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
        line.push_back(static_cast<char>(next));
    }
}

bool TextReader::atEnd()
{
    checkUsable();
    return peek() < 0;
}

int TextReader::peek()
{
    checkUsable();
    if (position_ == filled_ && !sourceEnded_) {
        position_ = 0;
        filled_ = 0;
        try {
            filled_ = std::min(source_.read({buffer_.get(), chunkSize}), chunkSize);
        } catch (const RunFailure&) {
            damaged();
        }
        sourceEnded_ = filled_ == 0;
    }
    if (position_ < filled_ && buffer_[position_] == endOfFileMark) {
        // Nothing after the mark belongs to the file.
        filled_ = position_;
        sourceEnded_ = true;
    }
    if (position_ == filled_) {
        // No LF can follow here, so a final CR counts as content: 65536 bytes and a CR pass take()
        // but fail at the end of the data.
        if (lineLength_ > maxLineLength) damaged();
        return -1;
    }
    // Without the cast, a byte from 128 up could come out negative where char is signed, and 255
    // would look like the end.
    return static_cast<unsigned char>(buffer_[position_]);
}

void TextReader::take()
{
    const char taken = buffer_[position_++];
    if (taken == '\n') {
        const std::size_t content = lineLength_ - (lastWasCarriageReturn_ ? 1 : 0);
        lineLength_ = 0;
        lastWasCarriageReturn_ = false;
        if (content > maxLineLength) damaged();
        return;
    }
    ++lineLength_;
    lastWasCarriageReturn_ = taken == '\r';
    // Even a CR LF now could not bring the line back within bounds.
    if (lineLength_ > maxLineLength + 1) damaged();
}

void TextReader::checkUsable() const
{
    if (broken_) throw RunFailure(FailureKind::Other);
}

void TextReader::damaged()
{
    broken_ = true;
    throw RunFailure(FailureKind::Other);
}

}  // namespace vek
