#include "material/answers/slip_classifier.hpp"

#include "console/ascii.hpp"
#include "material/answers/answer_matching.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace vek {

namespace {

constexpr char blank = ' ';

struct LetterPair {
    char from;
    char to;
};

// Code page 437's accented capitals and their small letters.
constexpr std::array<LetterPair, 8> smallOfCapital = {{
    {'\x80', '\x87'},  // Ç
    {'\x8e', '\x84'},  // Ä
    {'\x8f', '\x86'},  // Å
    {'\x90', '\x82'},  // É
    {'\x92', '\x91'},  // Æ
    {'\x99', '\x94'},  // Ö
    {'\x9a', '\x81'},  // Ü
    {'\xa5', '\xa4'},  // Ñ
}};

// Code page 437's accented small letters and their plain ones.
constexpr std::array<LetterPair, 24> plainOfAccented = {{
    {'\x81', 'u'}, {'\x82', 'e'}, {'\x83', 'a'}, {'\x84', 'a'}, {'\x85', 'a'}, {'\x86', 'a'},
    {'\x87', 'c'}, {'\x88', 'e'}, {'\x89', 'e'}, {'\x8a', 'e'}, {'\x8b', 'i'}, {'\x8c', 'i'},
    {'\x8d', 'i'}, {'\x93', 'o'}, {'\x94', 'o'}, {'\x95', 'o'}, {'\x96', 'u'}, {'\x97', 'u'},
    {'\x98', 'y'}, {'\xa0', 'a'}, {'\xa1', 'i'}, {'\xa2', 'o'}, {'\xa3', 'u'}, {'\xa4', 'n'},
}};

template <std::size_t size>
std::optional<char> pairedWith(const std::array<LetterPair, size>& pairs, char byte)
{
    for (const LetterPair& pair : pairs)
        if (pair.from == byte) return pair.to;
    return std::nullopt;
}

char lowerLetter(char byte)
{
    return pairedWith(smallOfCapital, byte).value_or(lowerAscii(byte));
}

std::string lowered(std::string_view text)
{
    std::string low(text);
    std::transform(low.begin(), low.end(), low.begin(), lowerLetter);
    return low;
}

// The plain small letter under an accent; the letter itself for a plain small
// letter; nothing for anything else.
char baseLetter(char byte)
{
    if (byte >= 'a' && byte <= 'z') return byte;
    return pairedWith(plainOfAccented, byte).value_or('\0');
}

std::optional<char> accentedBy(char letter, char marker)
{
    for (const AccentCode& code : accentCodes)
        if (code.letter == letter && code.marker == marker) return code.accented;
    return std::nullopt;
}

bool isMarker(char byte)
{
    return byte == '\'' || byte == '`' || byte == '^' || byte == '&';
}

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

SlipDetail whyUnreachable(std::string_view target)
{
    if (target.empty()) return SlipDetail::EmptyLine;
    if (target.front() == blank || target.back() == blank) return SlipDetail::BlanksAtEnds;
    return SlipDetail::UntypableLetters;
}

// Right but for accents: every difference is a letter with another accent (or
// none), or a code typed marker first. The first difference.
std::optional<Slip> accentSlip(std::string_view typed, std::string_view target)
{
    std::optional<Slip> first;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < typed.size() && j < target.size()) {
        const char got = typed[i];
        const char wanted = target[j];
        Slip found;
        if (got == wanted) {
            ++i;
            ++j;
            continue;
        }
        if (baseLetter(got) != 0 && baseLetter(got) == baseLetter(wanted)) {
            const SlipDetail detail =
                baseLetter(got) == got ? SlipDetail::MarkerMissing : SlipDetail::OtherMarker;
            found = slipOf(SlipKind::Accents, detail, j + 1, {wanted}, {got});
            ++i;
            ++j;
        } else if (isMarker(got) && i + 1 < typed.size() &&
                   accentedBy(typed[i + 1], got) == wanted) {
            found = slipOf(SlipKind::Accents, SlipDetail::CodeBackwards, j + 1, {wanted},
                           {got, typed[i + 1]});
            i += 2;
            ++j;
        } else {
            return std::nullopt;
        }
        if (!first) first = std::move(found);
    }
    if (i != typed.size() || j != target.size()) return std::nullopt;
    return first;
}

struct ArticleSplit {
    std::string_view article;  // as it stands in the text
    std::string_view rest;
};

std::optional<ArticleSplit> splitArticle(std::string_view text, AnswerLanguage language)
{
    static constexpr std::array<std::string_view, 6> french = {"le", "la",  "les",
                                                               "un", "une", "des"};
    static constexpr std::array<std::string_view, 4> english = {"the", "a", "an", "to"};
    const auto tryWords = [&](const auto& words) -> std::optional<ArticleSplit> {
        for (const std::string_view word : words) {
            if (text.size() > word.size() + 1 && text[word.size()] == blank &&
                lowered(text.substr(0, word.size())) == word)
                return ArticleSplit{text.substr(0, word.size()), text.substr(word.size() + 1)};
        }
        return std::nullopt;
    };
    if (language == AnswerLanguage::English) return tryWords(english);
    if (text.size() > 2 && lowerLetter(text[0]) == 'l' && text[1] == '\'')
        return ArticleSplit{text.substr(0, 2), text.substr(2)};
    return tryWords(french);
}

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
    if (!wanted && got && got->rest == target)
        return slipOf(SlipKind::Article, SlipDetail::ArticleExtra, 1, {},
                      std::string(got->article));
    return std::nullopt;
}

