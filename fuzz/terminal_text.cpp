// terminalSafe on any bytes: what comes out is UTF-8 with no control a
// terminal acts on, no longer than the cut allows, and unchanged by a second
// pass; text with nothing to show differently passes as it is.
#include "console/terminal_text.hpp"

#include "console/utf8_text.hpp"
#include "fuzz_check.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vek::fuzz {
namespace {

bool actsOnATerminal(char32_t c)
{
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == U'\u061C' || c == U'\u200E' ||
           c == U'\u200F' || (c >= U'\u2028' && c <= U'\u202E') ||
           (c >= U'\u2066' && c <= U'\u2069');
}

void check(std::string_view bytes, std::size_t longest)
{
    const std::string shown = terminalSafe(bytes, longest);
    require(isUtf8(shown), "the text shown is UTF-8");
    const std::u32string characters = decodeUtf8(shown);
    for (const char32_t c : characters)
        require(!actsOnATerminal(c), "no control reaches the terminal");
    // Cut or not, the text shown is the whole text shown, or its start and the mark.
    const std::string whole = terminalSafe(bytes, bytes.size() * 8 + 8);
    const std::string_view mark = "...";
    require(shown == whole || (shown.ends_with(mark) &&
                               whole.starts_with(shown.substr(0, shown.size() - mark.size()))),
            "a cut text is the start of the whole");
    require(characters.size() <= longest + mark.size(), "the cut holds the length");
    if (characters.size() <= longest)
        require(terminalSafe(shown, longest) == shown, "a second pass changes nothing");
    const bool plain = isUtf8(bytes) && decodeUtf8(bytes).size() <= longest;
    if (plain) {
        bool clean = true;
        for (const char32_t c : decodeUtf8(bytes))
            clean = clean && !actsOnATerminal(c);
        if (clean) require(shown == bytes, "clean text passes as it is");
    }
}

}  // namespace
}  // namespace vek::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    vek::fuzz::check(bytes, vek::quotedLength);
    vek::fuzz::check(bytes, 7);
    return 0;
}
