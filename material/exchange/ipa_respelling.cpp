#include "material/exchange/ipa_respelling.hpp"

#include "console/utf8_text.hpp"

#include <algorithm>
#include <array>
#include <vector>

namespace vek {

namespace {

using K = IpaKind;

// IPA to the letters of the guide's phonetic key. The key's own groups come
// first; where IPA tells apart sounds the key does not, the nearest letter
// of the key stands, and a comment says so.
constexpr auto table = std::to_array<IpaSymbol>({
    // "a = a as in cat", "ah = ah as in ah ha", "e = e as in bet",
    // "uh = e as in the", "o = the o in ought"
    {U"a", "a", K::Vowel},
    {U"\u0251", "ah", K::Vowel},  // ɑ
    {U"\u025B", "e", K::Vowel},   // ɛ
    {U"\u0259", "uh", K::Vowel},  // ə
    {U"\u0254", "o", K::Vowel},   // ɔ
    // The letters named as in the English alphabet: A (é), E (i), O (closed o), U (ou).
    {U"e", "A", K::Vowel},
    {U"i", "E", K::Vowel},
    {U"o", "O", K::Vowel},
    {U"u", "U", K::Vowel},
    // "E0 = E with mouth in O position": the French u.
    {U"y", "E0", K::Vowel},
    // "euh = between uh and E0": the key has one sign for the closed and the open eu.
    {U"\u00F8", "euh", K::Vowel},  // ø
    {U"\u0153", "euh", K::Vowel},  // œ
    // The nasals, by the guide's rules: in/ain = añ, an/en = ahñ, on = oñ, un = uhñ;
    // "eñ = e nazalized" is the nasal e some transcriptions write.
    {U"\u025B\u0303", "a\u00F1", K::Vowel},   // ɛ̃
    {U"\u0251\u0303", "ah\u00F1", K::Vowel},  // ɑ̃
    {U"\u0254\u0303", "o\u00F1", K::Vowel},   // ɔ̃
    {U"\u0153\u0303", "uh\u00F1", K::Vowel},  // œ̃
    {U"a\u0303", "ah\u00F1", K::Vowel},       // ã, for ɑ̃
    {U"\u00E3", "ah\u00F1", K::Vowel},        // ã precomposed
    {U"o\u0303", "o\u00F1", K::Vowel},        // õ, for ɔ̃
    {U"\u00F5", "o\u00F1", K::Vowel},         // õ precomposed
    {U"e\u0303", "e\u00F1", K::Vowel},        // ẽ
    {U"\u1EBD", "e\u00F1", K::Vowel},         // ẽ precomposed
    {U"\u00F8\u0303", "uh\u00F1", K::Vowel},  // ø̃, for œ̃
    // Vowels of other languages a French deck's loanwords bring, to the nearest key letter.
    {U"\u026A", "E", K::Vowel},    // ɪ
    {U"\u028F", "E0", K::Vowel},   // ʏ
    {U"\u028A", "U", K::Vowel},    // ʊ
    {U"\u0250", "uh", K::Vowel},   // ɐ
    {U"\u028C", "uh", K::Vowel},   // ʌ
    {U"\u0258", "uh", K::Vowel},   // ɘ
    {U"\u00E6", "a", K::Vowel},    // æ
    {U"\u0252", "o", K::Vowel},    // ɒ
    {U"\u025C", "euh", K::Vowel},  // ɜ
    {U"\u0275", "euh", K::Vowel},  // ɵ
    // "zh = the 2nd g in garage"; ch = sh and gn = ny by the guide's rules.
    {U"\u0292", "zh", K::Obstruent},  // ʒ
    {U"\u0283", "sh", K::Obstruent},  // ʃ
    {U"\u0272", "ny", K::Nasal},      // ɲ
    // Not in the key: ng as in English, for the ending of loanwords (parking).
    {U"\u014B", "ng", K::Nasal},  // ŋ
    // "r is made in back of throat": every r of a transcription.
    {U"\u0281", "r", K::Liquid},  // ʁ
    {U"\u0280", "r", K::Liquid},  // ʀ
    {U"r", "r", K::Liquid},
    {U"\u027E", "r", K::Liquid},  // ɾ
    {U"l", "l", K::Liquid},
    // "y = y in yet when preceeding another vowel"; u = w before a vowel, so
    // the u glide of nuit is w as well, as the bundled units write it.
    {U"j", "y", K::Glide},
    {U"w", "w", K::Glide},
    {U"\u0265", "w", K::Glide},  // ɥ
    {U"\u028E", "y", K::Glide},  // ʎ, the old ll, now y
    // "Make the other sounds as you would in English."
    {U"p", "p", K::Obstruent},
    {U"b", "b", K::Obstruent},
    {U"t", "t", K::Obstruent},
    {U"d", "d", K::Obstruent},
    {U"k", "k", K::Obstruent},
    {U"g", "g", K::Obstruent},
    {U"\u0261", "g", K::Obstruent},  // ɡ, the IPA form of g
    {U"f", "f", K::Obstruent},
    {U"v", "v", K::Obstruent},
    {U"s", "s", K::Obstruent},
    {U"z", "z", K::Obstruent},
    {U"h", "h", K::Obstruent},
    {U"m", "m", K::Nasal},
    {U"n", "n", K::Nasal},
    // Not in the key, from loanwords: the English th, and the jota as an h.
    {U"\u03B8", "th", K::Obstruent},  // θ
    {U"\u00F0", "th", K::Obstruent},  // ð
    {U"x", "h", K::Obstruent},
    // Syllable and stress marks part syllables; an apostrophe stands for stress too.
    {U".", "", K::Break},
    {U"\u02C8", "", K::Break},  // ˈ
    {U"\u02CC", "", K::Break},  // ˌ
    {U"'", "", K::Break},
    {U"-", "", K::Break},
    {U" ", "", K::Blank},
    {U"/", "", K::Blank},
    {U"[", "", K::Blank},
    {U"]", "", K::Blank},
    {U",", "", K::Blank},
    {U"(", "(", K::Kept},
    {U")", ")", K::Kept},
    // Length, liaison, ties and the finer marks: the guide writes none of them.
    {U"\u02D0", "", K::Silent},  // ː
    {U":", "", K::Silent},
    {U"\u02D1", "", K::Silent},  // ˑ
    {U"\u203F", "", K::Silent},  // ‿
    {U"\u0361", "", K::Silent},  // tie above
    {U"\u035C", "", K::Silent},  // tie below
    {U"\u0294", "", K::Silent},  // ʔ
    {U"\u0325", "", K::Silent},  // voiceless
    {U"\u032F", "", K::Silent},  // non-syllabic
    {U"\u0329", "", K::Silent},  // syllabic
    {U"\u0306", "", K::Silent},  // short
});

// Letters and marks no spelling of French or English uses.
constexpr std::u32string_view onlyIpa =
    U"\u0292\u0281\u025B\u0254\u0259\u0251\u00F8\u0153\u0265\u0272\u014B\u0283\u0303\u02D0"
    U"\u02C8\u02CC\u0261";

struct Sound {
    std::string_view guide;
    IpaKind kind;
};

// The symbols by their first character, the longest of each first: a field
// is looked up a character at a time, not against the whole table.
struct FirstCharacter {
    char32_t first;
    const IpaSymbol* symbol;
};

std::vector<FirstCharacter> byFirstCharacter()
{
    std::vector<FirstCharacter> symbols;
    for (const IpaSymbol& symbol : table)
        symbols.push_back({symbol.ipa.front(), &symbol});
    std::stable_sort(symbols.begin(), symbols.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.symbol->ipa.size() > b.symbol->ipa.size();
    });
    return symbols;
}

const IpaSymbol* longestAt(std::u32string_view text)
{
    static const std::vector<FirstCharacter> symbols = byFirstCharacter();
    auto at = std::lower_bound(symbols.begin(), symbols.end(), text.front(),
                               [](const FirstCharacter& s, char32_t c) { return s.first < c; });
    for (; at != symbols.end() && at->first == text.front(); ++at)
        if (text.starts_with(at->symbol->ipa)) return at->symbol;
    return nullptr;
}

bool isConsonant(IpaKind kind)
{
    return kind == K::Obstruent || kind == K::Nasal || kind == K::Liquid || kind == K::Glide;
}

// Two consonants open a syllable together only as a stop or f/v before l or r
// ("bl", "tr", "fr"); "zh-r" parts, as in boulangerie.
bool opensBeforeLiquid(std::string_view guide)
{
    constexpr std::array<std::string_view, 8> openers = {"p", "b", "t", "d", "k", "g", "f", "v"};
    return std::find(openers.begin(), openers.end(), guide) != openers.end();
}

// Where the syllable of the vowel after the consonants starts: the last
// consonant, with a glide the one before it ("dw", "ly"), and a liquid the
// stop or f/v before it ("kr", "pl").
std::size_t onsetStart(const std::vector<Sound>& word, const std::vector<std::size_t>& consonants)
{
    std::size_t start = consonants.size() - 1;
    const auto kindAt = [&](std::size_t i) { return word[consonants[i]].kind; };
    if (kindAt(start) == K::Glide && start > 0 && kindAt(start - 1) != K::Glide) --start;
    if (kindAt(start) == K::Liquid && start > 0 && kindAt(start - 1) == K::Obstruent &&
        opensBeforeLiquid(word[consonants[start - 1]].guide))
        --start;
    return consonants[start];
}

// The break between two vowels. A mark of the transcription is a hint: it is
// followed where it leaves the next syllable at least one consonant and no
// more than French lets a syllable open with; a mark right before the vowel
// (as a speech engine puts its stress marks) leaves the rule to decide.
std::size_t breakBefore(const std::vector<Sound>& word, const std::vector<std::size_t>& consonants,
                        const std::vector<std::size_t>& marks, std::size_t vowel)
{
    if (consonants.empty()) return vowel;
    const std::size_t ruled = onsetStart(word, consonants);
    const auto onsetAfter = [&](std::size_t at) {
        return std::count_if(consonants.begin(), consonants.end(),
                             [at](std::size_t c) { return c > at; });
    };
    const auto longest = onsetAfter(ruled - 1);
    for (const std::size_t mark : marks)
        if (const auto onset = onsetAfter(mark); onset >= 1 && onset <= longest) return mark;
    return ruled;
}

std::string spelledWord(const std::vector<Sound>& word)
{
    std::vector<bool> hyphenBefore(word.size(), false);
    std::optional<std::size_t> previousVowel;
    std::vector<std::size_t> consonants;
    std::vector<std::size_t> marks;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (isConsonant(word[i].kind)) consonants.push_back(i);
        if (word[i].kind == K::Break && previousVowel) marks.push_back(i);
        if (word[i].kind != K::Vowel) continue;
        if (previousVowel) hyphenBefore[breakBefore(word, consonants, marks, i)] = true;
        previousVowel = i;
        consonants.clear();
        marks.clear();
    }
    std::string spelled;
    bool pendingHyphen = false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        pendingHyphen = pendingHyphen || hyphenBefore[i];
        if (word[i].guide.empty()) continue;
        if (pendingHyphen && !spelled.empty()) spelled += '-';
        pendingHyphen = false;
        spelled += word[i].guide;
    }
    return spelled;
}

}  // namespace