std::optional<Slip> oneLetterSlip(std::string_view typed, std::string_view target)
{
    std::size_t p = 0;
    while (p < typed.size() && p < target.size() && typed[p] == target[p])
        ++p;
    if (typed.size() + 1 == target.size() && typed.substr(p) == target.substr(p + 1))
        return slipOf(SlipKind::OneLetter, SlipDetail::LetterMissing, p + 1, {target[p]});
    if (typed.size() == target.size() + 1 && typed.substr(p + 1) == target.substr(p))
        return slipOf(SlipKind::OneLetter, SlipDetail::LetterExtra, p + 1, {}, {typed[p]});
    if (typed.size() != target.size() || p == typed.size()) return std::nullopt;
    if (typed.substr(p + 1) == target.substr(p + 1))
        return slipOf(SlipKind::OneLetter, SlipDetail::LetterWrong, p + 1, {target[p]}, {typed[p]});
    if (p + 1 < typed.size() && typed[p] == target[p + 1] && typed[p + 1] == target[p] &&
        typed.substr(p + 2) == target.substr(p + 2))
        return slipOf(SlipKind::OneLetter, SlipDetail::LettersSwapped, p + 1,
                      {target[p], target[p + 1]}, {typed[p], typed[p + 1]});
    return std::nullopt;
}

std::vector<std::string_view> wordsOf(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(blank, at);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(text.find(blank, start), text.size());
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

bool sameWordsReordered(std::string_view typed, std::string_view target)
{
    std::vector<std::string_view> got = wordsOf(typed);
    std::vector<std::string_view> wanted = wordsOf(target);
    if (got.size() < 2 || got == wanted) return false;
    std::sort(got.begin(), got.end());
    std::sort(wanted.begin(), wanted.end());
    return got == wanted;
}

bool typedBackQuestion(std::string_view typed, std::string_view question)
{
    const std::string low = lowered(typed);
    for (const std::string& form :
         {normaliseAnswer(whatToType(question)), normaliseAnswer(question)})
        if (!form.empty() && lowered(form) == low) return true;
    return false;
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
    const std::string normalised = normaliseAnswer(answer.typed);
    const std::string target = matchedLetters(bare);
    const std::string typed =
        matchedLetters(bare != answer.expected ? withoutNotes(normalised) : normalised);

    Slip slip = [&] {
        if (!spelled.reachable) return slipOf(SlipKind::CannotMatch, whyUnreachable(bare));
        if (normalised.empty()) return slipOf(SlipKind::NothingTyped);
        // An accented capital typed for its small letter is a capital all the same.
        if (lowered(typed) == lowered(target) || lowered(normalised) == lowered(bare))
            return slipOf(SlipKind::LetterCase);
        if (auto accents = accentSlip(typed, target)) return *accents;
        if (auto article = articleSlip(typed, target, answer.language)) return *article;
        if (auto letter = oneLetterSlip(typed, target)) return *letter;
        if (sameWordsReordered(typed, target)) return slipOf(SlipKind::WordOrder);
        if (typedBackQuestion(typed, answer.question)) return slipOf(SlipKind::QuestionTypedBack);
        return slipOf(SlipKind::Other);
    }();
    slip.spelled = std::move(spelled);
    return slip;
}

std::vector<bool> differingLetters(std::string_view normalised, std::string_view expected)
{
    const std::string typed = matchedLetters(normalised);
    const std::string wanted = matchedLetters(whatToType(expected));
    std::vector<bool> differs(typed.size(), false);

    std::size_t head = 0;
    while (head < typed.size() && head < wanted.size() && typed[head] == wanted[head])
        ++head;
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
    const std::ptrdiff_t low = std::min<std::ptrdiff_t>(0, columns - rows) - slack;
    const std::ptrdiff_t high = std::max<std::ptrdiff_t>(0, columns - rows) + slack;
    constexpr std::size_t cellLimit = std::size_t{1} << 20;
    const std::size_t width = want.size() + 1;
    if ((got.size() + 1) * width > cellLimit) {
        std::fill(differs.begin() + static_cast<std::ptrdiff_t>(head),
                  differs.begin() + static_cast<std::ptrdiff_t>(head + got.size()), true);
        return differs;
    }
    std::vector<std::uint16_t> length((got.size() + 1) * width, 0);
    const auto at = [&](std::ptrdiff_t i, std::ptrdiff_t j) -> std::uint16_t& {
        return length[static_cast<std::size_t>(i) * width + static_cast<std::size_t>(j)];
    };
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
    while (i < rows) {
        if (j < columns && got[static_cast<std::size_t>(i)] == want[static_cast<std::size_t>(j)]) {
            ++i;
            ++j;
        } else if (j < columns && at(i, j + 1) >= at(i + 1, j)) {
            ++j;
        } else {
            differs[head + static_cast<std::size_t>(i)] = true;
            ++i;
        }
    }
    return differs;
}

}  // namespace vek
