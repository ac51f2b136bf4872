#include "drill/lesson/unit_prompt.hpp"

#include "console/console.hpp"
#include "console/numbers.hpp"
#include "drill/lesson/due_units.hpp"
#include "drill/lesson/lesson_loop.hpp"
#include "drill/lesson/unit_loading.hpp"
#include "drill/state/drill_state.hpp"
#include "drill/state/escape_check.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vek {

namespace {

constexpr std::string_view unitPrompt = "                              Select Unit by Number  ";
// With the coach on, the row below the prompt: "Due today: 9, 7 French to
// English (new: 1, 2)", centred.

// The direction a due unit is drilled in, for its one pass; the settings are
// as they were afterwards, however the lesson ends.
class DirectionForThePass {
  public:
    DirectionForThePass(DrillState& state, std::optional<PassDirection> direction)
        : state_(state), saved_(state.settings.direction)
    {
        if (direction)
            state.settings.direction = *direction == PassDirection::FrenchToEnglish ? "F" : "E";
    }
    ~DirectionForThePass() { state_.settings.direction = saved_; }
    DirectionForThePass(const DirectionForThePass&) = delete;
    DirectionForThePass& operator=(const DirectionForThePass&) = delete;

  private:
    DrillState& state_;
    std::string saved_;
};

// The row under the prompt, which the cursor then leaves for the prompt.
void showDueToday(Console& console, const UnitSchedule& schedule)
{
    const int promptRow = console.screen().cursorRow();
    if (promptRow >= VirtualScreen::rows) return;  // no row below it
    const int width = console.screen().width();
    const std::string line = dueTodayLine(schedule, static_cast<std::size_t>(width - 2));
    console.locate(promptRow + 1, (width - static_cast<int>(line.size())) / 2 + 1);
    console.printText(line);
    console.locate(promptRow, 1);
}

void drill(Console& console, DrillState& state, const std::string& unitText)
{
    // The text as typed names the file: 03 is FR03.DAT, not FR3.DAT.
    loadUnit(console, state, unitText);
    runLesson(console, state);
}

}  // namespace

NextScreen askUnitNumber(Console& console, DrillState& state)
{
    for (;;) {  // asked again below the last attempt
        console.printLine();
        std::optional<DueUnit> due;
        if (state.coachOn) {
            if (const auto schedule = todaysSchedule(console, state.dueSchedule)) {
                showDueToday(console, *schedule);
                due = firstDueUnit(*schedule);
            }
        }
        const std::string unitText = console.promptInput(unitPrompt, /*withQuestionMark=*/false);
        state.typedNumber = numericValueOrInfinity(unitText);
        EscapeCheck(console, unitText);
        if (unitText.empty() && due) {
            state.typedNumber = numericValueOrInfinity(due->unitText);
            const DirectionForThePass direction(state, due->direction);
            drill(console, state, due->unitText);
            return NextScreen::MainMenu;
        }
        if (state.typedNumber >= 1) {
            drill(console, state, unitText);
            return NextScreen::MainMenu;
        }
    }
}

}  // namespace vek
