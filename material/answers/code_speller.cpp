#include "material/answers/code_speller.hpp"

#include "material/answers/answer_matching.hpp"
#include "material/answers/letters.hpp"

#include <array>
#include <cstddef>

namespace vek {

namespace {

bool isControlByte(char byte)
{
    const auto code = static_cast<unsigned char>(byte);
    return code < 32 || code == 127;
}

}  // namespace

char matchedLetter(char byte)
{
    // Asked of the matcher once, so that the two never disagree.
    static const std::array<char, 256> letters = [] {
        std::array<char, 256> table{};
        for (std::size_t code = 0; code < table.size(); ++code) {
            const char each = static_cast<char>(code);
            table[code] = each;
            if (code < 128) continue;
            for (char capital = 'A'; capital <= 'Z'; ++capital)
                if (answersMatch(std::string(1, each), std::string(1, capital)))
                    table[code] = capital;
        }
        return table;
    }();
    return letters[static_cast<unsigned char>(byte)];
}

std::string whatToType(std::string_view expected)
{
    if (!holdsNote(expected)) return std::string(expected);
    std::string bare = withoutNotes(expected);
    return bare.empty() ? std::string(expected) : bare;
}

SpelledAnswer spellInKeys(std::string_view expected)
{
    const std::string target = whatToType(expected);
    SpelledAnswer spelled;
    spelled.keys.reserve(target.size() * 2);
    bool typable = true;
    for (const char each : target) {
        const char letter = matchedLetter(each);
        if (const AccentCode* code = codeOf(letter)) {
            spelled.keys += code->letter;
            spelled.keys += code->marker;
            continue;
        }
        spelled.keys += letter;
        typable = typable && !isControlByte(letter);
        if (static_cast<unsigned char>(letter) >= 128 &&
            spelled.typedAsIs.find(letter) == std::string::npos)
            spelled.typedAsIs += letter;
    }
    // The matcher is the judge: a line it can never match is said to be so,
    // whatever the reason.
    // An empty answer is never compared.
    const std::string normalised = normaliseAnswer(spelled.keys);
    spelled.reachable = typable && !normalised.empty() && answersMatch(normalised, expected);
    return spelled;
}

}  // namespace vek
