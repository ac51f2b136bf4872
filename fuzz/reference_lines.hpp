#pragma once

#include "console/text_reader.hpp"

#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vek::fuzz {

// The lines of a text file, worked out the plain way: cut at the first byte 26,
// split at LF, take one CR off before each LF; a last line without LF counts.
inline std::vector<std::string> referenceLines(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find('\x1a'));
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
    return lines;
}

// The chunks the bytes come in, picked by the input so that every size is met:
// a byte at a time puts a chunk boundary between any two bytes.
inline std::size_t chunkFor(std::string_view input)
{
    constexpr std::size_t chunks[] = {1, 2, 3, 7, TextReader::chunkSize};
    return chunks[input.size() % std::size(chunks)];
}

// The first line too long for the reader, if any.
inline std::optional<std::size_t> firstDamagedLine(const std::vector<std::string>& lines)
{
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].size() > TextReader::maxLineLength) return i;
    return std::nullopt;
}

// Inputs are far shorter than the longest line, so to reach that limit an input
// that begins with byte 26 (an empty file, and dull as such) is also read with
// its first byte replaced by filler that brings its first line within a few
// bytes of the limit; the fuzzer's bytes then decide on which side it falls.
inline std::optional<std::string> nearLineLimit(std::string_view input)
{
    if (input.empty() || input.front() != '\x1a') return std::nullopt;
    constexpr std::size_t slack = 16;
    std::string bytes(TextReader::maxLineLength - slack, 'x');
    bytes += input.substr(1);
    return bytes;
}

// The readings every reader target makes of one input: in the chunks the input
// picks and, for an input that asks for it, near the longest line in whole chunks.
void checkEveryReading(std::string_view input, auto&& check)
{
    check(input, chunkFor(input));
    if (const auto padded = nearLineLimit(input))
        check(std::string_view(*padded), TextReader::chunkSize);
}

}  // namespace vek::fuzz
