/*
 * Works out why an answer counted as wrong differs from the expected one, and which of its letters
 * to mark. classifySlip brings both lines into the form the matcher compares, then asks one test
 * after another; the first that fits gives the slip, so a narrow test has to stand before a
 * broader one that would fit as well. The tests keep no state between calls and only read the two
 * lines. echoMarks goes its own way: it aligns the two lines letter by letter and marks what does
 * not pair up.
 */
#include "material/answers/slip_classifier.hpp"

#include "console/ascii.hpp"
#include "material/answers/answer_matching.hpp"
#include "material/answers/letters.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace vek {

namespace {

constexpr char blank = ' ';

// Goes byte by byte through the code page table, so accented capitals are lowered too and the
// length stays: a place found in the lowered text holds in the original.
std::string lowered(std::string_view text)
{
    std::string low(text);
    std::transform(low.begin(), low.end(), low.begin(), smallLetter);
    return low;
}

// Without its accents, for a question typed back from a keyboard without them.
std::string unaccented(std::string_view text)
{
    std::string plain(text);
    for (char& byte : plain)
        if (const char base = baseLetter(byte); base != '\0') byte = base;
    return plain;
}

// These are the markers accentCodes uses. A code with a new marker has to be entered here too, or
// accentSlip will not see it typed before its letter.
bool isMarker(char byte)
{
    return byte == '\'' || byte == '`' || byte == '^' || byte == '&';
}

// Keys a learner reaches for after a letter to accent it: the four markers and
// the look-alikes of a cedilla, a diaeresis and a tilde.
bool isMarkerLike(char byte)
{
    return isMarker(byte) || byte == ',' || byte == '"' || byte == ':' || byte == '~';
}

// Places count from 1; the default 0 means that the slip has no one place.
Slip slipOf(SlipKind kind, SlipDetail detail = SlipDetail::None, std::size_t position = 0,
            std::string expectedPart = {}, std::string typedPart = {})
{
    Slip slip;
    slip.kind = kind;
    slip.detail = detail;
    slip.position = position;
    slip.expectedPart = std::move(expectedPart);
    slip.typedPart = std::move(typedPart);
    return slip;
}

// Asked only when spellInKeys finds that typing the keys cannot give a match. For a target holding
// e' as two bytes, with e at index 1, the place is 2, the expected part e' and the typed part é.
Slip unreachable(std::string_view target)
{
    if (target.empty()) return slipOf(SlipKind::CannotMatch, SlipDetail::EmptyLine);
    if (target.front() == blank || target.back() == blank)
        return slipOf(SlipKind::CannotMatch, SlipDetail::BlanksAtEnds);
    // The pair that typing always turns into an accent, when that is the cause.
    for (std::size_t at = 0; at + 1 < target.size(); ++at)
        if (const auto accented = accentedBy(target[at], target[at + 1]))
            return slipOf(SlipKind::CannotMatch, SlipDetail::UntypableLetters, at + 1,
                          {target[at], target[at + 1]}, {*accented});
    // What is left, such as a control byte, is reported without a place.
    return slipOf(SlipKind::CannotMatch, SlipDetail::UntypableLetters);
}

// Right but for accents: every difference is a letter with another accent (or
// none), a marker that is no code for its letter, or a code typed marker first.
std::optional<Slip> accentSlip(std::string_view typed, std::string_view target)
{
    Slip slip = slipOf(SlipKind::Accents);
    // i walks the typed line and j the target. They drift apart because a code gone wrong is two
    // typed bytes against one wanted letter.
    std::size_t i = 0;
    std::size_t j = 0;
    const auto differs = [&](SlipDetail detail, std::size_t at, std::string keys) {
        slip.accents.push_back({detail, at + 1, target[at], std::move(keys)});
    };
    while (i < typed.size() && j < target.size()) {
        const char got = typed[i];
        const char wanted = target[j];
        // 0 stands for past the end. accentedBy never gives 0, so it cannot pass for an accented
        // letter below.
        const char next = i + 1 < typed.size() ? typed[i + 1] : '\0';
        const char wantedNext = j + 1 < target.size() ? target[j + 1] : '\0';
        if (got == wanted) {
            ++i;
            ++j;
            continue;
        }
        // This test has to come before the one on base letters: â against a has the same base and
        // would be read as a wrong accent, and the i after it as a second slip.
        const AccentCode* gotCode = codeOf(got);
        if (gotCode != nullptr && gotCode->letter == wanted && next != '\0' &&
            accentedBy(next, gotCode->marker) == wantedNext) {
            // A code typed backwards after a letter that takes the same marker:
            // a^i for aî reads as âi.
            differs(SlipDetail::CodeBackwards, j + 1, {gotCode->marker, next});
            i += 2;
            j += 2;
        } else if (baseLetter(got) != '\0' && baseLetter(got) == baseLetter(wanted)) {
            // normaliseAnswer has already turned real codes into accents, so a marker still
            // standing here made none: for é, the keys e and comma are NoSuchCode and both are
            // passed over. If the target has that same byte next, it belongs to the text, and only
            // the accent is missing.
            if (baseLetter(got) == got && isMarkerLike(next) && next != wantedNext) {
                differs(SlipDetail::NoSuchCode, j, {got, next});
                i += 2;
            } else {
                differs(baseLetter(got) == got ? SlipDetail::MarkerMissing
                                               : SlipDetail::OtherMarker,
                        j, {got});
                ++i;
            }
            ++j;
        } else if (isMarker(got) && accentedBy(next, got) == wanted) {
            // The marker found no letter to change, as in caf'e for café: f takes none, so ' and e
            // both remain and count against the one é.
            differs(SlipDetail::CodeBackwards, j, {got, next});
            i += 2;
            ++j;
        } else {
            // More than accents is wrong, so the later tests get their turn.
            return std::nullopt;
        }
    }
    // A rest on either side is a missing or extra letter, and no difference at all means equal
    // lines; neither is an accent slip.
    if (i != typed.size() || j != target.size() || slip.accents.empty()) return std::nullopt;
    const AccentDifference& first = slip.accents.front();
    slip.detail = first.detail;
    slip.position = first.position;
    slip.expectedPart = {first.expected};
    slip.typedPart = first.typed;
    return slip;
}

// Both parts are views into the text that was split, which has to outlive them. The blank between
// them is in neither.
struct ArticleSplit {
    std::string_view article;  // as it stands in the text
    std::string_view rest;
};

std::optional<ArticleSplit> splitArticle(std::string_view text, AnswerLanguage language)
{
    static constexpr std::array<std::string_view, 6> french = {"le", "la",  "les",
                                                               "un", "une", "des"};
    static constexpr std::array<std::string_view, 3> english = {"the", "a", "an"};
    const auto tryWords = [&](const auto& words) -> std::optional<ArticleSplit> {
        for (const std::string_view word : words) {
            // The blank asked for after the word keeps le from fitting les, and the length test
            // makes sure that something follows the article.
            if (text.size() > word.size() + 1 && text[word.size()] == blank &&
                lowered(text.substr(0, word.size())) == word)
                return ArticleSplit{text.substr(0, word.size()), text.substr(word.size() + 1)};
        }
        return std::nullopt;
    };
    if (language == AnswerLanguage::English) return tryWords(english);
    // l' joins its word without a blank, so it is split by itself: l'eau gives l' and eau. No code
    // pairs l with ', so both bytes are still there after normaliseAnswer.
    if (text.size() > 2 && smallLetter(text[0]) == 'l' && text[1] == '\'')
        return ArticleSplit{text.substr(0, 2), text.substr(2)};
    return tryWords(french);
}

// The words after the article must agree exactly; only the articles are compared without letter
// case. For le chat, chat is ArticleMissing and un chat is OtherArticle.
std::optional<Slip> articleSlip(std::string_view typed, std::string_view target,
                                AnswerLanguage language)
{
    const auto wanted = splitArticle(target, language);
    const auto got = splitArticle(typed, language);
    if (wanted && typed == wanted->rest)
        return slipOf(SlipKind::Article, SlipDetail::ArticleMissing, 1,
                      std::string(wanted->article));
    if (wanted && got && got->rest == wanted->rest &&
        lowered(got->article) != lowered(wanted->article))
        return slipOf(SlipKind::Article, SlipDetail::OtherArticle, 1, std::string(wanted->article),
                      std::string(got->article));
    // Only a target without an article can have one too many, so le le chat for le chat goes on to
    // doubledWordSlip.
    if (!wanted && got && got->rest == target)
        return slipOf(SlipKind::Article, SlipDetail::ArticleExtra, 1, {},
                      std::string(got->article));
    return std::nullopt;
}

// The to of an English infinitive, which is no article.
std::optional<Slip> infinitiveSlip(std::string_view typed, std::string_view target,
                                   AnswerLanguage language)
{
    if (language != AnswerLanguage::English) return std::nullopt;
    const auto withTo = [](std::string_view text) {
        // Something has to follow the blank, so the cut at 3 never leaves an empty verb. A word
        // such as today fails at its third byte.
        return text.size() > 3 && lowered(text.substr(0, 3)) == "to ";
    };
    if (withTo(target) && typed == target.substr(3))
        return slipOf(SlipKind::Infinitive, SlipDetail::ToMissing, 1,
                      std::string(target.substr(0, 2)));
    if (!withTo(target) && withTo(typed) && typed.substr(3) == target)
        return slipOf(SlipKind::Infinitive, SlipDetail::ToExtra, 1, {},
                      std::string(typed.substr(0, 2)));
    return std::nullopt;
}

// Skips the common start, then tries the rest as one letter missing, extra, wrong or swapped with
// its neighbour. Both lines agree before p, so p + 1 is the place in either. Of a doubled letter
// the last is named: bele for belle parts at p = 3, which gives place 4.
std::optional<Slip> oneLetterSlip(std::string_view typed, std::string_view target)
{
    std::size_t p = 0;
    while (p < typed.size() && p < target.size() && typed[p] == target[p])
        ++p;
    if (typed.size() + 1 == target.size() && typed.substr(p) == target.substr(p + 1))
        return slipOf(SlipKind::OneLetter, SlipDetail::LetterMissing, p + 1, {target[p]});
    if (typed.size() == target.size() + 1 && typed.substr(p + 1) == target.substr(p))
        return slipOf(SlipKind::OneLetter, SlipDetail::LetterExtra, p + 1, {}, {typed[p]});
    // From here on both lines have the same length and p lies inside them, which keeps the
    // indexing and the cuts at p + 1 in range.
    if (typed.size() != target.size() || p == typed.size()) return std::nullopt;
    if (typed.substr(p + 1) == target.substr(p + 1))
        return slipOf(SlipKind::OneLetter, SlipDetail::LetterWrong, p + 1, {target[p]}, {typed[p]});
    if (p + 1 < typed.size() && typed[p] == target[p + 1] && typed[p + 1] == target[p] &&
        typed.substr(p + 2) == target.substr(p + 2))
        return slipOf(SlipKind::OneLetter, SlipDetail::LettersSwapped, p + 1,
                      {target[p], target[p + 1]}, {typed[p], typed[p + 1]});
    return std::nullopt;
}

// A view into the text that was split, and the index, from 0, at which it starts there.
struct Word {
    std::string_view text;
    std::size_t start;
};

std::vector<Word> wordsOf(std::string_view text)
{
    std::vector<Word> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(blank, at);
        if (start == std::string_view::npos) break;
        // The last word has no blank after it: find gives npos, and min brings that back to the
        // end of the text.
        const std::size_t end = std::min(text.find(blank, start), text.size());
        words.push_back({text.substr(start, end - start), start});
        at = end;
    }
    return words;
}

