// The typed answer's normaliser and the matcher. The input is a typed line and
// an expected answer, split at the first LF (neither can hold one). The
// normaliser must agree with a plain left-to-right reading of the accent codes
// and leave nothing to convert; the matcher must
// take every answer as itself, and compare a note-free answer byte for byte
// (accented capitals as plain ones).
#include "material/answers/answer_matching.hpp"

#include "fuzz_check.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vek::fuzz {
namespace {

struct AccentCode {
    std::string_view letterAndMarker;
    unsigned char code;  // code page 437
};

constexpr std::array<AccentCode, 10> accentCodes = {{
    {"e'", 0x82},
    {"a`", 0x85},
    {"e`", 0x8A},
    {"u`", 0x97},
    {"a^", 0x83},
    {"e^", 0x88},
    {"i^", 0x8C},
    {"o^", 0x93},
    {"u^", 0x96},
    {"c&", 0x87},
}};

std::optional<char> accented(std::string_view pair)
{
    for (const AccentCode& accent : accentCodes)
        if (pair == accent.letterAndMarker) return static_cast<char>(accent.code);
    return std::nullopt;
}

// Only the comparison folds the accented capitals; the normalised text keeps them.
std::string withPlainCapitals(std::string_view text)
{
    constexpr std::string_view accentedCapitals = "\x80\x8e\x8f\x90\x99\x9a\xa5";
    constexpr std::string_view plainCapitals = "CAAEOUN";
    std::string plain(text);
    for (char& byte : plain)
        if (const std::size_t at = accentedCapitals.find(byte); at != std::string_view::npos)
            byte = plainCapitals[at];
    return plain;
}

std::string referenceNormalised(std::string_view typed)
{
    const std::size_t first = typed.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    typed = typed.substr(first, typed.find_last_not_of(' ') - first + 1);
    std::string result;
    for (std::size_t at = 0; at < typed.size();) {
        if (const auto letter = accented(typed.substr(at, 2))) {
            result += *letter;
            at += 2;
        } else {
            result += typed[at++];
        }
    }
    return result;
}

bool holdsMatchedParentheses(std::string_view text)
{
    const std::size_t open = text.find('(');
    return open != std::string_view::npos && text.find(')', open) != std::string_view::npos;
}

}  // namespace
}  // namespace vek::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vek;
    using namespace vek::fuzz;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\n');
    const std::string_view typed = input.substr(0, split);
    const std::string_view expected =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    const std::string normalised = normaliseAnswer(typed);
    require(normalised == referenceNormalised(typed), "accent codes read left to right");
    require(normaliseAnswer(normalised) == normalised, "nothing is left to convert");

    const bool matches = answersMatch(normalised, expected);
    require(answersMatch(expected, expected), "an answer matches itself");
    require(answersMatch(normalised, normalised), "a typed answer matches itself");
    if (!holdsMatchedParentheses(expected))
        require(matches == (withPlainCapitals(normalised) == withPlainCapitals(expected)),
                "without a note, bytes decide");
    if (normalised == expected) require(matches, "the same bytes always match");
    return 0;
}
