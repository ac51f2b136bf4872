/*
 * Describes the music speed question for askControlNumber, which shows it and stores the reply in
 * the settings record. It differs from the flash time question in its wording and in having a
 * lower bound only.
 */
#include "drill/parameters/music_speed_screen.hpp"

#include "drill/parameters/control_number_screen.hpp"
#include "drill/state/settings_record.hpp"

#include <array>
#include <limits>
#include <string_view>

namespace vek {

namespace {

constexpr std::array<std::string_view, 1> linesBefore = {
    "Your Computer Speed may affect the music",
};
constexpr std::string_view numberLead = "                   The Music Speed Control Number is now";
constexpr std::array<std::string_view, 2> linesAfter = {
    "",
    "                 Enter a Number less than 33 for slower Music",
};
// The 33 in these texts is advice to the learner; the bounds below do not depend on it, so a
// change to one does not carry over to the other.
constexpr std::string_view prompt =
    "                 Enter a Number more than 33 for faster Music  ";

}  // namespace

void askMusicSpeed(Console& console, SettingsRecord& settings)
{
    // An infinite upper bound lets every finite number from 1 up pass. Infinity itself would pass
    // too, but askControlNumber turns it away before it compares.
    const ControlNumberScreen screen = {.row = 10,
                                        .column = 20,
                                        .linesBefore = linesBefore,
                                        .numberLead = numberLead,
                                        .linesAfter = linesAfter,
                                        .prompt = prompt,
                                        .lowest = 1,
                                        .highest = std::numeric_limits<float>::infinity()};
    askControlNumber(console, screen, settings.musicSpeed);
}

}  // namespace vek