std::vector<std::string_view> wordTexts(std::string_view text)
{
    std::vector<std::string_view> texts;
    for (const Word& word : wordsOf(text))
        texts.push_back(word.text);
    return texts;
}

// A word typed twice in a row, the answer otherwise.
std::optional<Slip> doubledWordSlip(std::string_view typed, std::string_view target)
{
    const std::vector<Word> got = wordsOf(typed);
    const std::vector<std::string_view> wanted = wordTexts(target);
    if (got.size() != wanted.size() + 1) return std::nullopt;
    for (std::size_t k = 0; k + 1 < got.size(); ++k) {
        if (got[k].text != got[k + 1].text) continue;
        bool rest = true;
        // Leaves out the word at k + 1's twin and wants the target from the rest: le le chat
        // against le chat has k = 0 and compares got[1] and got[2].
        for (std::size_t w = 0; w < wanted.size() && rest; ++w)
            rest = got[w < k ? w : w + 1].text == wanted[w];
        if (rest)
            return slipOf(SlipKind::DoubledWord, SlipDetail::None, got[k + 1].start + 1,
                          std::string(got[k].text));
    }
    return std::nullopt;
}

// The answer but for one word left out or one too many.
std::optional<Slip> oneWordSlip(std::string_view typed, std::string_view target)
{
    const std::vector<Word> got = wordsOf(typed);
    const std::vector<Word> wanted = wordsOf(target);
    // Gives the index of the one word that only the longer list has. After the common start each
    // word must agree shifted by one: je ne sais pas against je sais pas gives 1.
    const auto withoutOne = [](const std::vector<Word>& longer,
                               const std::vector<Word>& shorter) -> std::optional<std::size_t> {
        if (longer.size() != shorter.size() + 1) return std::nullopt;
        std::size_t k = 0;
        while (k < shorter.size() && longer[k].text == shorter[k].text)
            ++k;
        for (std::size_t w = k; w < shorter.size(); ++w)
            if (longer[w + 1].text != shorter[w].text) return std::nullopt;
        return k;
    };
    // A missing word is placed in the target, an extra one in the typed line, as each stands only
    // there.
    if (const auto k = withoutOne(wanted, got))
        return slipOf(SlipKind::OneWord, SlipDetail::WordMissing, wanted[*k].start + 1,
                      std::string(wanted[*k].text));
    if (const auto k = withoutOne(got, wanted))
        return slipOf(SlipKind::OneWord, SlipDetail::WordExtra, got[*k].start + 1, {},
                      std::string(got[*k].text));
    return std::nullopt;
}

