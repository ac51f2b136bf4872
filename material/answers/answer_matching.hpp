#pragma once

#include <string>
#include <string_view>

namespace vek {

// The typed line as it is compared: outer blanks gone, every accent code (a
// letter and its marker, e' or c&) turned into its code page 437 letter. Empty
// means no answer.
std::string normaliseAnswer(std::string_view typed);

// Byte-for-byte equality, except that an expected answer holding a note in
// parentheses ("you (familiar)") is compared without the notes of either side
// and the blanks around them.
bool answersMatch(std::string_view normalised, std::string_view expected);

}  // namespace vek
