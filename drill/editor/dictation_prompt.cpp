/*
 * Asks which unit to dictate, repeating the question until a unit's file is found or no number is
 * given. Success does not return: it throws StartDictation with the number text for a caller to
 * catch. A normal return means no dictation, with either an empty view or the row that says speech
 * is off.
 */
#include "drill/editor/dictation_prompt.hpp"

#include "console/console.hpp"
#include "console/name_lookup.hpp"
#include "console/run_failure.hpp"
#include "drill/editor/editor_rows.hpp"
#include "drill/state/dictation_request.hpp"
#include "drill/state/drill_state.hpp"
#include "material/file_names.hpp"

#include <optional>
#include <string>

namespace vek {

namespace {

// Row 2, rows 5 to 7, the prompt on row 10 (and below it when asked again).
constexpr std::string_view title = "DICTATION";
constexpr std::string_view rows[] = {
    "   Each French line of the unit is spoken: type it, with the accent codes.",
    "   Then the English and the phonetic line are shown. ? alone says it again.",
    "   The unit file is not changed; the log keeps the score as a dictation.",
};
constexpr std::string_view prompt =
    "        Enter the Unit Number, or Press ENTER for the Editor Menu  ";
constexpr std::string_view missingTail = " is not here: there is no unit to dictate.";
// The menu's last row, when speech is off.
constexpr std::string_view needsSpeech =
    "        A dictation speaks the French: turn speech on with 8 first.";

// A lookup that fails counts as not found, so the question is asked again instead of the failure
// leaving the screen.
bool unitFound(Console& console, const std::string& name)
{
    try {
        return findName(console.fileSystem(), name).has_value();
    } catch (const RunFailure&) {
        return false;
    }
}

}  // namespace

std::string_view askDictationUnit(Console& console, DrillState& state)
{
    // Tested before anything is drawn, so this refusal leaves the screen as it was. The returned
    // view points at a constant and stays valid.
    if (!state.speechOn) return needsSpeech;
    const auto draw = [&console] { drawStartScreen(console, title, rows); };
    draw();
    for (;;) {
        const auto unitText = askNumberText(console, state, prompt, unitFileName, draw);
        if (!unitText) return {};
        const std::string name = unitFileName(*unitText);
        if (unitFound(console, name)) throw StartDictation{*unitText};
        // The loop does not call draw() again, so the message stays in view when the question is
        // repeated.
        console.printLine();
        console.printLine("   " + name + std::string(missingTail));
    }
}

}  // namespace vek
