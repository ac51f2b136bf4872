#include "drill/lesson/coach_screens.hpp"

#include "console/console.hpp"
#include "drill/lesson/coach_line.hpp"
#include "drill/rewards/flash_pause.hpp"
#include "drill/state/drill_state.hpp"
#include "material/answers/answer_matching.hpp"
#include "material/answers/slip_classifier.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vek {

namespace {

// \x82 is é in code page 437.
constexpr std::string_view copiedBack = "Bien copi\x82 !";

// Red first, as a teacher's pen; the next when the settings use it.
constexpr std::array<std::uint8_t, 8> markColours = {4, 6, 5, 2, 3, 1, 7, 0};

// Left free by the wrong-answer screen: the last column of the bottom row
// would scroll the screen.
constexpr std::size_t lineWidth = 79;

std::uint8_t markColour(std::uint8_t foreground, std::uint8_t background)
{
    for (const std::uint8_t colour : markColours)
        if (colour != foreground && colour != background) return colour;
    return foreground;
}

AnswerLanguage answerLanguage(const DrillState& state)
{
    return isFrenchToEnglish(state.settings.direction) ? AnswerLanguage::English
                                                       : AnswerLanguage::French;
}

// The row below the prompt that comes next, when the screen has one.
int coachRow(const Console& console)
{
    const int row = console.screen().cursorRow() + 1;
    return row <= VirtualScreen::rows ? row : 0;
}

}  // namespace

void printEcho(Console& console, const DrillState& state, std::size_t index,
               std::string_view normalised)
{
    const std::string& expected = state.unit.answers[index];
    if (!state.coachOn || answersMatch(normalised, expected)) {
        console.printLine(normalised);
        return;
    }
    const std::uint8_t foreground = console.screen().foreground();
    const std::uint8_t background = console.screen().background();
    const float marked = markColour(foreground, background);
    const std::vector<bool> differs = differingLetters(normalised, expected);
    // Runs of one colour at a time, so the terminal changes colour per run.
    std::size_t at = 0;
    while (at < normalised.size()) {
        std::size_t end = at;
        while (end < normalised.size() && differs[end] == differs[at])
            ++end;
        console.setColors(differs[at] ? marked : foreground, background);
        console.printText(normalised.substr(at, end - at));
        at = end;
    }
    console.setColors(foreground, background);
    console.printLine();
}

void showCoachLine(Console& console, const DrillState& state, std::size_t index,
                   std::string_view typed)
{
    const int row = coachRow(console);
    if (!state.coachOn || row == 0) return;
    const Slip slip = classifySlip(
        {typed, state.unit.answers[index], state.unit.questions[index], answerLanguage(state)});
    const int promptRow = console.screen().cursorRow();
    const int promptColumn = console.screen().cursorColumn();
    console.locate(row, 1);
    console.printText(coachLine(slip, lineWidth));
    console.locate(promptRow, promptColumn);
}

bool acknowledgedCopy(Console& console, const DrillState& state, std::size_t index,
                      std::string_view reply)
{
    if (!state.coachOn) return false;
    const std::string normalised = normaliseAnswer(reply);
    if (normalised.empty() || !answersMatch(normalised, state.unit.answers[index])) return false;
    // On the row the reply left the cursor on, over the coach's line there.
    std::string row(copiedBack);
    row.resize(lineWidth, ' ');
    console.locate(console.screen().cursorRow(), 1);
    console.printText(row);
    FlashPause(console, state.settings.flashTime);
    return true;
}

}  // namespace vek
