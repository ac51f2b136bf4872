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
    LetterCase,
    Accents,
    Article,
    OneLetter,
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
    ArticleMissing,
    OtherArticle,
    ArticleExtra,  // an article where the answer has none
    LetterMissing,
    LetterExtra,
    LetterWrong,
    LettersSwapped,
};

struct Slip {
    SlipKind kind = SlipKind::Other;
    SlipDetail detail = SlipDetail::None;
    // The first letter concerned, counted from 1 in the answer to type (for an
    // extra letter, in the typed answer).
    std::size_t position = 0;
    std::string expectedPart;  // the letter or article that is wanted
    std::string typedPart;     // the letter, code or article typed in its place
    SpelledAnswer spelled;     // the expected answer in keys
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

// Which bytes of the normalised answer are not part of the expected one: those
// outside a longest run of letters the two share in order.
std::vector<bool> differingLetters(std::string_view normalised, std::string_view expected);

}  // namespace vek
