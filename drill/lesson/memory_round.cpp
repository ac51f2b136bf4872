#include "drill/lesson/memory_round.hpp"

#include "drill/lesson/question_screen.hpp"
#include "drill/state/drill_state.hpp"

#include <utility>

namespace vek {

namespace {

// The round asks through the pass's own screens, which count into the lesson
// state: the pass's state waits aside, and comes back however the round ends.
class PassSetAside {
  public:
    explicit PassSetAside(DrillState& state)
        : state_(state), pass_(std::exchange(state.lesson, LessonState{}))
    {
    }
    ~PassSetAside() { state_.lesson = std::move(pass_); }
    PassSetAside(const PassSetAside&) = delete;
    PassSetAside& operator=(const PassSetAside&) = delete;

  private:
    DrillState& state_;
    LessonState pass_;
};

}  // namespace

std::vector<std::size_t> missedItems(const LessonState& pass)
{
    std::vector<std::size_t> missed;
    for (std::size_t index = 0; index < pass.wrongAnswers.size(); ++index)
        if (pass.wrongAnswers[index]) missed.push_back(index);
    return missed;
}

RoundResult runMemoryRound(Console& console, DrillState& state,
                           const std::vector<std::size_t>& items,
                           const std::function<void(std::size_t)>& beforeItem)
{
    const PassSetAside aside(state);
    RoundResult result;
    for (const std::size_t index : items) {
        state.lesson.itemNumber = static_cast<float>(index + 1);
        if (beforeItem) beforeItem(index);
        // A reference screen brings back the same item, answered anew.
        while (askItem(console, state) == Attempt::AskAgain) {}
        if (!state.lesson.wrongAnswers[index]) continue;
        result.missed.push_back(index);
        result.typed.push_back(*state.lesson.wrongAnswers[index]);
    }
    result.right = static_cast<std::size_t>(state.lesson.score);
    return result;
}

}  // namespace vek
