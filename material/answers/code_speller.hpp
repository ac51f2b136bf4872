#pragma once

#include <string>
#include <string_view>

namespace vek {

// The expected answer as the learner has to type it: without its notes in
// parentheses, which need not be typed (an answer that is all note is typed
// whole).
std::string whatToType(std::string_view expected);

// The letter the matcher takes a byte for: an accented capital is its plain
// one, every other byte itself.
char matchedLetter(char byte);

// The keys that give an expected answer, each accented letter as its letter and
// marker.
struct SpelledAnswer {
    std::string keys;
    // Letters no code gives (a diaeresis, say), each once in the order met:
    // they stand in the keys as they are, for a keyboard that has them. An
    // accented capital is spelled as its plain one, which the matcher takes.
    std::string typedAsIs;
    // Whether typing the keys is a right answer. Not for an empty line, one
    // with blanks at its ends, one holding a control byte, or one where a plain
    // letter and a marker stand side by side (typing them gives the accent).
    bool reachable = true;
};

SpelledAnswer spellInKeys(std::string_view expected);

}  // namespace vek
