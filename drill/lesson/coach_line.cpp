/*
 * Builds the one line of help for a wrong answer from a Slip that is already classified. leadsOf
 * and accentsLead put the slip into words by filling templates, and coachLine joins those words to
 * the keys to be typed, taking the fullest wording that fits the width. Answers that no typing can
 * match are dealt with first, since for them there are no keys to advise. Much is passed as views
 * into the Slip, which therefore has to outlive the call; the result is a string of its own.
 */
#include "drill/lesson/coach_line.hpp"

#include "material/answers/letters.hpp"
#include "material/answers/slip_classifier.hpp"

#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace vek {

namespace {

// What each kind of slip says before the keys. {e} is what is wanted, {t} what
// was typed, {w} the word concerned, {k} the keys of a code, {g} a gender.
constexpr std::string_view emptyLine = "This item has no answer: nothing typed is ever right.";
constexpr std::string_view blanksAtEnds =
    "This answer has blanks at its ends: nothing typed is ever right.";
constexpr std::string_view untypable = "No typing matches this answer: ";
constexpr std::string_view untypableBecause = "No typing matches this answer ({e} gives {t}): ";
constexpr std::string_view nothingTyped = "Nothing typed. ";
constexpr std::string_view otherNote = "The note is {e}, not {t}. ";
constexpr std::string_view letterCase = "Right but for capitals. ";
constexpr std::string_view capsCodes =
    "Right but for capitals: codes take small letters (Caps Lock?). ";
constexpr std::string_view capsCodesShort = "Caps Lock? Codes take small letters. ";
constexpr std::string_view accentsInWord = "Accents differ in {w}: ";
constexpr std::string_view accentsInWords = "Accents differ: ";
constexpr std::string_view inWord = "{w}: ";
// The accent pieces from here to accentWrongKeys have no full stop, because accentsLead strings
// several together and closes them with accentEnd.
constexpr std::string_view accentMissing = "{e}";
constexpr std::string_view accentMissingCode = "{e} is {k}";
constexpr std::string_view accentOther = "{e}, not {t}";
constexpr std::string_view accentOtherCode = "{e} is {k}, not {t}";
constexpr std::string_view accentWrongKeys = "{e} is typed {k}, not {t}";
constexpr std::string_view accentEnd = ". ";
constexpr std::string_view repeated = " ({n} times)";
constexpr std::string_view twice = " (twice)";
constexpr std::string_view capitalsToo = "Capitals differ too. ";
constexpr std::string_view codesInCapitals = "Codes take small letters (Caps Lock?). ";
constexpr std::string_view articleMissing = "The article {e} is missing: {w} is {g}. ";
constexpr std::string_view articleMissingPlain = "The article {e} is missing. ";
constexpr std::string_view otherArticle = "The article is {e}, not {t}: {w} is {g}. ";
constexpr std::string_view otherArticlePlain = "The article is {e}, not {t}. ";
constexpr std::string_view articleExtra = "No article here. ";
constexpr std::string_view toMissing = "The infinitive's to is missing. ";
constexpr std::string_view toExtra = "No infinitive here: leave out to. ";
constexpr std::string_view letterMissing = "One letter missing in {w}: {e}. ";
// Here {w} and {t} are the words left and right of the blank; blankExtra uses {w} and {e} in the
// same way.
constexpr std::string_view blankMissing = "A blank is missing between {w} and {t}. ";
constexpr std::string_view letterExtra = "One letter too many in {w}: {t}. ";
constexpr std::string_view blankExtra = "One blank too many between {w} and {e}. ";
constexpr std::string_view letterWrong = "One letter wrong in {w}: {e}, not {t}. ";
constexpr std::string_view letterWrongPlain = "One letter wrong: {e}, not {t}. ";
constexpr std::string_view lettersSwapped = "Two letters swapped in {w}: {e}, not {t}. ";
constexpr std::string_view blankBefore = "Swapped: the blank goes before {e}. ";
constexpr std::string_view blankAfter = "Swapped: the blank goes after {e}. ";
constexpr std::string_view keysSwapped = "Two keys swapped: {e}, not {t}. ";
constexpr std::string_view doubledWord = "The word {e} is typed twice. ";
constexpr std::string_view wordMissing = "The word {e} is missing. ";
constexpr std::string_view wordExtra = "One word too many: {t}. ";
constexpr std::string_view wordOrder = "The right words in another order. ";
constexpr std::string_view questionTypedBack = "That is the question itself. ";
constexpr std::string_view type = "Type  ";
constexpr std::string_view asIs = "  ({e} as it is)";
constexpr std::string_view aBlank = "a blank";
constexpr std::string_view masculine = "masculine";
constexpr std::string_view feminine = "feminine";
constexpr std::string_view cut = "...";

// The markers' names: ' and ` look alike on many screens.
constexpr std::string_view acute = "acute";
constexpr std::string_view grave = "grave";
constexpr std::string_view circumflex = "circumflex";
constexpr std::string_view cedilla = "cedilla";

constexpr char blank = ' ';

using Fields = std::initializer_list<std::pair<char, std::string_view>>;

// Replaces a letter in braces by the value of that name: "{w}: " with w as plaît gives "plaît: ".
// A name without a field vanishes, which lets callers pass more or fewer fields than a template
// uses. Values are not scanned again, so braces in an answer stay as they are.
std::string filledIn(std::string_view text, Fields fields)
{
    std::string line;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A brace counts as a field only if two more characters follow it and the second is the
        // closing brace; otherwise it is copied as text.
        if (text[at] == '{' && at + 2 < text.size() && text[at + 2] == '}') {
            for (const auto& [name, value] : fields)
                if (name == text[at + 1]) line += value;
            // Skips the letter and the closing brace as far as the loop's own step allows: two
            // here, one there.
            at += 2;
        } else {
            line += text[at];
        }
    }
    return line;
}

