#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vek {

// Rules over one line, for the item screen while a line is typed and for the
// checks of whole files.

// Why no typed answer can ever match this expected answer, or nothing when one
// can: it is empty, it has a blank at an end (typed answers lose theirs), or it
// holds a letter and its marker as plain characters (typing e' always gives é).
// A note in parentheses need not be typed, so only the rest of such a line
// counts.
std::optional<std::string> neverMatchedReason(std::string_view answer);

// The question screen is 80 columns wide; a longer line wraps and moves the
// rows below it.
inline constexpr std::size_t questionScreenWidth = 80;
bool wrapsOnQuestionScreen(std::string_view line);

// The position (from 0) of the first control code (bytes 0 to 31 and 127; a tab
// is one), or nothing.
std::optional<std::size_t> firstControlByte(std::string_view line);

// The position (from 0) of the first sign that is not in the pronunciation
// guide's key, or nothing. The key has letters, the E0 sound and the nasal
// mark (byte 164) after the vowel it nasalises (eñ añ ahñ oñ uhñ); blanks,
// hyphens between syllables and plain punctuation pass. Control codes are left
// to firstControlByte.
std::optional<std::size_t> firstSignOutsideKey(std::string_view phonetic);

}  // namespace vek
