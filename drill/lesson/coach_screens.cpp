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

// Under the echo where letters are missing.
constexpr std::string_view gapMark = "^";

// How long after "Bien copié !" an ENTER alone still goes on from it, in
// seconds: a learner who took it for a prompt presses ENTER once it is gone.
constexpr std::time_t continueWindow = 3;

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

// A caret on the empty row below the echo, under the letter before which
// letters are missing (or just after the last), in the text's colour: the
// shape marks it, and a colour change per caret costs a slow line more than the
// caret. An echo that wrapped gets them under its last row only.
void markGaps(Console& console, const std::vector<bool>& missingBefore, int startColumn,
              std::size_t echoLength)
{
    const int row = console.screen().cursorRow();
    const int width = console.screen().width();
    const auto offset = static_cast<std::size_t>(startColumn - 1);
    const std::size_t lastRow = (offset + echoLength - 1) / static_cast<std::size_t>(width);
    for (std::size_t at = 0; at < missingBefore.size(); ++at) {
        if (!missingBefore[at] || (offset + at) / static_cast<std::size_t>(width) != lastRow)
            continue;
        const int column = static_cast<int>((offset + at) % static_cast<std::size_t>(width)) + 1;
        // The last cell of the bottom row would scroll the screen.
        if (row == VirtualScreen::rows && column == width) continue;
        console.locate(row, column);
        console.printText(gapMark);
    }
    console.locate(row, 1);
}

}  // namespace

bool answerAccepted(const DrillState& state, std::string_view normalised, std::string_view expected)
{
    return answersMatch(normalised, expected) &&
           !(state.coachOn && contradictingNote(normalised, expected));
}

void printEcho(Console& console, const DrillState& state, std::size_t index,
               std::string_view normalised)
{
    const std::string& expected = state.unit.answers[index];
    if (!state.coachOn || answerAccepted(state, normalised, expected)) {
        console.printLine(normalised);
        return;
    }
    const std::uint8_t foreground = console.screen().foreground();
    const std::uint8_t background = console.screen().background();
    const float marked = markColour(foreground, background);
    const EchoMarks marks = echoMarks(normalised, expected);
    const int startColumn = console.screen().cursorColumn();
    // Runs of one colour at a time, so the terminal changes colour per run.
    std::size_t at = 0;
    while (at < normalised.size()) {
        std::size_t end = at;
        while (end < normalised.size() && marks.differs[end] == marks.differs[at])
            ++end;
        console.setColors(marks.differs[at] ? marked : foreground, background);
        console.printText(normalised.substr(at, end - at));
        at = end;
    }
    console.printLine();
    console.setColors(foreground, background);
    markGaps(console, marks.missingBefore, startColumn, normalised.size());
    console.setColors(foreground, background);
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

bool acknowledgedCopy(Console& console, DrillState& state, std::size_t index,
                      std::string_view reply)
{
    if (!state.coachOn) return false;
    const std::string normalised = normaliseAnswer(reply);
    if (normalised.empty() || !answerAccepted(state, normalised, state.unit.answers[index]))
        return false;
    // On the row the reply left the cursor on, over the coach's line there.
    std::string row(copiedBack);
    row.resize(lineWidth, ' ');
    console.locate(console.screen().cursorRow(), 1);
    console.printText(row);
    FlashPause(console, state.settings.flashTime);
    console.letEnterGoOnFor(continueWindow);
    return true;
}

}  // namespace vek
