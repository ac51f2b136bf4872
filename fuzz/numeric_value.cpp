// numericValue against an independent reference: a regular expression for the
// number grammar picks the prefix and strtof converts it (strtof alone would also
// take inf, nan, hexadecimal and tabs, which the grammar does not). The value's
// written form must read back too.
#include "console/numbers.hpp"
#include "console/run_failure.hpp"
#include "fuzz_check.hpp"
#include "written_numbers.hpp"

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex.h>
#include <string>
#include <string_view>

namespace vek::fuzz {
namespace {

// Leading blanks, a sign, digits with an optional point, an optional exponent
// with at least one digit. POSIX takes the longest match, as the grammar does.
class NumberGrammar {
  public:
    NumberGrammar()
    {
        const int failed = regcomp(
            &prefix_, "^ *[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([Ee][+-]?[0-9]+)?", REG_EXTENDED);
        require(failed == 0, "the grammar compiles");
    }
    ~NumberGrammar() { regfree(&prefix_); }
    NumberGrammar(const NumberGrammar&) = delete;
    NumberGrammar& operator=(const NumberGrammar&) = delete;

    // The longest prefix in the grammar; a NUL ends the text for regexec, and
    // no number runs through a NUL either.
    std::optional<std::string> longestPrefix(std::string_view text) const
    {
        const std::string terminated(text);
        regmatch_t match{};
        if (regexec(&prefix_, terminated.c_str(), 1, &match, 0) != 0) return std::nullopt;
        return terminated.substr(0, static_cast<std::size_t>(match.rm_eo));
    }

  private:
    regex_t prefix_{};
};

const NumberGrammar& grammar()
{
    static const NumberGrammar compiled;
    return compiled;
}

struct Expected {
    bool overflow = false;
    float value = 0.0f;
};

Expected referenceValue(std::string_view text)
{
    const auto prefix = grammar().longestPrefix(text);
    if (!prefix) return {};
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(prefix->c_str(), &end);
    require(end == prefix->c_str() + prefix->size(), "strtof takes the whole prefix");
    if (errno == ERANGE && std::isinf(value)) return {true, 0.0f};
    return {false, value == 0.0f ? 0.0f : value};  // no negative zero
}

int significantDigits(std::string_view text)
{
    text = text.substr(0, text.find('E'));
    int digits = 0;
    bool leading = true;
    for (const char c : text) {
        if (c < '0' || c > '9') continue;
        leading = leading && c == '0';
        if (!leading) ++digits;
    }
    return digits;
}

void checkWrittenForm(float value)
{
    const std::string written = shortestDecimal(value);
    const auto whole = grammar().longestPrefix(written);
    require(whole && *whole == written, "the written form is all number");
    require(significantDigits(written) <= 7, "at most seven significant digits");
    const float readBack = numericValue(written);
    if (holdsInSevenDigits(value))
        require(sameBits(readBack, value), "the written form reads back the same");
    else
        require(sameBits(numericValue(shortestDecimal(readBack)), readBack),
                "a rounded value reads back the same");
    require(sameBits(numericValue(numberField(value)), readBack),
            "the screen form reads as the written form");
}

}  // namespace
}  // namespace vek::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vek;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fuzz::Expected expected = fuzz::referenceValue(text);
    float value = 0.0f;
    try {
        value = numericValue(text);
    } catch (const RunFailure& failure) {
        fuzz::require(expected.overflow, "only a value beyond single precision fails");
        fuzz::require(failure.kind() == FailureKind::Other, "an overflow fails as Other");
        return 0;
    }
    fuzz::require(!expected.overflow, "a value beyond single precision fails");
    fuzz::require(fuzz::sameBits(value, expected.value), "the value strtof gives the prefix");
    fuzz::checkWrittenForm(value);
    return 0;
}
