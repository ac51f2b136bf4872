#include "drill/lesson/lesson_loop.hpp"

#include "console/console.hpp"
#include "drill/frame/drill_state.hpp"
#include "drill/frame/escape_check.hpp"
#include "drill/lesson/answer_matching.hpp"
#include "drill/lesson/score_screen.hpp"
#include "drill/lesson/unit_saving.hpp"
#include "drill/reference/pronunciation_guide.hpp"
#include "drill/reference/rules_page.hpp"
#include "drill/rewards/reward.hpp"
#include "drill/rewards/serenade.hpp"

#include <string>
#include <string_view>

namespace vek {

namespace {

// The question screen, top to bottom; the question itself goes on row 11.
constexpr std::string_view header =
    "Enter m for Menu or x for DOS                              Unit # ";
constexpr std::string_view rulesOffer = "Enter R or r for Rules or";
constexpr std::string_view soundsOffer = "Enter S or s for Sounds or";
constexpr std::string_view translationRequest = "Enter Translation";
// Below the expected answer after a wrong one.
constexpr std::string_view continuePrompt =
    "                      Enter R or S or Press Enter to Continue   ";

constexpr float itemsPerPass = 20;

enum class Attempt { Finished, AskAgain };

// R or S alone opens a reference screen. The answer row hands over the line as
// typed, so there a blank beside the letter makes it an answer.
bool openedReference(Console& console, std::string_view typed)
{
    if (typed == "R" || typed == "r") {
        showRulesPage(console);
        return true;
    }
    if (typed == "S" || typed == "s") {
        showPronunciationGuide(console);
        return true;
    }
    return false;
}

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

Attempt showWrongAnswer(Console& console, const DrillState& state, std::size_t index)
{
    console.printLine(state.unit.answers[index]);
    console.printLine();
    console.printLine(state.unit.items[index].phonetic);
    console.printLine();
    const std::string reply = console.promptInput(continuePrompt, /*withQuestionMark=*/false);
    EscapeCheck(console, reply);
    return openedReference(console, reply) ? Attempt::AskAgain : Attempt::Finished;
}

Attempt askItem(Console& console, DrillState& state)
{
    const auto index = static_cast<std::size_t>(state.lesson.itemNumber) - 1;
    console.clearScreen();
    console.printText(header);
    console.printNumber(state.typedNumber, /*endLine=*/true);
    console.printLine();
    console.printLine(rulesOffer);
    console.printLine();
    console.printLine(soundsOffer);
    console.printLine();
    console.printLine(translationRequest);
    // A question longer than a row moves everything below it down.
    console.locate(11, 1);
    console.printLine(state.unit.questions[index]);
    console.printLine();
    console.printLine();
    const std::string typed = console.lineInput();
    console.printLine();
    console.printLine();

    EscapeCheck(console, typed);
    if (openedReference(console, typed)) return Attempt::AskAgain;
    const std::string normalised = normaliseAnswer(typed);
    if (!normalised.empty()) {
        console.printLine();
        console.printLine(normalised);
        console.printLine();
        if (answersMatch(normalised, state.unit.answers[index])) {
            showRightAnswer(console, state, index);
            return Attempt::Finished;
        }
    }
    return showWrongAnswer(console, state, index);
}

void runPass(Console& console, DrillState& state)
{
    state.lesson = LessonState{};
    while (state.lesson.itemNumber <= itemsPerPass) {
        // A reference screen brings back the same item, answered anew.
        if (askItem(console, state) == Attempt::Finished) state.lesson.itemNumber += 1;
    }
}

}  // namespace

void runLesson(Console& console, DrillState& state)
{
    do {
        runPass(console, state);
        saveRotatedUnit(console, state);
    } while (showScoreScreen(console, state.lesson.score));
    offerSerenade(console, state.lesson.score, state.lesson.praiseNumber,
                  state.settings.musicSpeed);
}

}  // namespace vek
