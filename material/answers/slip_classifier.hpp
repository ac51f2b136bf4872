#pragma once

#include "material/answers/code_speller.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

// The language the expected answer is in: French when the English is asked,
// English when the French is.
enum class AnswerLanguage { French, English };

// What kind of slip a wrong answer is, tried in this order; the first that fits
// wins.
enum class SlipKind {
    CannotMatch,  // no typing matches the expected line
    NothingTyped,
    OtherNote,  // right but for a note that contradicts the answer's
    LetterCase,
    Accents,
    Article,
    Infinitive,  // English verbs: the to before them
    OneLetter,
    DoubledWord,
    OneWord,  // a word left out, or one too many
    WordOrder,
    QuestionTypedBack,
    Other,
};

enum class SlipDetail {
    None,
    EmptyLine,         // CannotMatch
    BlanksAtEnds,      // CannotMatch
    UntypableLetters,  // CannotMatch: a control byte, or a plain letter before a marker
    MarkerMissing,     // Accents
    OtherMarker,       // Accents: another accent, or one where the letter has none
    CodeBackwards,     // Accents: the marker typed before its letter
    NoSuchCode,        // Accents: a marker that is no code for its letter (c, for ç)
    ArticleMissing,
    OtherArticle,
    ArticleExtra,  // an article where the answer has none
    ToMissing,     // Infinitive
    ToExtra,       // Infinitive: to where the answer has none
    LetterMissing,
    LetterExtra,
    LetterWrong,
    LettersSwapped,
    KeysSwapped,  // OneLetter: two keys swapped where one is a code's marker (le'au)
    KeyMissing,   // OneLetter: a letter left out before a marker (butche's for butcher's)
    WordMissing,  // OneWord
    WordExtra,    // OneWord
};

// One accented letter typed otherwise.
struct AccentDifference {
    SlipDetail detail = SlipDetail::MarkerMissing;
    std::size_t position = 0;  // of the letter in the answer to type, from 1
    char expected = 0;         // the accented letter wanted
    std::string typed;         // the letter or keys typed in its place
};

struct Slip {
    SlipKind kind = SlipKind::Other;
    SlipDetail detail = SlipDetail::None;
    // The first letter concerned, counted from 1 in the answer to type (for an
    // extra letter or a doubled word, in the typed answer).
    std::size_t position = 0;
    std::string expectedPart;  // the letter, article, word or note that is wanted
    std::string typedPart;     // the letter, code, article or note typed in its place
    // Accents: every accented letter typed otherwise, in the order of the answer.
    std::vector<AccentDifference> accents;
    // Accents: capitals differ too.
    bool capitals = false;
    // LetterCase and Accents: codes typed after capitals, which take none (Caps Lock).
    bool codesAfterCapitals = false;
    std::string answer;       // the answer to type
    std::string typedAnswer;  // the typed line as it was compared
    SpelledAnswer spelled;    // the expected answer in keys
};

// A wrong answer: the line as typed, the item's expected answer and its
// question.
struct WrongAnswer {
    std::string_view typed;
    std::string_view expected;
    std::string_view question;
    AnswerLanguage language = AnswerLanguage::French;
};

Slip classifySlip(const WrongAnswer& answer);

// What the echo of a wrong answer marks: the bytes of the normalised answer
// that are not part of the expected one (those outside a longest run of
// letters the two share in order), and the places where letters of the
// expected answer are missing, each before the byte of that index (the size
// for the end). A letter typed in place of another is marked, not its gap.
struct EchoMarks {
    std::vector<bool> differs;
    std::vector<bool> missingBefore;
};

EchoMarks echoMarks(std::string_view normalised, std::string_view expected);

std::vector<bool> differingLetters(std::string_view normalised, std::string_view expected);

// The word of a text a position (from 1) falls in, blanks parting words, and
// the letter's place within it (from 1). A blank belongs to no word.
struct WordPlace {
    std::string_view word;
    std::size_t letter = 0;
};

WordPlace wordAt(std::string_view text, std::size_t position);

}  // namespace vek
