/*
 * Makes phonetic lines out of the speech engine's IPA, for one French line or for a list of items.
 * The IPA passes through engineIpaForTable, which strips the marks, then respelledIpa, then
 * shownInCodePage; a text without sound or a failed respelling ends the chain with no value. Both
 * fillPhoneticLines overloads hand fillWith their own way of asking for IPA, and phoneticFillNote
 * words the counts it returns.
 */
#include "material/exchange/phonetic_fill.hpp"

#include "console/ascii.hpp"
#include "console/console.hpp"
#include "console/cp437_utf8.hpp"
#include "console/speech.hpp"
#include "material/answers/answer_matching.hpp"
#include "material/counted_text.hpp"
#include "material/exchange/ipa_respelling.hpp"

#include <functional>

namespace vek {

namespace {

constexpr std::string_view primaryStress = "\xCB\x88";    // ˈ
constexpr std::string_view secondaryStress = "\xCB\x8C";  // ˌ
constexpr std::string_view glide = "\xC9\xA5";            // ɥ

// The vowels the engine writes for French, UTF-8.
constexpr std::string_view vowels[] = {"a",
                                       "e",
                                       "i",
                                       "o",
                                       "u",
                                       "y",
                                       "\xC9\x9B" /* ɛ */,
                                       "\xC9\x94" /* ɔ */,
                                       "\xC9\x99" /* ə */,
                                       "\xC3\xB8" /* ø */,
                                       "\xC5\x93" /* œ */,
                                       "\xC9\x91" /* ɑ */};

bool startsWithVowel(std::string_view text)
{
    for (const std::string_view vowel : vowels)
        if (text.starts_with(vowel)) return true;
    return false;
}

// "(en)": a tag of two letters or more, never a sound that may be left out.
std::size_t languageTagLength(std::string_view text)
{
    // Returns the tag's length with its brackets, or 0 for no tag. "(en)" stops at the closing
    // bracket with end 3 and gives 4; "(t)" stops at 2 and gives 0, so its sound is kept. Up to
    // four letters are accepted.
    if (!text.starts_with('(')) return 0;
    std::size_t end = 1;
    while (end < text.size() && end <= 4 && isAsciiLetter(text[end]))
        ++end;
    return end > 2 && end < text.size() && text[end] == ')' ? end + 1 : 0;
}

}  // namespace

std::string engineIpaForTable(std::string_view ipa)
{
    std::string marksDropped;
    for (std::size_t at = 0; at < ipa.size();) {
        const std::string_view rest = ipa.substr(at);
        if (rest.starts_with(primaryStress) || rest.starts_with(secondaryStress)) {
            // Both stress marks take two bytes, so one size serves for either.
            at += primaryStress.size();
        } else if (const std::size_t tag = languageTagLength(rest); tag > 0) {
            at += tag;
        } else if (rest.front() == '-' || rest.front() == '_') {
            ++at;
        } else {
            // Copying single bytes keeps longer UTF-8 symbols whole: every test above matches only
            // at an ASCII byte or at a lead byte, never inside a symbol.
            marksDropped += rest.front();
            ++at;
        }
    }
    // A second pass, because a y and its vowel may have had a mark between them: "yˈi" is "yi"
    // only once the stress is gone. "nyi" becomes "nɥi", while the y that ends "ty" stays.
    std::string read;
    for (std::size_t at = 0; at < marksDropped.size(); ++at) {
        const bool beforeVowel = startsWithVowel(std::string_view(marksDropped).substr(at + 1));
        if (marksDropped[at] == 'y' && beforeVowel)
            read += glide;
        else
            read += marksDropped[at];
    }
    return read;
}

std::optional<std::string> phoneticFromEngineIpa(std::string_view ipa)
{
    const std::string cleaned = engineIpaForTable(ipa);
    // An empty text or one of spaces alone has no sound to respell.
    if (cleaned.find_first_not_of(' ') == std::string::npos) return std::nullopt;
    const auto respelled = respelledIpa(cleaned);
    if (!respelled || respelled->empty()) return std::nullopt;
    return shownInCodePage(*respelled);
}

std::optional<std::string> proposedPhonetic(Console& console, std::string_view french)
{
    const auto ipa = console.frenchIpa(french);
    if (!ipa) return std::nullopt;
    return phoneticFromEngineIpa(*ipa);
}

namespace {

PhoneticFill fillWith(std::vector<ExchangeItem>& items,
                      const std::function<std::optional<std::string>(const std::string&)>& ipaOf)
{
    PhoneticFill fill;
    for (ExchangeItem& item : items) {
        // Lines already filled and items without French are passed over and enter neither count.
        if (!item.phonetic.empty() || item.french.empty()) continue;
        // After one missing answer the engine is not asked again; the remaining empty lines are
        // only counted.
        if (fill.engineMissing) {
            ++fill.leftEmpty;
            continue;
        }
        const auto ipa = ipaOf(item.french);
        if (!ipa) {
            fill.engineMissing = true;
            ++fill.leftEmpty;
            continue;
        }
        if (auto phonetic = phoneticFromEngineIpa(*ipa)) {
            item.phonetic = std::move(*phonetic);
            ++fill.made;
        } else {
            // A failed respelling concerns this item alone, so the loop goes on asking for the
            // next.
            ++fill.leftEmpty;
        }
    }
    return fill;
}

}  // namespace

PhoneticFill fillPhoneticLines(Speech& speech, std::vector<ExchangeItem>& items)
{
    return fillWith(items, [&speech](const std::string& french) {
        // Speech is given UTF-8, so the code page 437 line is converted once its notes are off;
        // the Console overload passes the line on unconverted.
        return speech.ipa(utf8FromCp437(withoutNotes(french)));
    });
}

PhoneticFill fillPhoneticLines(Console& console, std::vector<ExchangeItem>& items)
{
    return fillWith(items, [&console](const std::string& french) {
        return console.frenchIpa(withoutNotes(french));
    });
}

std::optional<std::string> phoneticFillNote(const PhoneticFill& fill)
{
    if (fill.engineMissing)
        return counted(fill.leftEmpty, "phonetic line") +
               " left empty: the speech engine is not installed (the package libespeak-ng1)";
    if (fill.made == 0 && fill.leftEmpty == 0) return std::nullopt;
    std::string note = counted(fill.made, "phonetic line") + " made by the speech engine";
    if (fill.leftEmpty > 0)
        note += ", " + std::to_string(fill.leftEmpty) + " left empty (a sound the guide lacks)";
    return note;
}

}  // namespace vek
