/*
 * Asks for the two colours of the drill and puts them on the console. Both questions store the
 * number typed straight into the settings record, so a refused number stays there until the next
 * reply replaces it. The print colour comes first, because the contrast question ends by comparing
 * its own answer with the foreground already in the record. Applying the colours is a separate
 * step that reads the finished record.
 */
#include "drill/parameters/color_screens.hpp"

#include "console/console.hpp"
#include "console/numbers.hpp"
#include "drill/state/escape_check.hpp"
#include "drill/state/settings_record.hpp"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace vek {

namespace {

constexpr std::string_view printColorTitle = "COLOR OPTIONS FOR PRINT";
// The title is placed by locate, but these rows start at column 1 and carry their own indentation.
// With the title on row 7 they fill rows 8 to 19, which leaves row 20 for the prompt.
constexpr std::array<std::string_view, 12> printColorRows = {
    "",
    "                                 0 = Black",
    "                                 1 = Blue",
    "                                 2 = Green",
    "                                 3 = Cyan",
    "                                 4 = Red",
    "                                 5 = Magenta",
    "                                 6 = Yellow",
    "                                 7 = White",
    "",
    "",
    "                             Select by Number or",
};
constexpr std::string_view printColorPrompt =
    "                    Press ENTER to Ignore (White on Black) ";

constexpr std::string_view contrastTitle = "CONTRAST COLOR OPTIONS";
constexpr std::array<std::string_view, 5> contrastRows = {
    "",
    "                                 1 = CYAN",
    "                                 2 = MAGNENTA",
    "                                 3 = WHITE",
    "",
};
constexpr std::string_view contrastPrompt = "                              Select by Number  ";
constexpr std::string_view sameColorRow =
    "                     OOPS, Foreground Same as Background";
constexpr std::string_view differentPrompt =
    "                          Select a Different Number  ";

}  // namespace

PrintColorChoice askPrintColor(Console& console, SettingsRecord& settings)
{
    for (;;) {
        console.clearScreen();
        console.locate(7, 28);
        console.printLine(printColorTitle);
        for (const auto row : printColorRows)
            console.printLine(row);
        const std::string typed = console.promptInput(printColorPrompt, /*withQuestionMark=*/false);
        console.printLine();
        EscapeCheck(console, typed);
        // ENTER alone is handled before the text is read as a number. Both fields are set here, 7
        // on 0, so the caller can apply the colours without asking for a contrast.
        if (typed.empty()) {
            settings.foreground = 7;
            settings.background = 0;
            return PrintColorChoice::WhiteOnBlack;
        }
        const float typedValue = numericValueOrInfinity(typed);
        if (std::isinf(typedValue)) continue;  // a number beyond any colour: asked again
        // Fractions are kept: 2.4 is stored as 2.4 and accepted, while 7.4 is stored but fails the
        // test below, so the screen returns.
        settings.foreground = typedValue;
        if (settings.foreground >= 0 && settings.foreground <= 7) return PrintColorChoice::Chosen;
    }
}

void askContrastColor(Console& console, SettingsRecord& settings)
{
    for (;;) {
        console.clearScreen();
        console.locate(7, 29);
        console.printLine(contrastTitle);
        for (const auto row : contrastRows)
            console.printLine(row);
        const std::string typed = console.promptInput(contrastPrompt, /*withQuestionMark=*/false);
        EscapeCheck(console, typed);
        const float typedValue = numericValueOrInfinity(typed);
        // Tested before the assignment, so an infinite value never reaches the record and the
        // earlier background stays.
        if (std::isinf(typedValue)) continue;
        settings.background = typedValue;
        if (settings.background >= 1 && settings.background <= 3) break;
    }
    // The numbers as typed: 1.2 on 1 is no clash, although both show as 1.
    while (settings.background == settings.foreground) {
        // Nothing is cleared here, so the message appears below the contrast screen. With 2 on 2
        // it is printed, and a reply of 3 makes the numbers differ and ends the loop.
        console.printLine(sameColorRow);
        const std::string typed = console.promptInput(differentPrompt, /*withQuestionMark=*/false);
        console.printLine();
        EscapeCheck(console, typed);
        const float typedValue = numericValueOrInfinity(typed);
        // No colour is that far out; the next row asks again.
        if (std::isinf(typedValue)) continue;
        settings.background = typedValue;
    }
}

void applyColors(Console& console, const SettingsRecord& settings)
{
    // Only the values handed to the console are rounded; the record keeps 1.2 as 1.2, and that is
    // what the settings file receives.
    console.setColors(roundToInteger(settings.foreground), roundToInteger(settings.background));
}

}  // namespace vek
