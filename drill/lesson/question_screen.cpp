/*
 * Asks one item and judges the reply. askItem draws the screen, reads a line and tries it as an
 * escape, then as a reference letter, then as an answer; the outcome goes into wrongAnswers, from
 * which the log and the round of missed items are made. The caller sets itemNumber beforehand and
 * calls again on AskAgain.
 */
#include "drill/lesson/question_screen.hpp"

#include "console/console.hpp"
#include "drill/lesson/answer_screens.hpp"
#include "drill/lesson/coach_screens.hpp"
#include "drill/lesson/spoken_lines.hpp"
#include "drill/reference/pronunciation_guide.hpp"
#include "drill/reference/rules_page.hpp"
#include "drill/state/drill_state.hpp"
#include "drill/state/escape_check.hpp"
#include "material/answers/answer_matching.hpp"

#include <string>

namespace vek {

namespace {

// The question screen, top to bottom; the question itself goes on row 11.
constexpr std::string_view header =
    "Enter m for Menu or x for DOS                              Unit # ";
constexpr std::string_view rulesOffer = "Enter R or r for Rules or";
constexpr std::string_view soundsOffer = "Enter S or s for Sounds or";
constexpr std::string_view translationRequest = "Enter Translation";

}  // namespace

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

void drawQuestionScreen(Console& console, const DrillState& state, std::string_view request,
                        std::string_view question)
{
    console.clearScreen();
    console.printText(header);
    // The number comes from typedNumber, not from the loaded unit, which lets a review show a
    // different unit number for each item.
    console.printNumber(state.typedNumber, /*endLine=*/true);
    console.printLine();
    console.printLine(rulesOffer);
    console.printLine();
    console.printLine(soundsOffer);
    console.printLine();
    console.printLine(request);
    // A question longer than a row moves everything below it down.
    console.locate(11, 1);
    console.printLine(question);
    console.printLine();
    console.printLine();
}

Attempt askItem(Console& console, DrillState& state)
{
    // Item 1 is index 0; an itemNumber below 1 would wrap round to a huge index.
    const auto index = static_cast<std::size_t>(state.lesson.itemNumber) - 1;
    drawQuestionScreen(console, state, translationRequest, state.unit.questions[index]);
    sayQuestionAtPrompt(console, state, index);
    const std::string typed = console.lineInput();
    console.printLine();
    console.printLine();

    // Comes before anything is recorded, so leaving the lesson here does not mark the item as
    // missed.
    EscapeCheck(console, typed);
    if (openedReference(console, typed)) return Attempt::AskAgain;
    const std::string normalised = normaliseAnswer(typed);
    // A reply with nothing left after normalising skips the echo and the match and counts as
    // wrong.
    if (!normalised.empty()) {
        console.printLine();
        printEcho(console, state, index, normalised);
        console.printLine();
        if (answerAccepted(state, normalised, state.unit.answers[index])) {
            // Clears what an earlier asking of the item may have left, so that it is not listed as
            // missed.
            state.lesson.wrongAnswers[index].reset();
            showRightAnswer(console, state, index);
            return Attempt::Finished;
        }
    }
    // An empty string stored here is still a miss, since readers test whether a value is present,
    // not its text. The wrong-answer screen gets the line as typed instead.
    state.lesson.wrongAnswers[index] = normalised;
    return showWrongAnswer(console, state, index, typed);
}

}  // namespace vek
