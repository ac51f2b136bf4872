#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vek {

// What an IPA symbol is to the syllables: the hyphens of a respelling go
// between syllables, as in the bundled units ("boñ-zhUr").
enum class IpaKind {
    Vowel,
    Obstruent,  // may stand before a liquid at the start of a syllable: "kr", "pl"
    Nasal,
    Liquid,
    Glide,   // belongs to the vowel after it: "dw", "ly"
    Break,   // a syllable mark: "." and the stress marks
    Blank,   // between words; slashes and brackets around a transcription too
    Silent,  // length, ties and marks the guide has no letter for
    Kept,    // parentheses around a sound that may be left out
};

// One symbol (a letter, with the nasal tilde when it carries one) and the
// pronunciation guide's letters for it, UTF-8 ("\xC3\xB1" is the guide's nasal
// mark, byte 164 in a unit file).
struct IpaSymbol {
    std::u32string_view ipa;
    std::string_view guide;
    IpaKind kind;
};

// The whole table, for the tests to go through symbol by symbol.
std::span<const IpaSymbol> ipaTable();

// A phonetic field written in IPA: it holds a letter or mark only IPA uses
// (ʒ ʁ ɛ ɔ ə ɑ ø œ ɥ ɲ ŋ ʃ ɡ, a nasal tilde, ː, ˈ), or stands between slashes
// or square brackets.
bool looksLikeIpa(std::string_view utf8);

// The field in the guide's letters, syllables joined by hyphens where French
// syllables part: one consonant goes to the next syllable, two are split
// unless they are a stop or f/v before l or r, or a consonant before a glide,
// and two vowels in a row part. The IPA's syllable and stress marks are
// hints: followed where they leave the next syllable an onset French allows,
// passed over where they stand right before the vowel. Nothing when a symbol
// is not in the table.
std::optional<std::string> respelledIpa(std::string_view utf8);

}  // namespace vek
