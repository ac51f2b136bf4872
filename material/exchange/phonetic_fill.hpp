#pragma once

#include "material/exchange/exchange_items.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

class Console;
class Speech;

// The speech engine's IPA as the respelling table reads it: stress marks,
// language tags ("(en)...(fr)") and the hyphens that tie words dropped, and
// the engine's y before a vowel ("nyi", nuit) read as the glide it stands for.
std::string engineIpaForTable(std::string_view ipa);

// The phonetic line in the guide's letters (code page 437) for the engine's
// IPA of a French line; nothing when the table lacks one of its symbols or the
// line has no sound.
std::optional<std::string> phoneticFromEngineIpa(std::string_view ipa);

// The phonetic line the engine proposes for a French line (code page 437);
// nothing without the engine.
std::optional<std::string> proposedPhonetic(Console& console, std::string_view french);

struct PhoneticFill {
    std::size_t made = 0;       // empty phonetic lines the engine filled
    std::size_t leftEmpty = 0;  // empty ones it could not
    bool engineMissing = false;
};

// Every empty phonetic line of an item with a French line, from the engine.
// Without the engine nothing changes and the fill says why.
// A French line's notes are not heard.
PhoneticFill fillPhoneticLines(Speech& speech, std::vector<ExchangeItem>& items);
PhoneticFill fillPhoneticLines(Console& console, std::vector<ExchangeItem>& items);

// The import's note of the fill: how many lines were made, or why none were;
// nothing when no line was empty.
std::optional<std::string> phoneticFillNote(const PhoneticFill& fill);

}  // namespace vek
