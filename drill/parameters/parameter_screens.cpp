/*
 * Runs the parameter questions in turn on the one settings record held in the drill state, then
 * saves it.
 */
#include "drill/parameters/parameter_screens.hpp"

#include "drill/parameters/color_screens.hpp"
#include "drill/parameters/direction_screen.hpp"
#include "drill/parameters/flash_time_screen.hpp"
#include "drill/parameters/music_speed_screen.hpp"
#include "drill/parameters/settings_file.hpp"
#include "drill/state/drill_state.hpp"

namespace vek {

void runParameterScreens(Console& console, DrillState& state)
{
    SettingsRecord& settings = state.settings;
    if (askPrintColor(console, settings) == PrintColorChoice::Chosen)
        askContrastColor(console, settings);
    // Needed for both outcomes of the colour question, and done here so that the screens below
    // already appear in the new colours.
    applyColors(console, settings);
    askFlashTime(console, settings);
    askMusicSpeed(console, settings);
    askDirection(console, settings);
    writeSettings(console, settings);
}

}  // namespace vek
