/*
 * Chooses between two rewards by the parity of the item number. Only the praise path writes to the
 * lesson state, so after a banner the number of the previous praise still stands.
 */
#include "drill/rewards/reward.hpp"

#include "console/console.hpp"
#include "drill/rewards/flash_pause.hpp"
#include "drill/rewards/praise_table.hpp"
#include "drill/rewards/reward_banner.hpp"
#include "drill/state/lesson_state.hpp"
#include "drill/state/praise_generator.hpp"

#include <cmath>

namespace vek {

namespace {

void showBanner(Console& console)
{
    console.locate(5, 1);
    for (const auto line : rewardBanner)
        console.printLine(line);
}

void showPraise(Console& console, float itemNumber, float flashTime, LessonState& lesson,
                PraiseGenerator& generator)
{
    const int praiseNumber = generator.drawPraiseNumber(itemNumber);
    lesson.praiseNumber = static_cast<float>(praiseNumber);
    // Draws run from 1 to 10 and the table has ten entries, so the index stays within 0 to 9.
    const PraiseEntry& entry = praiseTable[praiseNumber - 1];
    console.setWidth(40);
    console.locate(12, 1);
    console.printLine(entry.firstLine);
    if (!entry.secondLine.empty()) console.printLine(entry.secondLine);
    // The pause must come before the width changes back, so that the praise is held in its
    // 40-column layout.
    FlashPause(console, flashTime);
    console.setWidth(80);
    console.locate(10, 5);
}

}  // namespace

void showReward(Console& console, float itemNumber, float flashTime, LessonState& lesson,
                PraiseGenerator& generator)
{
    console.clearScreen();
    // Item 3 gives 1.5, which differs from its floor, so the banner shows; item 4 gives exactly 2
    // and draws a praise.
    const float half = itemNumber / 2;
    if (half != std::floor(half))
        showBanner(console);
    else
        showPraise(console, itemNumber, flashTime, lesson, generator);
}

}  // namespace vek
