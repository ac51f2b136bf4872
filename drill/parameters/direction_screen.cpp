/*
 * Asks which way the drill translates and keeps the reply as text in the settings record. The loop
 * shows the present direction, stores the reply, and returns once the stored text is a known
 * letter.
 */
#include "drill/parameters/direction_screen.hpp"

#include "console/console.hpp"
#include "drill/state/escape_check.hpp"
#include "drill/state/settings_record.hpp"

#include <array>
#include <string_view>

namespace vek {

namespace {

constexpr std::string_view frenchToEnglishStatus = "Program is now in French to English Mode";
constexpr std::string_view englishToFrenchStatus = "Program is now in English to French Mode";
constexpr std::array<std::string_view, 2> rows = {
    "",
    "                    Enter E for English to French Mode or",
};
constexpr std::string_view prompt = "                    Enter F for French to English Mode  ";
constexpr char directionOfEnter = 'E';

// Both cases are accepted and neither is converted, so a typed e is stored as e. Readers of the
// direction have to allow for both.
bool isDirection(std::string_view typed)
{
    return typed == "E" || typed == "e" || isFrenchToEnglish(typed);
}

}  // namespace

void askDirection(Console& console, SettingsRecord& settings)
{
    for (;;) {
        console.clearScreen();
        console.locate(10, 19);
        // Text that is not French to English shows as English to French, including a refused reply
        // such as Q from the pass before.
        console.printLine(isFrenchToEnglish(settings.direction) ? frenchToEnglishStatus
                                                                : englishToFrenchStatus);
        for (const auto row : rows)
            console.printLine(row);
        // Stored before the escape test: an M typed here stays the direction.
        settings.direction = console.promptInput(prompt, /*withQuestionMark=*/false);
        EscapeCheck(console, settings.direction);
        // Filled in before the test below, so that ENTER alone passes it and ends the loop.
        if (settings.direction.empty()) settings.direction.assign(1, directionOfEnter);
        if (isDirection(settings.direction)) return;
    }
}

}  // namespace vek
