/*
 * Checks that TextReader cuts a byte stream into fields and lines in the same way however the
 * source portions it out. Two helpers drain a MemorySource through a new reader, by fields or by
 * whole lines, and the tables compare the result for each chunk size. The later tests turn to the
 * limits of reading: calls past the end, the longest line allowed, a source that never ends its
 * line and a source that throws. There a refused call has to fail with FailureKind::Other, and a
 * damaged reader must not go back to its source.
 */
#include "console/run_failure.hpp"
#include "console/text_reader.hpp"
#include "support/failure_of.hpp"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vek {
namespace {

using namespace std::string_literals;
using test::failureOf;

// Chunk sizes that put every byte at a chunk boundary somewhere.
constexpr std::size_t chunkSizes[] = {1, 2, 3, 7, TextReader::chunkSize};

// Asks atEnd before each field, so an empty last field shows up only if a line end follows the
// comma: "a,\r\n" gives "a" and "", but "a," gives "a" alone.
std::vector<std::string> allFields(std::string_view bytes, std::size_t chunk)
{
    MemorySource source(bytes, chunk);
    TextReader reader(source);
    std::vector<std::string> fields;
    while (!reader.atEnd())
        fields.push_back(reader.readField());
    return fields;
}

std::vector<std::string> allLines(std::string_view bytes, std::size_t chunk)
{
    MemorySource source(bytes, chunk);
    TextReader reader(source);
    std::vector<std::string> lines;
    while (!reader.atEnd())
        lines.push_back(reader.readWholeLine());
    return lines;
}

// Endless bytes without a line end, as /dev/zero would give; counts what it gave.
class EndlessSource : public ByteSource {
  public:
    // Returning the full buffer size means no call looks like the end of the data, so only the
    // reader's own length bound can stop the reading.
    std::size_t read(std::span<char> buffer) override
    {
        std::memset(buffer.data(), 'x', buffer.size());
        given += buffer.size();
        return buffer.size();
    }
    std::size_t given = 0;
};

TEST(TextReader, SplitsFields)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> fields;
    };
    // The rows fix these rules: blanks around an unquoted field go but tabs stay, a quote counts
    // only at the start of a field, and text between the closing quote and the next comma or line
    // end is dropped. A quoted field left open runs to the line end, commas included. A CR without
    // LF is plain text, and byte 26 ends the data wherever it stands. The last row needs the s
    // suffix, as a plain literal would be cut at its NUL.
    const Case cases[] = {
        {"", {}},
        {"7,0,50,33,\"E\"\r\n", {"7", "0", "50", "33", "E"}},
        {"  a b  , c \r\nd", {"a b", "c", "d"}},
        {"\"x, y\",z\r\n", {"x, y", "z"}},
        {"  \"  q  \"  ,w", {"  q  ", "w"}},
        {"\"abc\"junk,next\r\n", {"abc", "next"}},
        {"\"abc\" \r\nnext", {"abc", "next"}},
        {"\"open,ended\r\nnext", {"open,ended", "next"}},
        {"\"open at the end", {"open at the end"}},
        {"a\nb\n", {"a", "b"}},
        {"last", {"last"}},
        {"a,,b", {"a", "", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a,\r\n", {"a", ""}},
        {"a,", {"a"}},
        {"x\"y,z", {"x\"y", "z"}},
        {"a\r,b", {"a\r", "b"}},
        {"\t a\t,b", {"\t a\t", "b"}},
        {"ab\x1a,cd\r\n", {"ab"}},
        {"ab\r\n\x1a\r\n", {"ab"}},
        {"\x1a", {}},
        {"\"\x82t\x82\",\x87", {"\x82t\x82", "\x87"}},
        {"nul\0inside,b"s, {"nul\0inside"s, "b"}},
    };
    for (const Case& c : cases) {
        for (const std::size_t chunk : chunkSizes) {
            SCOPED_TRACE(testing::Message() << '"' << c.bytes << "\" in chunks of " << chunk);
            EXPECT_EQ(allFields(c.bytes, chunk), c.fields);
        }
    }
}

TEST(TextReader, SplitsLinesKeepingTheirBytes)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // At most one CR goes with the LF, so "a\r\r\n" keeps "a\r", and a CR at the end of the data
    // stays. With chunks of 2, "x\ny\r\nz" arrives as "x\n", "y\r", "\nz", so the reader has to
    // recognise a line end split over two reads.
    const Case cases[] = {
        {"", {}},
        {"a b ,\"c\"\r\nline2\r\n", {"a b ,\"c\"", "line2"}},
        {"x\ny\r\nz", {"x", "y", "z"}},
        {"\r\n\r\n", {"", ""}},
        {"\n", {""}},
        {"  a  \r\n", {"  a  "}},
        {"a\rb\r\n", {"a\rb"}},
        {"ab\r", {"ab\r"}},
        {"a\r\r\n", {"a\r"}},
        {"end\x1a\r\nmore", {"end"}},
        {"\x1a more", {}},
        {"one\r\n\x1a", {"one"}},
    };
    for (const Case& c : cases) {
        for (const std::size_t chunk : chunkSizes) {
            SCOPED_TRACE(testing::Message() << '"' << c.bytes << "\" in chunks of " << chunk);
            EXPECT_EQ(allLines(c.bytes, chunk), c.lines);
        }
    }
}