std::span<const IpaSymbol> ipaTable()
{
    return table;
}

bool looksLikeIpa(std::string_view utf8)
{
    const std::u32string text = decodeUtf8(utf8);
    if (text.find_first_of(onlyIpa) != std::u32string::npos) return true;
    const auto first = text.find_first_not_of(U' ');
    const auto last = text.find_last_not_of(U' ');
    if (first == std::u32string::npos || last - first < 2) return false;
    return (text[first] == U'/' && text[last] == U'/') ||
           (text[first] == U'[' && text[last] == U']');
}

std::optional<std::string> respelledIpa(std::string_view utf8)
{
    std::u32string_view text;
    const std::u32string decoded = decodeUtf8(utf8);
    text = decoded;
    std::vector<std::vector<Sound>> words(1);
    while (!text.empty()) {
        const IpaSymbol* symbol = longestAt(text);
        if (symbol == nullptr) return std::nullopt;
        text.remove_prefix(symbol->ipa.size());
        if (symbol->kind == K::Blank) {
            if (!words.back().empty()) words.emplace_back();
        } else if (symbol->kind != K::Silent) {
            words.back().push_back({symbol->guide, symbol->kind});
        }
    }
    std::string spelled;
    for (const std::vector<Sound>& word : words) {
        const std::string written = spelledWord(word);
        if (written.empty()) continue;
        if (!spelled.empty()) spelled += ' ';
        spelled += written;
    }
    return spelled;
}

}  // namespace vek
