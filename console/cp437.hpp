#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vek {

// The Unicode form of a code page 437 byte. Codes 1 to 31 and 127 give the PC's
// glyphs (27 is U+2190), so no byte ever reaches a terminal as a control.
char32_t cp437ToUnicode(std::uint8_t byte);

// The byte that shows this character, for typed keys; nothing when code page 437
// has no such character. Byte 0 is never the answer: it shows as a blank.
std::optional<std::uint8_t> unicodeToCp437(char32_t character);

// The code page 437 bytes that write this character the way the material does:
// its own byte where the code page has one, else typographic quotes and dashes as
// their plain forms, wide blanks as a blank, oe ligatures spelt out, and the
// accented capitals the code page lacks as plain capitals. Nothing when there is
// no honest way to write it. A no-break space is a blank here, never byte 255,
// and no character gives a control code (1 to 31, 127): the glyphs of those
// are plain signs (• *, ○ o, ← <-) or nothing.
std::optional<std::string> foldToCp437(char32_t character);

// The UTF-8 bytes of a character, for whatever talks to a UTF-8 terminal.
std::string utf8Of(char32_t character);

}  // namespace vek
