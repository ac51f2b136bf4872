#pragma once

#include "material/answers/answer_matching.hpp"

#include <optional>

namespace vek {

// Lookups in the code page's letters, for the matcher, the speller and the
// coach alike.

// The accented letter a letter and its marker give, when they are a code.
std::optional<char> accentedBy(char letter, char marker);

// The code that gives an accented letter; nothing for any other byte.
const AccentCode* codeOf(char accented);

// The plain capital the matcher takes an accented capital for; every other
// byte itself.
char plainCapital(char byte);

// The small letter of a capital, accented capitals included; every other byte
// itself.
char smallLetter(char byte);

// The plain small letter under an accent; the letter itself for a plain small
// letter; 0 for anything else.
char baseLetter(char byte);

}  // namespace vek
