#include "material/answers/code_speller.hpp"

#include "material/answers/answer_matching.hpp"
#include "material/answers/letters.hpp"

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
    // The matcher folds capitals by the same table, so the two never disagree.
    return plainCapital(byte);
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
