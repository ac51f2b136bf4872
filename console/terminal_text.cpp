#include "console/terminal_text.hpp"

#include "console/utf8_text.hpp"

#include <cstdint>
#include <cstdio>

namespace vek {

namespace {

constexpr std::string_view cutMark = "...";

// Marks that reorder or break a line on the screen although they are no
// control codes: a name holding them can show as another name.
bool turnsText(char32_t character)
{
    return character == U'\u061C' || character == U'\u200E' || character == U'\u200F' ||
           (character >= U'\u2028' && character <= U'\u202E') ||
           (character >= U'\u2066' && character <= U'\u2069');
}

std::string shownCharacter(std::string_view bytes, std::size_t at, std::size_t& length)
{
    const Utf8Character read = utf8CharacterAt(bytes, at);
    char shown[16];
    if (read.length == 0) {
        length = 1;
        std::snprintf(shown, sizeof shown, "<0x%02X>", static_cast<std::uint8_t>(bytes[at]));
        return shown;
    }
    length = read.length;
    const char32_t c = read.character;
    if (c < 0x20) return {'^', static_cast<char>('@' + c)};
    if (c == 0x7F) return "^?";
    if ((c >= 0x80 && c < 0xA0) || turnsText(c)) return "<" + characterCode(c) + ">";
    return std::string(bytes.substr(at, length));
}

}  // namespace

std::string terminalSafe(std::string_view text, std::size_t longest)
{
    std::string safe;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 0;
        const std::string shown = shownCharacter(text, at, length);
        // An escape counts as wide as it shows; a character of several bytes as one.
        const std::size_t width = shown.size() == length && length > 1 ? 1 : shown.size();
        if (characters + width > longest) {
            safe += cutMark;
            break;
        }
        safe += shown;
        characters += width;
        at += length;
    }
    return safe;
}

}  // namespace vek
