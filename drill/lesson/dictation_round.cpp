#include "drill/lesson/dictation_round.hpp"

#include "console/console.hpp"
#include "console/numbers.hpp"
#include "drill/lesson/answer_screens.hpp"
#include "drill/lesson/coach_screens.hpp"
#include "drill/lesson/pass_logging.hpp"
#include "drill/lesson/question_screen.hpp"
#include "drill/lesson/score_screen.hpp"
#include "drill/lesson/spoken_lines.hpp"
#include "drill/lesson/unit_loading.hpp"
#include "drill/state/drill_state.hpp"
#include "drill/state/escape_check.hpp"
#include "material/answers/answer_matching.hpp"
#include "material/file_names.hpp"
#include "material/progress/pass_record.hpp"

#include <utility>
#include <vector>

namespace vek {

namespace {

// The question screen's rows, the French heard in place of the question on
// row 11.
constexpr std::string_view dictationRequest = "Type the French You Hear, or ? to Hear It Again";
constexpr std::string_view listening = "(the French line is spoken)";

// The round borrows the drill's unit and pass; whatever ends it, they come back.
class BorrowedLesson {
  public:
    explicit BorrowedLesson(DrillState& state)
        : state_(state), unit_(state.unit), lesson_(std::exchange(state.lesson, LessonState{})),
          typedNumber_(state.typedNumber), direction_(state.settings.direction)
    {
    }
    ~BorrowedLesson()
    {
        state_.unit = std::move(unit_);
        state_.lesson = std::move(lesson_);
        state_.typedNumber = typedNumber_;
        state_.settings.direction = std::move(direction_);
    }
    BorrowedLesson(const BorrowedLesson&) = delete;
    BorrowedLesson& operator=(const BorrowedLesson&) = delete;

  private:
    DrillState& state_;
    UnitFile unit_;
    LessonState lesson_;
    float typedNumber_;
    std::string direction_;
};

// Once answered, the English takes the question's row; the answer screens
// then go on below as in a lesson.
void revealEnglish(Console& console, const std::string& english)
{
    const int row = console.screen().cursorRow();
    const int column = console.screen().cursorColumn();
    console.locate(11, 1);
    console.printText(std::string(listening.size(), ' '));
    console.locate(11, 1);
    console.printText(english);
    console.locate(row, column);
}

// As a question of a lesson, the French heard and typed: the say-again key
// and a reference screen bring the same item back.
Attempt askDictated(Console& console, DrillState& state, std::size_t index)
{
    const UnitItem& item = state.unit.items[index];
    drawQuestionScreen(console, state, dictationRequest, listening);
    console.sayAtPrompt(spokenFrench(item.french));
    const std::string typed = console.lineInput();
    console.printLine();
    console.printLine();
    EscapeCheck(console, typed);
    if (typed == sayAgainKey || openedReference(console, typed)) return Attempt::AskAgain;
    revealEnglish(console, item.english);
    const std::string normalised = normaliseAnswer(typed);
    if (!normalised.empty()) {
        console.printLine();
        printEcho(console, state, index, normalised);
        console.printLine();
        if (answerAccepted(state, normalised, item.french)) {
            state.lesson.wrongAnswers[index].reset();
            showRightAnswer(console, state, index);
            return Attempt::Finished;
        }
    }
    state.lesson.wrongAnswers[index] = normalised;
    return showWrongAnswer(console, state, index, typed);
}

// False when the log could not take the pass, which its score screen then says.
bool logDictation(Console& console, const DrillState& state, const std::vector<std::size_t>& asked)
{
    PassRecord pass = passOfUnit(console, state, PassDirection::Dictation);
    for (const std::size_t index : asked) {
        if (!state.lesson.wrongAnswers[index]) continue;
        const std::string& french = state.unit.items[index].french;
        pass.missed.push_back(
            {static_cast<int>(index) + 1, french, french, *state.lesson.wrongAnswers[index]});
    }
    return appendToPassLog(console, pass);
}

}  // namespace

void runDictationRound(Console& console, DrillState& state, std::string_view unitText)
{
    const BorrowedLesson borrowed(state);
    // Loaded English to French: the answer screens then show the English
    // above the French, and the French is the answer matched.
    state.settings.direction = "E";
    loadUnit(console, state, unitText);
    state.typedNumber = numericValue(unitText);
    std::vector<std::size_t> asked;
    for (std::size_t index = 0; index < itemsPerUnit; ++index)
        if (!state.unit.items[index].french.empty()) asked.push_back(index);
    for (;;) {  // R at the score asks the unit again
        state.lesson = LessonState{};
        for (const std::size_t index : asked) {
            state.lesson.itemNumber = static_cast<float>(index + 1);
            while (askDictated(console, state, index) == Attempt::AskAgain) {}
        }
        const bool logged = logDictation(console, state, asked);
        if (showDictationScoreScreen(console, static_cast<std::size_t>(state.lesson.score),
                                     asked.size(), logged) != ScoreChoice::Repeat)
            return;
    }
}

}  // namespace vek
