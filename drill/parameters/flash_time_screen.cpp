/*
 * Supplies the wording, position and bounds of the flash time question and leaves the asking to
 * askControlNumber. That function writes into the settings record through the reference it is
 * given, so there is no result to copy back.
 */
#include "drill/parameters/flash_time_screen.hpp"

#include "drill/parameters/control_number_screen.hpp"
#include "drill/state/settings_record.hpp"

#include <array>
#include <string_view>

namespace vek {

namespace {

constexpr std::array<std::string_view, 2> linesBefore = {
    "Your Computer Speed Affects The Time The Reward",
    "                   For a Correct Answer Remains on the Screen",
};
// Ends without a line break in the layout, since the present number follows on this same row, row
// 12 of the screen.
constexpr std::string_view numberLead = "                       The Present Control Number is ";
constexpr std::array<std::string_view, 3> linesAfter = {
    "                  Enter a Lower Value for a Shorter Flash Time",
    "                  Enter a Higher Value for a Longer Flash Time",
    "",
};
constexpr std::string_view prompt = "                        Enter a Number (from 1 to 100)  ";

}  // namespace

void askFlashTime(Console& console, SettingsRecord& settings)
{
    // Only the first line is placed at column 17; the later ones start at column 1 and bring their
    // own spaces. Both bounds are accepted, so 1 and 100 pass and 100.5 is asked again.
    const ControlNumberScreen screen = {.row = 10,
                                        .column = 17,
                                        .linesBefore = linesBefore,
                                        .numberLead = numberLead,
                                        .linesAfter = linesAfter,
                                        .prompt = prompt,
                                        .lowest = 1,
                                        .highest = 100};
    askControlNumber(console, screen, settings.flashTime);
}

}  // namespace vek
