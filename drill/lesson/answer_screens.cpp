#include "drill/lesson/answer_screens.hpp"

#include "console/console.hpp"
#include "drill/lesson/coach_screens.hpp"
#include "drill/rewards/flash_pause.hpp"
#include "drill/rewards/reward.hpp"
#include "drill/state/drill_state.hpp"
#include "drill/state/escape_check.hpp"

#include <string>
#include <string_view>

namespace vek {

namespace {

constexpr std::string_view continuePrompt =
    "                      Enter R or S or Press Enter to Continue   ";

}  // namespace

void showRightAnswer(Console& console, DrillState& state, std::size_t index)
{
    LessonState& lesson = state.lesson;
    const float flashTime = state.settings.flashTime;
    showReward(console, lesson.itemNumber, flashTime, lesson, state.praiseGenerator);
    console.printLine();
    console.printLine(state.unit.questions[index]);
    console.printLine();
    console.printLine();
    console.printLine(state.unit.answers[index]);
    console.printLine();
    console.printLine(state.unit.items[index].phonetic);
    FlashPause(console, flashTime);
    console.printLine();
    console.printLine();
    lesson.score += 1;
}

Attempt showWrongAnswer(Console& console, const DrillState& state, std::size_t index,
                        std::string_view typed)
{
    console.printLine(state.unit.answers[index]);
    console.printLine();
    console.printLine(state.unit.items[index].phonetic);
    console.printLine();
    showCoachLine(console, state, index, typed);
    const std::string reply = console.promptInput(continuePrompt, /*withQuestionMark=*/false);
    EscapeCheck(console, reply);
    if (openedReference(console, reply)) return Attempt::AskAgain;
    acknowledgedCopy(console, state, index, reply);
    return Attempt::Finished;
}

}  // namespace vek
