/*
 * Shows what follows once an answer has been judged right or wrong. showRightAnswer gives the
 * reward and the item's lines, pauses and counts the point without asking anything.
 * showWrongAnswer gives the expected lines and a coach line, then lets askToContinue fetch a
 * reply, and its result tells the caller whether the question has to be put again.
 */
#include "drill/lesson/answer_screens.hpp"

#include "console/console.hpp"
#include "drill/lesson/coach_screens.hpp"
#include "drill/lesson/spoken_lines.hpp"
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
// With speech on: the same prompt with the key that says the French again.
constexpr std::string_view continuePromptSpeaking =
    "          Enter R or S, ? to Hear It Again, or Press Enter to Continue   ";

// The say-again key asks again on the same row, the French spoken anew.
std::string askToContinue(Console& console, const DrillState& state, std::size_t index)
{
    if (!state.speechOn) {
        const std::string reply = console.promptInput(continuePrompt, /*withQuestionMark=*/false);
        EscapeCheck(console, reply);
        return reply;
    }
    for (;;) {
        const std::string reply =
            console.promptInput(continuePromptSpeaking, /*withQuestionMark=*/false);
        EscapeCheck(console, reply);
        // Only the say-again key stays in the loop; any other reply, an empty one included, is
        // left for the caller to interpret.
        if (reply != sayAgainKey) return reply;
        // ENTER moved the cursor below the prompt, or scrolled the prompt up a row.
        const int promptRow = console.screen().cursorRow() - 1;
        console.locate(promptRow, 1);
        // Blanks the old prompt and reply. One column is left out so that the text does not fill
        // the row and carry the cursor onto the next.
        console.printText(std::string(static_cast<std::size_t>(console.screen().width() - 1), ' '));
        console.locate(promptRow, 1);
        console.sayAtPrompt(spokenFrench(state.unit.items[index].french));
    }
}

}  // namespace

// The index picks the same item from questions, answers and items, so it has to be in range for
// all three.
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
    // Spoken before the pause, while the item's lines are on the screen.
    sayAnswerNow(console, state, index);
    FlashPause(console, flashTime);
    console.printLine();
    console.printLine();
    // Counted last, so an exception out of any step above leaves the score as it was.
    lesson.score += 1;
}

Attempt showWrongAnswer(Console& console, DrillState& state, std::size_t index,
                        std::string_view typed)
{
    console.printLine(state.unit.answers[index]);
    console.printLine();
    console.printLine(state.unit.items[index].phonetic);
    console.printLine();
    showCoachLine(console, state, index, typed);
    sayAnswerAtPrompt(console, state, index);
    const std::string reply = askToContinue(console, state, index);
    // Returns before acknowledgedCopy, so a reply that opened a reference screen is not passed on
    // as a copy.
    if (openedReference(console, reply)) return Attempt::AskAgain;
    acknowledgedCopy(console, state, index, reply);
    return Attempt::Finished;
}

}  // namespace vek