// A lone blank could not be seen in the line, so it is put into words.
std::string shown(std::string_view part)
{
    return part == " " ? std::string(aBlank) : std::string(part);
}

std::string_view markerName(char marker)
{
    switch (marker) {
    case '\'':
        return acute;
    case '`':
        return grave;
    case '^':
        return circumflex;
    default:
        return cedilla;
    }
}

// The words on either side of the blank (or blanks) at an index.
std::pair<std::string_view, std::string_view> wordsAround(std::string_view text, std::size_t index)
{
    // The index counts from 0, while wordAt takes positions from 1. After this walk, before is
    // thus the position of the left word's last letter. For "le  chat" and index 2 it stays 2, the
    // e, while after becomes 4 and position 5 is the c.
    std::size_t before = index;
    while (before > 0 && text[before - 1] == blank)
        --before;
    std::size_t after = index;
    while (after < text.size() && text[after] == blank)
        ++after;
    // With nothing but blanks on the left there is no position to look up, and the left word is
    // empty.
    return {before > 0 ? wordAt(text, before).word : std::string_view(),
            wordAt(text, after + 1).word};
}

// Capitals make no difference. Articles that do not show a gender, such as les or l', give an
// empty view, and articleLeads then leaves the gender out.
std::string_view genderOf(std::string_view article)
{
    std::string small;
    for (const char byte : article)
        small += smallLetter(byte);
    if (small == "le" || small == "un") return masculine;
    if (small == "la" || small == "une") return feminine;
    return {};
}

// One accented letter typed otherwise; a code's marker is named the first time
// the line shows it.
std::string accentFacet(const AccentDifference& difference, bool withCodes,
                        std::string& namedMarkers)
{
    // A null result means the letter has no code; the facet then names the letters alone, whatever
    // the other settings are.
    const AccentCode* code = codeOf(difference.expected);
    std::string keys;
    if (code != nullptr) {
        keys = {code->letter, code->marker};
        // The caller's string collects the markers already named: for letter e and marker ' the
        // keys read "e' (acute)" the first time and "e'" in later facets.
        if (withCodes && namedMarkers.find(code->marker) == std::string::npos) {
            keys += " (" + std::string(markerName(code->marker)) + ")";
            namedMarkers += code->marker;
        }
    }
    const std::string wanted(1, difference.expected);
    // With these two details the slip lies in the code itself, so the keys are shown even when the
    // caller wants the codes left out to save room.
    const bool codeNeeded = difference.detail == SlipDetail::NoSuchCode ||
                            difference.detail == SlipDetail::CodeBackwards;
    const bool sayCode = code != nullptr && (withCodes || codeNeeded);
    // With a missing marker the wanted letter says enough, so the typed part is left out.
    if (difference.detail == SlipDetail::MarkerMissing)
        return filledIn(sayCode ? accentMissingCode : accentMissing, {{'e', wanted}, {'k', keys}});
    return filledIn(codeNeeded && code != nullptr ? accentWrongKeys
                    : sayCode                     ? accentOtherCode
                                                  : accentOther,
                    {{'e', wanted}, {'k', keys}, {'t', difference.typed}});
}

