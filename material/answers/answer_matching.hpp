#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

// A letter and the marker typed after it, and the code page 437 letter the
// pair gives.
struct AccentCode {
    char letter;
    char marker;
    char accented;
};

// The codes the rules page shows; lower-case letters only, as there are no
// accented capitals.
inline constexpr std::array<AccentCode, 10> accentCodes = {{
    {'e', '\'', '\x82'},
    {'a', '`', '\x85'},
    {'e', '`', '\x8a'},
    {'u', '`', '\x97'},
    {'a', '^', '\x83'},
    {'e', '^', '\x88'},
    {'i', '^', '\x8c'},
    {'o', '^', '\x93'},
    {'u', '^', '\x96'},
    {'c', '&', '\x87'},
}};

// The typed line as it is compared: outer blanks gone, every accent code (a
// letter and its marker, e' or c&) turned into its code page 437 letter.
// Empty means no answer.
std::string normaliseAnswer(std::string_view typed);

// Byte-for-byte equality, the accented capitals the code page has (a keyboard
// gives them) counting as plain ones, except that
// an expected answer holding a note in parentheses ("you (familiar)") is
// compared without the notes of either side and the blanks around them.
bool answersMatch(std::string_view normalised, std::string_view expected);

// Whether the text holds a note: bytes inside a pair of matching parentheses.
bool holdsNote(std::string_view text);

// The text with its notes taken out. Only the blanks a note leaves behind are
// reduced: the blanks around a note (or a row of notes) close up to one between
// words and to none at either end; every other blank stays.
std::string withoutNotes(std::string_view text);

// The notes of a text in the order they stand, each with its parentheses (a
// note inside a note is part of the outer one).
std::vector<std::string> notesOf(std::string_view text);

// Whether a typed answer holds a note the expected answer does not: a note
// that contradicts (the cousin (female) for the cousin (male)). Notes are
// compared without regard to letter case or doubled blanks.
bool contradictingNote(std::string_view normalised, std::string_view expected);

}  // namespace vek
