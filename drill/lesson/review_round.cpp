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

// The round borrows the drill's unit and its direction, item by item; whatever
// ends it, both come back.
class BorrowedUnit {
  public:
    explicit BorrowedUnit(DrillState& state)
        : state_(state), unit_(state.unit), typedNumber_(state.typedNumber),
          direction_(state.settings.direction)
    {
    }
    ~BorrowedUnit()
    {
        state_.unit = std::move(unit_);
        state_.typedNumber = typedNumber_;
        state_.settings.direction = direction_;
    }
    BorrowedUnit(const BorrowedUnit&) = delete;
    BorrowedUnit& operator=(const BorrowedUnit&) = delete;

  private:
    DrillState& state_;
    UnitFile unit_;
    float typedNumber_;
    std::string direction_;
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

bool logReview(Console& console, const std::vector<ReviewItem>& items, const RoundResult& round)
{
    PassRecord pass;
    pass.time = localTimeText(console.clock().now());
    pass.unitFile = reviewPassName;
    pass.direction = reviewDirection(items);
    pass.score = static_cast<int>(round.right);
    // A row for every item asked, so that the record holds their number and
    // the next review learns from this one: one answered right has its answer
    // as typed.
    const std::size_t asked = std::min(items.size(), itemsPerUnit);
    for (std::size_t index = 0; index < asked; ++index) {
        const auto missed = std::find(round.missed.begin(), round.missed.end(), index);
        const std::string typed =
            missed == round.missed.end()
                ? items[index].answer
                : round.typed[static_cast<std::size_t>(missed - round.missed.begin())];
        pass.missed.push_back(
            {static_cast<int>(index) + 1, items[index].item.french, items[index].answer, typed});
    }
    return console.appendRecord(passLogName, passLogRows(pass), passLogHeader());
}

}  // namespace

void runReviewRound(Console& console, DrillState& state, const std::vector<ReviewItem>& items)
{
    if (items.empty()) return;
    const BorrowedUnit borrowed(state);
    loadItems(state, items);
    std::vector<std::size_t> asked(std::min(items.size(), itemsPerUnit));
    std::iota(asked.begin(), asked.end(), std::size_t{0});
    // The question screen names the unit each item comes from, and the coach
    // judges it in the direction it was missed in.
    const auto nameUnit = [&](std::size_t index) {
        state.typedNumber = numericValue(items[index].unitText);
        state.settings.direction =
            items[index].direction == PassDirection::FrenchToEnglish ? "F" : "E";
    };
    RoundResult round;
    ScoreChoice choice = ScoreChoice::Continue;
    do {
        round = runMemoryRound(console, state, asked, nameUnit);
        const bool logged = logReview(console, items, round);
        std::vector<std::size_t> missed;
        if (state.coachOn) missed = round.missed;
        choice = showReviewScoreScreen(console, round.right, asked.size(), missed.size(), logged);
        // E goes over the items missed, as after a lesson.
        while (choice == ScoreChoice::MissedItems) {
            const RoundResult again = runMemoryRound(console, state, missed, nameUnit);
            choice = showRoundScoreScreen(console, again.right, missed.size(), again.missed.size());
            missed = again.missed;
        }
    } while (choice == ScoreChoice::Repeat);
    offerSerenade(console, static_cast<float>(round.right), state.lesson.praiseNumber,
                  state.settings.musicSpeed);
}

}  // namespace vek