// Every accent that differs, by word: "in plaît: î", or "à; côté: ô, é".
std::string accentsLead(const Slip& slip, bool withCodes, bool withWords)
{
    std::string namedMarkers;
    std::vector<std::pair<WordPlace, std::string>> facets;
    // All facets are made first, in order, because the wording of the lead depends on whether the
    // first and the last lie in the same word.
    for (const AccentDifference& difference : slip.accents)
        facets.emplace_back(wordAt(slip.answer, difference.position),
                            accentFacet(difference, withCodes, namedMarkers));
    // There has to be at least one accent difference, as front is called without a test.
    const std::string_view firstWord = facets.front().first.word;
    // Words are compared by where they start in the answer, not by their letters, so the same word
    // occurring twice counts as two. A word of one letter, such as à, is not named since the facet
    // already shows it.
    const bool oneWord =
        withWords && firstWord.size() > 1 && firstWord.data() == facets.back().first.word.data();
    std::string lead = oneWord ? filledIn(accentsInWord, {{'w', facets.front().first.word}})
                               : std::string(accentsInWords);
    const char* lastWord = nullptr;
    for (std::size_t at = 0; at < facets.size();) {
        const auto& [place, facet] = facets[at];
        const bool newWord = place.word.data() != lastWord;
        // A null lastWord marks the first facet, which takes no separator. After that a semicolon
        // parts two words and a comma two facets of one word; with the words left out there are
        // commas throughout.
        if (lastWord != nullptr) lead += newWord && withWords ? "; " : ", ";
        if (newWord && withWords && !oneWord && place.word.size() > 1)
            lead += filledIn(inWord, {{'w', place.word}});
        lead += facet;
        lastWord = place.word.data();
        // The same slip again in the same word is counted, not repeated.
        const AccentDifference& first = slip.accents[at];
        // Compares the differences and not the finished texts: of two equal slips the first may
        // carry the marker's name and the second not.
        const auto same = [&](const AccentDifference& other) {
            return other.detail == first.detail && other.expected == first.expected &&
                   other.typed == first.typed;
        };
        std::size_t times = 1;
        // Counts a run of neighbouring equal slips within one word; a different slip between them
        // ends the run. If été is typed without both accents, the facet for é is written once and
        // followed by "(twice)".
        while (at + times < facets.size() && same(slip.accents[at + times]) &&
               facets[at + times].first.word.data() == lastWord)
            ++times;
        if (times == 2) lead += twice;
        if (times > 2) lead += filledIn(repeated, {{'n', std::to_string(times)}});
        at += times;
    }
    lead += accentEnd;
    // One remark on capitals is enough, and the one about the codes goes first as it says more.
    if (slip.codesAfterCapitals)
        lead += codesInCapitals;
    else if (slip.capitals)
        lead += capitalsToo;
    return lead;
}

// Gives the wording with the noun and its gender first, if the article shows a gender, and then
// the plain one for narrower widths.
std::vector<std::string> articleLeads(const Slip& slip)
{
    const std::string_view article = slip.expectedPart;
    const std::string_view gender = genderOf(article);
    // The noun after the article, l' included.
    const std::size_t skip = article.size() + (article.ends_with('\'') ? 0 : 1);
    const std::string_view noun =
        skip < slip.answer.size() ? std::string_view(slip.answer).substr(skip) : std::string_view();
    // This list holds views and its array lives as long as fields does, so it may be handed to
    // filledIn but not kept or returned.
    const Fields fields = {{'e', article}, {'t', slip.typedPart}, {'w', noun}, {'g', gender}};
    const bool missing = slip.detail == SlipDetail::ArticleMissing;
    std::vector<std::string> leads;
    if (!gender.empty()) leads.push_back(filledIn(missing ? articleMissing : otherArticle, fields));
    leads.push_back(filledIn(missing ? articleMissingPlain : otherArticlePlain, fields));
    return leads;
}

