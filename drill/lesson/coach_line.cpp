#include "drill/lesson/coach_line.hpp"

#include "material/answers/slip_classifier.hpp"

#include <string_view>

namespace vek {

namespace {

// What each kind of slip says before the keys; {n} is a letter's place, {e}
// what is wanted there, {t} what was typed.
constexpr std::string_view emptyLine = "This item has no answer: nothing typed is ever right.";
constexpr std::string_view blanksAtEnds =
    "This answer has blanks at its ends: nothing typed is ever right.";
constexpr std::string_view untypable = "No typing gives this answer exactly: ";
constexpr std::string_view nothingTyped = "Nothing typed. ";
constexpr std::string_view letterCase = "Right but for capitals. ";
constexpr std::string_view markerMissing = "Accents differ: letter {n} is {e}. ";
constexpr std::string_view otherMarker = "Accents differ: letter {n} is {e}, not {t}. ";
constexpr std::string_view codeBackwards = "Accents differ: {t} backwards for {e}. ";
constexpr std::string_view articleMissing = "The article {e} is missing. ";
constexpr std::string_view otherArticle = "The article is {e}, not {t}. ";
constexpr std::string_view articleExtra = "No article here. ";
constexpr std::string_view letterMissing = "One letter missing: letter {n} is {e}. ";
constexpr std::string_view letterExtra = "One letter too many: {t} at {n}. ";
constexpr std::string_view letterWrong = "One letter wrong: letter {n} is {e}, not {t}. ";
constexpr std::string_view lettersSwapped = "Two letters swapped: {e}, not {t}. ";
constexpr std::string_view wordOrder = "The right words in another order. ";
constexpr std::string_view questionTypedBack = "That is the question itself. ";
constexpr std::string_view otherwise = "";
constexpr std::string_view type = "Type  ";
constexpr std::string_view asIs = "  ({e} as it is)";
constexpr std::string_view aBlank = "a blank";
constexpr std::string_view cut = "...";

std::string_view leadOf(const Slip& slip)
{
    switch (slip.detail) {
    case SlipDetail::EmptyLine:
        return emptyLine;
    case SlipDetail::BlanksAtEnds:
        return blanksAtEnds;
    case SlipDetail::UntypableLetters:
        return untypable;
    case SlipDetail::MarkerMissing:
        return markerMissing;
    case SlipDetail::OtherMarker:
        return otherMarker;
    case SlipDetail::CodeBackwards:
        return codeBackwards;
    case SlipDetail::ArticleMissing:
        return articleMissing;
    case SlipDetail::OtherArticle:
        return otherArticle;
    case SlipDetail::ArticleExtra:
        return articleExtra;
    case SlipDetail::LetterMissing:
        return letterMissing;
    case SlipDetail::LetterExtra:
        return letterExtra;
    case SlipDetail::LetterWrong:
        return letterWrong;
    case SlipDetail::LettersSwapped:
        return lettersSwapped;
    case SlipDetail::None:
        break;
    }
    switch (slip.kind) {
    case SlipKind::NothingTyped:
        return nothingTyped;
    case SlipKind::LetterCase:
        return letterCase;
    case SlipKind::WordOrder:
        return wordOrder;
    case SlipKind::QuestionTypedBack:
        return questionTypedBack;
    default:
        return otherwise;
    }
}

std::string shown(std::string_view part)
{
    return part == " " ? std::string(aBlank) : std::string(part);
}

std::string filledIn(std::string_view text, const Slip& slip)
{
    std::string line;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '{' && at + 2 < text.size() && text[at + 2] == '}') {
            const char field = text[at + 1];
            line += field == 'n'   ? std::to_string(slip.position)
                    : field == 'e' ? shown(slip.expectedPart)
                                   : shown(slip.typedPart);
            at += 2;
        } else {
            line += text[at];
        }
    }
    return line;
}

}  // namespace

std::string coachLine(const Slip& slip, std::size_t width)
{
    const std::string lead = filledIn(leadOf(slip), slip);
    if (slip.kind == SlipKind::CannotMatch && slip.detail != SlipDetail::UntypableLetters)
        return lead.substr(0, width);
    const std::string keys = slip.kind == SlipKind::CannotMatch
                                 ? slip.spelled.keys
                                 : std::string(type) + slip.spelled.keys;
    Slip letters;
    letters.expectedPart = slip.spelled.typedAsIs;
    const std::string note =
        slip.spelled.typedAsIs.empty() ? std::string() : filledIn(asIs, letters);
    // The keys matter most: the note goes first, then the words before them.
    for (const std::string& line : {lead + keys + note, lead + keys, keys})
        if (line.size() <= width) return line;
    return keys.substr(0, width - cut.size()) + std::string(cut);
}

}  // namespace vek
