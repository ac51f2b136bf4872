#include "drill/lesson/review_round.hpp"

#include "console/clock.hpp"
#include "console/console.hpp"
#include "console/numbers.hpp"
#include "drill/lesson/memory_round.hpp"
#include "drill/lesson/score_screen.hpp"
#include "drill/rewards/serenade.hpp"
#include "drill/state/drill_state.hpp"
#include "material/progress/local_time.hpp"
#include "material/progress/pass_log.hpp"

#include <algorithm>
#include <numeric>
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

void logReview(Console& console, const std::vector<ReviewItem>& items, const RoundResult& round)
{
    PassRecord pass;
    pass.time = localTimeText(console.clock().now());
    pass.unitFile = reviewPassName;
    pass.direction = reviewDirection(items);
    pass.score = static_cast<int>(round.right);
    for (std::size_t i = 0; i < round.missed.size(); ++i) {
        const std::size_t index = round.missed[i];
        pass.missed.push_back({static_cast<int>(index) + 1, items[index].item.french,
                               items[index].answer, round.typed[i]});
    }
    console.appendRecord(passLogName, passLogRows(pass), passLogHeader());
}

}  // namespace

void runReviewRound(Console& console, DrillState& state, const std::vector<ReviewItem>& items)
{
    if (items.empty()) return;
    const BorrowedUnit borrowed(state);
    loadItems(state, items);
    std::vector<std::size_t> asked(std::min(items.size(), itemsPerUnit));
    std::iota(asked.begin(), asked.end(), std::size_t{0});
    // The question screen names the unit each item comes from.
    const auto nameUnit = [&](std::size_t index) {
        state.typedNumber = numericValue(items[index].unitText);
    };
    RoundResult round;
    do {
        round = runMemoryRound(console, state, asked, nameUnit);
        logReview(console, items, round);
    } while (showScoreScreen(console, static_cast<float>(round.right)) == ScoreChoice::Repeat);
    offerSerenade(console, static_cast<float>(round.right), state.lesson.praiseNumber,
                  state.settings.musicSpeed);
}

}  // namespace vek
