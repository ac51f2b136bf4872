// The coach's classifier and speller. The input is a typed line, an expected
// answer and a question, split at LFs; the first byte picks the language. The
// keys spelled for a reachable answer must be taken as right by the matcher,
// whatever the slip, the marks must cover the echo letter for letter, and
// every accent named must stand in a word of the answer.
#include "material/answers/slip_classifier.hpp"

#include "fuzz_check.hpp"
#include "material/answers/answer_matching.hpp"
#include "material/answers/code_speller.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vek::fuzz {
namespace {

std::string_view nextLine(std::string_view& rest)
{
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return line;
}

}  // namespace
}  // namespace vek::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vek;
    using namespace vek::fuzz;
    if (size == 0) return 0;
    const AnswerLanguage language =
        data[0] % 2 == 0 ? AnswerLanguage::French : AnswerLanguage::English;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string_view typed = nextLine(rest);
    const std::string_view expected = nextLine(rest);
    const std::string_view question = nextLine(rest);

    const SpelledAnswer spelled = spellInKeys(expected);
    if (spelled.reachable)
        require(answersMatch(normaliseAnswer(spelled.keys), expected),
                "the spelled keys give the expected answer");

    const Slip slip = classifySlip({typed, expected, question, language});
    require(slip.spelled.keys == spelled.keys, "the slip spells the answer as the speller does");
    if (slip.kind == SlipKind::CannotMatch) require(!spelled.reachable, "only the unreachable");

    for (const AccentDifference& accent : slip.accents) {
        require(accent.position >= 1 && accent.position <= slip.answer.size(),
                "an accent within the answer");
        require(!wordAt(slip.answer, accent.position).word.empty(), "an accent within a word");
    }
    if (slip.kind == SlipKind::Accents) require(!slip.accents.empty(), "accents named");

    const std::string normalised = normaliseAnswer(typed);
    const EchoMarks marks = echoMarks(normalised, expected);
    require(marks.differs.size() == normalised.size(), "a mark for every letter of the echo");
    require(marks.missingBefore.size() == normalised.size() + 1, "a gap before every letter");
    if (answersMatch(normalised, expected) && !contradictingNote(normalised, expected))
        require(slip.kind != SlipKind::OtherNote, "no note named for a right answer");
    return 0;
}