bool sameWordsReordered(std::string_view typed, std::string_view target)
{
    std::vector<std::string_view> got = wordTexts(typed);
    std::vector<std::string_view> wanted = wordTexts(target);
    // Lines with the same words in the same order differ in something else, such as doubled
    // blanks, and are no matter of word order. This has to be settled before sorting hides it.
    if (got.size() < 2 || got == wanted) return false;
    std::sort(got.begin(), got.end());
    std::sort(wanted.begin(), wanted.end());
    return got == wanted;
}

bool typedBackQuestion(std::string_view typed, std::string_view question)
{
    // Lowered first, because baseLetter gives 0 for capitals: É has to become é before it can
    // become e.
    const std::string low = unaccented(lowered(typed));
    // The question counts as typed back with or without its notes. An empty form is passed over,
    // since the typed line can be empty too once its notes are out.
    for (const std::string& form :
         {normaliseAnswer(whatToType(question)), normaliseAnswer(question)})
        if (!form.empty() && unaccented(lowered(form)) == low) return true;
    return false;
}

std::string_view trimmedBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(blank);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blank) - first + 1);
}

std::string matchedLetters(std::string_view text)
{
    std::string letters(text);
    std::transform(letters.begin(), letters.end(), letters.begin(), matchedLetter);
    return letters;
}

}  // namespace

