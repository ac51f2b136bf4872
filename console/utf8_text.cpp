/*
 * Decodes UTF-8 strictly, one character at a time. utf8CharacterAt() does all the checking and
 * answers length 0 where no valid character starts. Its callers step on by the length they get, so
 * they must treat 0 apart or loop forever: isUtf8() gives up there, decodeUtf8() moves on one
 * byte.
 */
#include "console/utf8_text.hpp"

#include <cstdint>
#include <cstdio>

namespace vek {

Utf8Character utf8CharacterAt(std::string_view bytes, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[at + i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t character = 0;
    char32_t smallest = 0;
    // C0 and C1 could only begin overlong forms, and F5 and above only values past U+10FFFF, so
    // they fall through to the refusal with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, character = lead & 0x1Fu, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, character = lead & 0x0Fu, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, character = lead & 0x07u, smallest = 0x10000;
    } else {
        return {};
    }
    if (at + length > bytes.size()) return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {};
        // Each continuation byte adds six bits: C3 A9 starts as 3, then (3 << 6) | 0x29 gives
        // 0xE9.
        character = (character << 6) | (byte(i) & 0x3Fu);
    }
    // The lead byte alone does not rule out everything: E0 80 80 decodes to 0, below the 0x800
    // that needs three bytes.
    if (character < smallest || character > 0x10FFFF ||
        (character >= 0xD800 && character <= 0xDFFF))
        return {};
    return {character, length};
}

bool isUtf8(std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size();) {
        const Utf8Character decoded = utf8CharacterAt(bytes, at);
        if (decoded.length == 0) return false;
        at += decoded.length;
    }
    return true;
}

std::u32string decodeUtf8(std::string_view utf8)
{
    std::u32string characters;
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Character decoded = utf8CharacterAt(utf8, at);
        if (decoded.length == 0) {  // not UTF-8 after all: one byte, one replacement
            characters += U'\uFFFD';
            ++at;
            continue;
        }
        characters += decoded.character;
        at += decoded.length;
    }
    return characters;
}

std::string characterCode(char32_t character)
{
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    return code;
}

}  // namespace vek