std::string oneLetterLead(const Slip& slip)
{
    // The slip's position counts from 1, whereas wordsAround wants an index from 0.
    const std::size_t index = slip.position - 1;
    const std::string expected = shown(slip.expectedPart);
    const std::string typed = shown(slip.typedPart);
    switch (slip.detail) {
    case SlipDetail::LetterMissing: {
        if (slip.expectedPart == " ") {
            // The missing blank exists in the expected answer, so the words beside it are looked
            // up there.
            const auto [before, after] = wordsAround(slip.answer, index);
            return filledIn(blankMissing, {{'w', before}, {'t', after}});
        }
        return filledIn(letterMissing,
                        {{'w', wordAt(slip.answer, slip.position).word}, {'e', expected}});
    }
    case SlipDetail::LetterExtra: {
        if (slip.typedPart == " ") {
            // An extra blank or letter exists only in what was typed, so this case searches
            // typedAnswer.
            const auto [before, after] = wordsAround(slip.typedAnswer, index);
            return filledIn(blankExtra, {{'w', before}, {'e', after}});
        }
        return filledIn(letterExtra,
                        {{'w', wordAt(slip.typedAnswer, slip.position).word}, {'t', typed}});
    }
    case SlipDetail::LetterWrong: {
        const std::string_view word = wordAt(slip.answer, slip.position).word;
        // Without a word to name at this position, the plain wording avoids a gap in the sentence.
        return filledIn(word.empty() ? letterWrongPlain : letterWrong,
                        {{'w', word}, {'e', expected}, {'t', typed}});
    }
    case SlipDetail::KeyMissing:
        // Here the position refers to the spelled keys and not to the answer, as the keys of a
        // code make the two differ.
        return filledIn(letterMissing,
                        {{'w', wordAt(slip.spelled.keys, slip.position).word}, {'e', expected}});
    case SlipDetail::KeysSwapped:
        return filledIn(keysSwapped, {{'e', slip.expectedPart}, {'t', slip.typedPart}});
    default: {
        const std::string_view pair = slip.expectedPart;
        // A swap with a blank is hard to read as a pair, so the blank's place is described. If "le
        // chat" is typed "l echat", the expected pair is e and a blank, and the line says that the
        // blank goes after e.
        if (pair.size() == 2 && pair[0] == blank)
            return filledIn(blankBefore, {{'e', pair.substr(1)}});
        if (pair.size() == 2 && pair[1] == blank)
            return filledIn(blankAfter, {{'e', pair.substr(0, 1)}});
        return filledIn(lettersSwapped, {{'w', wordAt(slip.answer, slip.position).word},
                                         {'e', slip.expectedPart},
                                         {'t', slip.typedPart}});
    }
    }
}

// The words before the keys, the fullest first.
std::vector<std::string> leadsOf(const Slip& slip)
{
    // An empty result is allowed: coachLine then shows the keys without any words before them.
    switch (slip.kind) {
    case SlipKind::NothingTyped:
        return {std::string(nothingTyped)};
    case SlipKind::OtherNote:
        return {filledIn(otherNote, {{'e', slip.expectedPart}, {'t', slip.typedPart}})};
    case SlipKind::LetterCase:
        // The second text is the shorter one, for when the first does not fit beside the keys.
        if (slip.codesAfterCapitals) return {std::string(capsCodes), std::string(capsCodesShort)};
        return {std::string(letterCase)};
    case SlipKind::Accents:
        return {};  // made one at a time by the line, being many
    case SlipKind::Article:
        if (slip.detail == SlipDetail::ArticleExtra) return {std::string(articleExtra)};
        return articleLeads(slip);
    case SlipKind::Infinitive:
        return {std::string(slip.detail == SlipDetail::ToMissing ? toMissing : toExtra)};
    case SlipKind::OneLetter:
        return {oneLetterLead(slip)};
    case SlipKind::DoubledWord:
        return {filledIn(doubledWord, {{'e', slip.expectedPart}})};
    case SlipKind::OneWord:
        return {filledIn(slip.detail == SlipDetail::WordMissing ? wordMissing : wordExtra,
                         {{'e', slip.expectedPart}, {'t', slip.typedPart}})};
    case SlipKind::WordOrder:
        return {std::string(wordOrder)};
    case SlipKind::QuestionTypedBack:
        return {std::string(questionTypedBack)};
    default:
        return {};
    }
}