Slip classifySlip(const WrongAnswer& answer)
{
    SpelledAnswer spelled = spellInKeys(answer.expected);
    // Compared as the matcher compares: notes left out, accented capitals plain.
    const std::string bare = whatToType(answer.expected);
    const bool notesLeftOut = bare != answer.expected;
    // The typed line loses its notes only when the expected answer has some that were left out;
    // otherwise parentheses the learner adds stay and count as a difference.
    const auto compared = [&](std::string_view normalised) {
        return matchedLetters(notesLeftOut ? withoutNotes(normalised) : normalised);
    };
    const std::string normalised = normaliseAnswer(answer.typed);
    const std::string target = matchedLetters(bare);
    const std::string typed = compared(normalised);
    // The keys as typed, before codes became accents, to be held against spelled.keys further
    // down.
    const std::string typedKeys(trimmedBlanks(answer.typed));
    // The line read with Caps Lock off: codes typed after capitals, which take
    // none, become accents.
    std::string asciiSmall(answer.typed);
    std::transform(asciiSmall.begin(), asciiSmall.end(), asciiSmall.begin(), lowerAscii);
    const std::string typedSmall = lowered(compared(normaliseAnswer(asciiSmall)));
    // CAFE' keeps its marker because E takes none, while cafe' reads as café. When the two
    // readings differ, codes were typed after capitals.
    const bool codesAfterCapitals = typedSmall != lowered(typed);

    Slip slip = [&] {
        if (!spelled.reachable) return unreachable(bare);
        if (normalised.empty()) return slipOf(SlipKind::NothingTyped);
        if (notesLeftOut && typed == target) {
            const std::vector<std::string> typedNotes = notesOf(normalised);
            // Each note is tested by itself so that the slip can name the one that contradicts.
            // The front of the expected notes exists, because bare differs from the expected
            // answer only when that holds a note.
            for (const std::string& note : typedNotes)
                if (contradictingNote(note, answer.expected))
                    return slipOf(SlipKind::OtherNote, SlipDetail::None, 0,
                                  notesOf(answer.expected).front(), note);
        }
        // An accented capital typed for its small letter is a capital all the same.
        if (lowered(typed) == lowered(target) || lowered(normalised) == lowered(bare))
            return slipOf(SlipKind::LetterCase);
        if (codesAfterCapitals && typedSmall == lowered(target)) {
            Slip capitals = slipOf(SlipKind::LetterCase);
            capitals.codesAfterCapitals = true;
            return capitals;
        }
        // A swap of an accented letter with its neighbour is no accent slip,
        // unless a code was typed backwards.
        const auto accents = accentSlip(typed, target);
        // e'e for eé reads as ée, which fits a swap of letters as well as a backwards code, and is
        // reported as the code. feé for fée has no backwards code and is reported as a swap.
        const bool backwards =
            accents && std::any_of(accents->accents.begin(), accents->accents.end(),
                                   [](const AccentDifference& each) {
                                       return each.detail == SlipDetail::CodeBackwards;
                                   });
        if (auto letter = oneLetterSlip(typed, target);
            !backwards && letter && letter->detail == SlipDetail::LettersSwapped)
            return *letter;
        if (accents) return *accents;
        // The first try fails on a capital that differs, as capitals have no base letter. With
        // both lines lowered, CAFE for café becomes a missing marker, with the capitals noted
        // beside it.
        if (auto withCapitals =
                accentSlip(codesAfterCapitals ? typedSmall : lowered(typed), lowered(target))) {
            withCapitals->capitals = true;
            withCapitals->codesAfterCapitals = codesAfterCapitals;
            return *withCapitals;
        }
        // This and the infinitive come before the letter and word tests, which would fit too: a
        // apple for an apple is one letter short, chat for le chat one word short.
        if (auto article = articleSlip(typed, target, answer.language)) return *article;
        if (auto to = infinitiveSlip(typed, target, answer.language)) return *to;
        if (auto letter = oneLetterSlip(typed, target)) return *letter;
        // Asked before oneWordSlip, which would call the second le in le le chat merely an extra
        // word.
        if (auto doubled = doubledWordSlip(typed, target)) return *doubled;
        if (auto word = oneWordSlip(typed, target)) return *word;
        // Two keys swapped where one was a marker: le'au reads as l\x82au.
        // Or one left out before a marker: butche's reads as butch\x82s.
        if (auto keys = oneLetterSlip(typedKeys, spelled.keys)) {
            // The place now counts in the keys, where an accented letter takes two, and not in the
            // letters of the answer.
            if (keys->detail == SlipDetail::LettersSwapped) {
                keys->detail = SlipDetail::KeysSwapped;
                return *keys;
            }
            if (keys->detail == SlipDetail::LetterMissing) {
                keys->detail = SlipDetail::KeyMissing;
                return *keys;
            }
        }
        if (sameWordsReordered(typed, target)) return slipOf(SlipKind::WordOrder);
        if (typedBackQuestion(typed, answer.question)) return slipOf(SlipKind::QuestionTypedBack);
        return slipOf(SlipKind::Other);
    }();
    // The tests ran on folded copies of these texts, byte for byte as long, so places found in the
    // letters hold here. spelled is moved out last because the tests read it.
    slip.answer = bare;
    slip.typedAnswer = notesLeftOut ? withoutNotes(normalised) : normalised;
    slip.spelled = std::move(spelled);
    return slip;
}

