#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vek {

struct Utf8Character {
    char32_t character = 0;
    std::size_t length = 0;  // 0: no character starts here
};

// The character whose bytes start at `at` (below the end of `bytes`).
Utf8Character utf8CharacterAt(std::string_view bytes, std::size_t at);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isUtf8(std::string_view bytes);

// The characters of text already known to be UTF-8.
std::u32string decodeUtf8(std::string_view utf8);

// How a message names a character: U+00E9, or U+1F600.
std::string characterCode(char32_t character);

}  // namespace vek
