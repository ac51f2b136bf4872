#include "info/color_step.hpp"

#include "console/ascii.hpp"
#include "console/console.hpp"
#include "console/numbers.hpp"
#include "console/run_failure.hpp"

#include <string>
#include <string_view>

namespace vek {

namespace {

bool beginsWithNumber(std::string_view text)
{
    std::size_t at = text.find_first_not_of(' ');
    if (at == std::string_view::npos) return false;
    if (text[at] == '+' || text[at] == '-') ++at;
    if (at < text.size() && text[at] == '.') ++at;
    return at < text.size() && isAsciiDigit(text[at]);
}

// A colour file is written by hand: a word where a number belongs is a slip,
// and taking it as 0 would turn the pages black on black.
float colorField(Console& console)
{
    const std::string field = console.readField();
    if (!beginsWithNumber(field)) throw RunFailure(FailureKind::Other);
    return numericValue(field);
}

}  // namespace

void applyColorFile(Console& console)
{
    console.openInput("GO.DAT");
    const float foreground = colorField(console);
    const float background = colorField(console);
    console.close();
    // The number as read: 6.6 is applied (as 7), only 7 itself is not.
    if (foreground == 7) return;
    console.setColors(roundToInteger(foreground), roundToInteger(background));
}

}  // namespace vek