// The result is at most width characters long. A text of 12 characters cut to 10 keeps 7 and gets
// the dots. At a width of 3 or less there is no room for dots besides text, and the early return
// also keeps the subtraction below from wrapping around.
std::string cutTo(std::string_view text, std::size_t width)
{
    if (text.size() <= width) return std::string(text);
    if (width <= cut.size()) return std::string(text.substr(0, width));
    return std::string(text.substr(0, width - cut.size())) + std::string(cut);
}

}  // namespace

// Whichever way it is built, the line has at most width characters; each return either tests the
// length or goes through cutTo.
std::string coachLine(const Slip& slip, std::size_t width)
{
    // These two details are tested before the kind, so that their own explanation comes ahead of
    // the general one for answers that cannot match.
    if (slip.detail == SlipDetail::EmptyLine) return cutTo(emptyLine, width);
    if (slip.detail == SlipDetail::BlanksAtEnds) return cutTo(blanksAtEnds, width);
    if (slip.kind == SlipKind::CannotMatch) {
        // Whatever its length, the line says that no typing will do.
        const std::string lead =
            slip.expectedPart.empty()
                ? std::string(untypable)
                : filledIn(untypableBecause, {{'e', slip.expectedPart}, {'t', slip.typedPart}});
        // The longer lead is tried first. The test leaves at least 4 characters for the keys, so a
        // cut shows one character before the dots, and the width minus the lead cannot wrap
        // around.
        for (const std::string& each : {lead, std::string(untypable)})
            if (each.size() + cut.size() < width)
                return each + cutTo(slip.spelled.keys, width - each.size());
        // Without room for the keys even the plain lead is cut to the width.
        return cutTo(untypable, width);
    }
    const std::string keys = std::string(type) + slip.spelled.keys;
    // The note appears only if the spelling holds something to be typed as it is; otherwise it
    // stays empty and both lines tried by fits are the same.
    const std::string note = slip.spelled.typedAsIs.empty()
                                 ? std::string()
                                 : filledIn(asIs, {{'e', slip.spelled.typedAsIs}});
    // Tries a lead with the note and then without it. With a lead of 30, keys of 40 and a note of
    // 18 characters, a width of 79 refuses 88 and takes 70. No value tells the caller to try
    // shorter words.
    const auto fits = [&](const std::string& lead) -> std::optional<std::string> {
        for (std::string line : {lead + keys + note, lead + keys})
            if (line.size() <= width) return line;
        return std::nullopt;
    };
    // The keys matter most: the note goes first, then the fuller words; of an
    // accent, the name of its code outlasts the word it is in.
    if (slip.kind == SlipKind::Accents) {
        // Four attempts from full to bare: codes and words, codes alone, words alone, neither.
        // Each lead is built only when the one before it was too long.
        for (const auto& [withCodes, withWords] : {std::pair{true, true}, std::pair{true, false},
                                                   std::pair{false, true}, std::pair{false, false}})
            if (auto line = fits(accentsLead(slip, withCodes, withWords))) return *line;
    }
    // For accents leadsOf gives nothing, so a slip whose four leads were all too long goes
    // straight on to the bare keys.
    for (const std::string& lead : leadsOf(slip))
        if (auto line = fits(lead)) return *line;
    for (const std::string& line : {keys + note, keys})
        if (line.size() <= width) return line;
    // Reached when the keys alone are wider than the line; their beginning is still shown.
    return cutTo(keys, width);
}

}  // namespace vek
