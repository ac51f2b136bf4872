/*
 * Drives a unit pass by pass: items asked, unit saved, pass logged, score shown, then the choice
 * made there followed. A repeat starts a whole new pass, while memory rounds go over missed items
 * only.
 */
#include "drill/lesson/lesson_loop.hpp"

#include "drill/lesson/memory_round.hpp"
#include "drill/lesson/pass_logging.hpp"
#include "drill/lesson/question_screen.hpp"
#include "drill/lesson/score_screen.hpp"
#include "drill/lesson/unit_saving.hpp"
#include "drill/rewards/serenade.hpp"
#include "drill/state/drill_state.hpp"
#include "material/unit/unit_item.hpp"

#include <vector>

namespace vek {

namespace {

constexpr auto itemsPerPass = static_cast<float>(itemsPerUnit);

void runPass(Console& console, DrillState& state)
{
    state.lesson = LessonState{};
    // Item numbers count from 1, so the last item needs <= here.
    while (state.lesson.itemNumber <= itemsPerPass) {
        // A reference screen brings back the same item, answered anew.
        if (askItem(console, state) == Attempt::Finished) state.lesson.itemNumber += 1;
    }
}

}  // namespace

void runLesson(Console& console, DrillState& state)
{
    ScoreChoice choice = ScoreChoice::Continue;
    do {
        runPass(console, state);
        saveRotatedUnit(console, state);
        const bool logged = logPass(console, state);
        std::vector<std::size_t> missed;
        // With the coach off the list stays empty and the score screen is told of 0 missed.
        if (state.coachOn) missed = missedItems(state.lesson);
        choice = showScoreScreen(console, state.lesson.score, missed.size(), logged);
        while (choice == ScoreChoice::MissedItems) {
            const RoundResult round = runMemoryRound(console, state, missed);
            choice = showRoundScoreScreen(console, round.right, missed.size(), round.missed.size());
            // Replaced only after the score screen has used the old size: 5 asked with 2 missed
            // shows 5, and the next round gets those 2.
            missed = round.missed;
        }
    } while (choice == ScoreChoice::Repeat);
    offerSerenade(console, state.lesson.score, state.lesson.praiseNumber,
                  state.settings.musicSpeed);
}

}  // namespace vek