TEST(TextReader, KeepsEveryByteOtherThanTheLineEndAndTheMark)
{
    std::string line;
    // Builds 254 bytes, NUL and CR among them. The CR is followed by byte 14, not LF, so it must
    // not end the line.
    for (int byte = 0; byte < 256; ++byte) {
        if (byte != '\n' && byte != 26) line += static_cast<char>(byte);
    }
    EXPECT_EQ(allLines(line + "\r\n" + line, 5), (std::vector<std::string>{line, line}));
}

TEST(TextReader, ReadingPastTheEndFailsAndTheEndStays)
{
    for (const std::string bytes : {"", "only\r\n", "a,b", "\x1a"}) {
        SCOPED_TRACE(bytes);
        MemorySource source(bytes);
        TextReader reader(source);
        // After this loop nothing is left, whether the data were empty, ended with a line end,
        // stopped inside a line or began with byte 26. A failed read here leaves atEnd answering
        // true, unlike the failures further down, after which atEnd fails too.
        while (!reader.atEnd())
            reader.readField();
        EXPECT_EQ(failureOf([&] { reader.readField(); }), FailureKind::Other);
        EXPECT_EQ(failureOf([&] { reader.readWholeLine(); }), FailureKind::Other);
        EXPECT_TRUE(reader.atEnd());
    }
}

TEST(TextReader, LineLengthHasABound)
{
    constexpr std::size_t longest = TextReader::maxLineLength;
    struct Case {
        std::size_t length;
        std::string lineEnd;
        bool readable;
    };
    // The bound counts the bytes before the line end: CR LF after the longest line does not make
    // it too long, while one byte more fails even where the data simply stop.
    const Case cases[] = {
        {longest, "\r\n", true},      {longest, "\n", true},      {longest, "", true},
        {longest + 1, "\r\n", false}, {longest + 1, "\n", false}, {longest + 1, "", false},
    };
    for (const Case& c : cases) {
        for (const bool asField : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.length << " bytes, line end of "
                                            << c.lineEnd.size() << ", field " << asField);
            // A following line is added only behind a line end; without one its text would
            // lengthen the line under test.
            const std::string next = c.lineEnd.empty() ? "" : "next\r\n";
            const std::string bytes = std::string(c.length, 'a') + c.lineEnd + next;
            MemorySource source(bytes, 1000);
            TextReader reader(source);
            const auto read = [&] { return asField ? reader.readField() : reader.readWholeLine(); };
            if (c.readable) {
                EXPECT_EQ(read(), std::string(c.length, 'a'));
                EXPECT_EQ(reader.atEnd(), next.empty());
            } else {
                EXPECT_EQ(failureOf(read), FailureKind::Other);
            }
        }
    }
}

TEST(TextReader, EndlessLineFailsAfterBoundedReading)
{
    for (const bool asField : {false, true}) {
        SCOPED_TRACE(asField ? "field" : "line");
        EndlessSource source;
        TextReader reader(source);
        EXPECT_EQ(failureOf([&] { asField ? reader.readField() : reader.readWholeLine(); }),
                  FailureKind::Other);
        // The two extra chunks leave room for a reader that notices the excess only once a whole
        // chunk has come in.
        EXPECT_LE(source.given, TextReader::maxLineLength + 2 * TextReader::chunkSize);
        // The damage sticks: nothing later reads on from the middle of the line.
        const std::size_t givenAtFailure = source.given;
        EXPECT_EQ(failureOf([&] { reader.atEnd(); }), FailureKind::Other);
        EXPECT_EQ(source.given, givenAtFailure);
    }
}

TEST(TextReader, ReadErrorFailsEveryLaterCall)
{
    class FailingSource : public ByteSource {
      public:
        std::size_t read(std::span<char> buffer) override
        {
            // The first call hands over a single 'a' without a line end, so the reader must ask
            // again and meets the error with a line half read.
            if (calls++ > 0) throw RunFailure(FailureKind::Other);
            buffer[0] = 'a';
            return 1;
        }
        int calls = 0;
    } source;
    TextReader reader(source);
    EXPECT_EQ(failureOf([&] { reader.readWholeLine(); }), FailureKind::Other);
    EXPECT_EQ(failureOf([&] { reader.atEnd(); }), FailureKind::Other);
    EXPECT_EQ(failureOf([&] { reader.readField(); }), FailureKind::Other);
    // One call gave the 'a' and one threw. A third would mean that atEnd or readField had tried
    // the source again after the error.
    EXPECT_EQ(source.calls, 2);
}

}  // namespace
}  // namespace vek