EchoMarks echoMarks(std::string_view normalised, std::string_view expected)
{
    const std::string typed = matchedLetters(normalised);
    const std::string wanted = matchedLetters(whatToType(expected));
    EchoMarks marks;
    // One mark for each typed byte, and one gap more than bytes, for letters missing at the very
    // end. Notes in the typed line are not taken out here, so the marks fit the normalised line.
    marks.differs.assign(typed.size(), false);
    marks.missingBefore.assign(typed.size() + 1, false);

    std::size_t head = 0;
    while (head < typed.size() && head < wanted.size() && typed[head] == wanted[head])
        ++head;
    // The common end may not reach into the common start: for aa against aaa the start takes both
    // typed letters, the end none, and one wanted a is left over.
    std::size_t tail = 0;
    while (tail < typed.size() - head && tail < wanted.size() - head &&
           typed[typed.size() - 1 - tail] == wanted[wanted.size() - 1 - tail])
        ++tail;
    const std::string_view got = std::string_view(typed).substr(head, typed.size() - head - tail);
    const std::string_view want =
        std::string_view(wanted).substr(head, wanted.size() - head - tail);

    // A common run of letters in order, the longest within a band around the
    // diagonal: slips shift letters by a few places, and the band keeps the
    // longest line within the time an answer may take. What lies outside the
    // band is still a common run, only perhaps not the longest.
    const auto rows = static_cast<std::ptrdiff_t>(got.size());
    const auto columns = static_cast<std::ptrdiff_t>(want.size());
    constexpr std::ptrdiff_t slack = 16;
    // The band holds the values j - i may take. It is widened by the difference in length so that
    // both corners of the table lie inside: 10 typed against 13 wanted letters gives -16 to 19.
    const std::ptrdiff_t low = std::min<std::ptrdiff_t>(0, columns - rows) - slack;
    const std::ptrdiff_t high = std::max<std::ptrdiff_t>(0, columns - rows) + slack;
    constexpr std::size_t cellLimit = std::size_t{1} << 20;
    const std::size_t width = want.size() + 1;
    // Past about a million cells the whole middle is marked and no gaps are shown. The limit also
    // keeps the shorter side below 1024 letters, so a length always fits in 16 bits.
    if ((got.size() + 1) * width > cellLimit) {
        std::fill(marks.differs.begin() + static_cast<std::ptrdiff_t>(head),
                  marks.differs.begin() + static_cast<std::ptrdiff_t>(head + got.size()), true);
        return marks;
    }
    std::vector<std::uint16_t> length((got.size() + 1) * width, 0);
    const auto at = [&](std::ptrdiff_t i, std::ptrdiff_t j) -> std::uint16_t& {
        return length[static_cast<std::size_t>(i) * width + static_cast<std::size_t>(j)];
    };
    // Each cell holds the length of the common run from i and j to the end, so the table is filled
    // from the back. The extra row and column stay 0 and end the run, as do cells outside the
    // band.
    for (std::ptrdiff_t i = rows - 1; i >= 0; --i) {
        const std::ptrdiff_t from = std::min(columns - 1, i + high);
        const std::ptrdiff_t to = std::max<std::ptrdiff_t>(0, i + low);
        for (std::ptrdiff_t j = from; j >= to; --j)
            at(i, j) = got[static_cast<std::size_t>(i)] == want[static_cast<std::size_t>(j)]
                           ? static_cast<std::uint16_t>(at(i + 1, j + 1) + 1)
                           : std::max(at(i + 1, j), at(i, j + 1));
    }
    std::ptrdiff_t i = 0;
    std::ptrdiff_t j = 0;
    // Walks forward along the longer run, and on a tie skips the wanted letter first. For chet
    // against chat the middle is e against a: a gap is set before e, then e is marked.
    while (i < rows) {
        if (j < columns && got[static_cast<std::size_t>(i)] == want[static_cast<std::size_t>(j)]) {
            ++i;
            ++j;
        } else if (j < columns && at(i, j + 1) >= at(i + 1, j)) {
            marks.missingBefore[head + static_cast<std::size_t>(i)] = true;
            ++j;
        } else {
            marks.differs[head + static_cast<std::size_t>(i)] = true;
            ++i;
        }
    }
    // Wanted letters left over belong after the middle, before the common end or at the end of the
    // line.
    if (j < columns) marks.missingBefore[head + got.size()] = true;
    // A letter typed in place of another shows as marked; only a gap between
    // letters that stand right needs a mark of its own.
    for (std::size_t k = 0; k < marks.missingBefore.size(); ++k) {
        // In chet for chat this takes away the gap before the marked e; in cat for chat nothing is
        // marked, so the gap before a stays.
        const bool besideMarked =
            (k > 0 && marks.differs[k - 1]) || (k < typed.size() && marks.differs[k]);
        if (besideMarked) marks.missingBefore[k] = false;
    }
    return marks;
}

std::vector<bool> differingLetters(std::string_view normalised, std::string_view expected)
{
    return echoMarks(normalised, expected).differs;
}

// Takes a place counted from 1 and gives the word there with the place inside it: 5 in le chat
// gives chat and 2. Place 0, one past the end or one on a blank gives an empty result.
WordPlace wordAt(std::string_view text, std::size_t position)
{
    if (position == 0 || position > text.size() || text[position - 1] == blank) return {};
    const std::size_t index = position - 1;
    const std::size_t before = text.rfind(blank, index);
    const std::size_t start = before == std::string_view::npos ? 0 : before + 1;
    const std::size_t end = std::min(text.find(blank, index), text.size());
    return {text.substr(start, end - start), index - start + 1};
}

}  // namespace vek
