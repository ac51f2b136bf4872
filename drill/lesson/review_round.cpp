#include "drill/lesson/review_round.hpp"

#include "console/console.hpp"
#include "console/numbers.hpp"
#include "drill/lesson/question_screen.hpp"
#include "drill/lesson/score_screen.hpp"
#include "drill/rewards/serenade.hpp"
#include "drill/state/drill_state.hpp"
#include "material/progress/local_time.hpp"
#include "material/progress/pass_log.hpp"

#include <ctime>
#include <utility>

namespace vek {

namespace {

// The round borrows the drill's unit; whatever ends it, the unit comes back.
class BorrowedUnit {
  public:
    explicit BorrowedUnit(DrillState& state)
        : state_(state), unit_(state.unit), typedNumber_(state.typedNumber)
    {
    }
    ~BorrowedUnit()
    {
        state_.unit = std::move(unit_);
        state_.typedNumber = typedNumber_;
    }
    BorrowedUnit(const BorrowedUnit&) = delete;
    BorrowedUnit& operator=(const BorrowedUnit&) = delete;

  private:
    DrillState& state_;
    UnitFile unit_;
    float typedNumber_;
};

void loadItems(DrillState& state, const std::vector<ReviewItem>& items)
{
    state.unit = UnitFile{};
    state.unit.unitText = reviewPassName;
    for (std::size_t i = 0; i < items.size() && i < itemsPerUnit; ++i) {
        state.unit.items[i] = items[i].item;
        state.unit.questions[i] = items[i].question;
        state.unit.answers[i] = items[i].answer;
    }
}

void runPass(Console& console, DrillState& state, const std::vector<ReviewItem>& items)
{
    state.lesson = LessonState{};
    const auto count = static_cast<float>(std::min(items.size(), itemsPerUnit));
    while (state.lesson.itemNumber <= count) {
        // The question screen names the unit the item comes from.
        const auto& item = items[static_cast<std::size_t>(state.lesson.itemNumber) - 1];
        state.typedNumber = numericValue(item.unitText);
        if (askItem(console, state) == Attempt::Finished) state.lesson.itemNumber += 1;
    }
}

void logReview(Console& console, const DrillState& state, const std::vector<ReviewItem>& items)
{
    PassRecord pass;
    pass.time = localTimeText(std::time(nullptr));
    pass.unitFile = reviewPassName;
    pass.direction = reviewDirection(items);
    pass.score = static_cast<int>(state.lesson.score);
    for (std::size_t i = 0; i < items.size() && i < itemsPerUnit; ++i) {
        if (!state.lesson.wrongAnswers[i]) continue;
        pass.missed.push_back({static_cast<int>(i) + 1, items[i].item.french, items[i].answer,
                               *state.lesson.wrongAnswers[i]});
    }
    console.appendRecord(passLogName, passLogRows(pass), passLogHeader());
}

}  // namespace

void runReviewRound(Console& console, DrillState& state, const std::vector<ReviewItem>& items)
{
    if (items.empty()) return;
    const BorrowedUnit borrowed(state);
    loadItems(state, items);
    do {
        runPass(console, state, items);
        logReview(console, state, items);
    } while (showScoreScreen(console, state.lesson.score) == ScoreChoice::Repeat);
    offerSerenade(console, state.lesson.score, state.lesson.praiseNumber,
                  state.settings.musicSpeed);
}

}  // namespace vek
