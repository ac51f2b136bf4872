/*
 * Checks what a right answer brings on the screen: a banner for odd item numbers, a drawn praise
 * held for a pause for even ones. The praise comes from a generator that the caller owns, and the
 * number drawn is stored in the lesson state. The helpers rely on copies of the generator to look
 * at coming draws without using them up. The last test covers the pause by itself and how a flash
 * time becomes a count of steps.
 */
#include "drill/rewards/flash_pause.hpp"
#include "drill/rewards/reward.hpp"
#include "drill/rewards/reward_banner.hpp"
#include "drill/state/lesson_state.hpp"
#include "drill/state/praise_generator.hpp"
#include "support/test_console.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace vek {
namespace {

// Fills a row up to the screen width with blanks. A text longer than the width would be cut, so
// expected texts must fit.
std::string padded(std::string_view text, int width)
{
    std::string row(text);
    row.resize(static_cast<std::size_t>(width), ' ');
    return row;
}

// The next draws of a generator, without touching it.
std::vector<int> nextDraws(PraiseGenerator generator)
{
    std::vector<int> draws;
    // Ten draws for the even items 2 to 20, the same items that draw a praise in a run over items
    // 1 to 20.
    for (int item = 2; item <= 20; item += 2)
        draws.push_back(generator.drawPraiseNumber(static_cast<float>(item)));
    return draws;
}

// Draws are spent until a copy shows that the next one for the item is the wanted number.
PraiseGenerator generatorAbout(int wanted, float itemNumber)
{
    // Starts from a fresh generator, so the search takes the same path on each run if the draws
    // repeat.
    PraiseGenerator generator;
    for (int tries = 0; tries < 1000; ++tries) {
        PraiseGenerator probe = generator;
        // The probe makes the draw and the generator doesn't, so the wanted number is still to
        // come when the generator is returned.
        if (probe.drawPraiseNumber(itemNumber) == wanted) return generator;
        generator.drawPraiseNumber(itemNumber);
    }
    // Marks the test as failed but still returns a generator, as the function needs a value to
    // return.
    ADD_FAILURE() << "praise " << wanted << " never came";
    return generator;
}

// Puts text on row 5, where the banner goes, and on row 20, outside it. Both must be gone
// afterwards, which proves that the screen was cleared and not just written over.
void leaveSomethingOn(Console& console)
{
    console.locate(5, 1);
    console.printLine("the question before");
    console.locate(20, 30);
    console.printLine("the answer before");
}

TEST(ShowReward, AnOddItemShowsTheBannerOnRows5To17WithNoPause)
{
    for (const float item : {1.0f, 7.0f, 19.0f}) {
        SCOPED_TRACE(item);
        test::TestConsole console;
        PraiseGenerator generator;
        LessonState lesson;
        leaveSomethingOn(console);
        // A known value, so that the check below can show that an odd item leaves it alone.
        lesson.praiseNumber = 7;
        showReward(console, item, 50, lesson, generator);

        const VirtualScreen& screen = console.screen();
        for (int row = 1; row <= 25; ++row) {
            SCOPED_TRACE(row);
            // The 13 banner lines fill rows 5 to 17, so row 5 takes entry 0 and row 17 entry 12.
            // The other rows must be blank.
            const bool banner = row >= 5 && row <= 17;
            EXPECT_EQ(screen.rowText(row),
                      padded(banner ? rewardBanner[static_cast<std::size_t>(row - 5)] : "", 80));
        }
        EXPECT_EQ(screen.width(), 80);
        EXPECT_EQ(screen.cursorRow(), 18);
        EXPECT_EQ(screen.cursorColumn(), 1);
        EXPECT_TRUE(console.pauser.pauses.empty());
        EXPECT_EQ(lesson.praiseNumber, 7);
        // The used generator must go on exactly like a fresh one. A hidden draw would shift the
        // sequence.
        EXPECT_EQ(nextDraws(generator), nextDraws(PraiseGenerator{})) << "no praise was drawn";
    }
}

TEST(ShowReward, EveryPraiseShowsOnRow12Of40ColumnsForOnePause)
{
    struct Case {
        int praiseNumber;
        std::string_view row12;
        std::string_view row13;
    };
    // Some literals are split after an accented letter because a hex escape takes in all hex
    // digits that follow: without the split, the a after \x87 would become part of the number.
    // Praise 6 fills the 40 columns in the middle of a word, so its last two characters land on
    // row 13. Praise 8 is exactly 40 long and leaves row 13 blank.
    const Case cases[] = {
        {1, "Oui!  C'est correct!  Bon!   Superbe!", ""},
        {2,
         "Oui!  Vos parents parlent fran\x87"
         "ais,",
         "             n'est-ce pas?"},
        {3, "Oui!  Bon!   Bravo!   Magnifique!", ""},
        {4,
         "Oui!  Bon!   Vous \x88"
         "tes tr\x82"
         "s intelligent!",
         ""},
        {5, "Oui!  Bravo!  Etes-vous professeur?", ""},
        {6,
         "Oui!  Tous vos amis parlent fran\x87"
         "ais, ou",
         "i?"},
        {7,
         "Oui!  Vous apprenez tr\x82"
         "s rapidement!",
         ""},
        {8, "Oui!  Merveilleux!   Excellent!   Bravo!", ""},
        {9, "Oui!  Vous habitez en France,", "          n'est-ce pas?"},
        {10, "Oui!  Ne me dites pas que vous",
         "         \x88"
         "tes \x82"
         "tudiant."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.praiseNumber);
        test::TestConsole console;
        LessonState lesson;
        // The generator is set up for item 12, the same item that is passed to showReward, so that
        // the next draw there is the wanted praise.
        PraiseGenerator generator = generatorAbout(c.praiseNumber, 12);
        leaveSomethingOn(console);
        showReward(console, 12, 2.5f, lesson, generator);

        // What the terminal showed last is the screen held by the pause.
        const VirtualScreen& praise = console.terminal.lastShown;
        // The praise is shown in 40 columns, and rows of another width would make the comparisons
        // below meaningless.
        ASSERT_EQ(praise.width(), 40);
        for (int row = 1; row <= 25; ++row) {
            SCOPED_TRACE(row);
            const std::string_view text = row == 12 ? c.row12 : row == 13 ? c.row13 : "";
            EXPECT_EQ(praise.rowText(row), padded(text, 40));
        }
        // One pause, and 2.5 times 1000 gives its 2500 steps.
        EXPECT_EQ(console.pauser.pauses, std::vector<double>{2500});
        EXPECT_EQ(lesson.praiseNumber, c.praiseNumber);

        // Once the pause is over the screen must be blank and back at 80 columns, with the cursor
        // at row 10, column 5.
        const VirtualScreen& after = console.screen();
        EXPECT_EQ(after.width(), 80);
        for (int row = 1; row <= 25; ++row)
            EXPECT_EQ(after.rowText(row), padded("", 80)) << "row " << row;
        EXPECT_EQ(after.cursorRow(), 10);
        EXPECT_EQ(after.cursorColumn(), 5);
    }
}

TEST(ShowReward, OnlyEvenItemsDrawAPraise)
{
    // One console, lesson and generator serve all twenty items, so the state carries over from one
    // answer to the next.
    test::TestConsole console;
    LessonState lesson;
    PraiseGenerator generator;
    std::vector<int> shown;
    for (int item = 1; item <= 20; ++item) {
        SCOPED_TRACE(item);
        const float before = lesson.praiseNumber;
        const std::size_t pauses = console.pauser.pauses.size();
        showReward(console, static_cast<float>(item), 1, lesson, generator);
        if (item % 2 == 1) {
            EXPECT_EQ(lesson.praiseNumber, before);
            EXPECT_EQ(console.pauser.pauses.size(), pauses);
            // The cursor row tells the two kinds of reward apart: 18 below the banner, 10 after a
            // praise.
            EXPECT_EQ(console.screen().cursorRow(), 18);
        } else {
            shown.push_back(static_cast<int>(lesson.praiseNumber));
            EXPECT_EQ(console.pauser.pauses.size(), pauses + 1);
            EXPECT_EQ(console.screen().cursorRow(), 10);
        }
    }
    // The same right answers after a fresh start bring the same praises.
    EXPECT_EQ(shown, nextDraws(PraiseGenerator{}));
}

// The product is cut down to whole steps, so 0.0005 gives 0.5 and then 0. Negative times and NaN
// count as 0, and large ones stop at 16777216: 20000 would otherwise ask for 20 million steps.
TEST(FlashPause, CountsFlashTimeTimes1000StepsInSinglePrecision)
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        float flashTime;
        double steps;
    };
    const Case cases[] = {
        {1, 1000},
        {2.5f, 2500},
        {100, 100000},
        {50, 50000},
        {0, 0},
        {0.0005f, 0},
        {0.001f, 1},
        {0.29f, 290},  // 289.99999 in double precision, 290 in single
        {-3, 0},
        {std::nanf(""), 0},
        // A single-precision counter stops at 2^24: longer pauses are bounded there.
        {16777.215f, 16777215},
        {16777.216f, 16777216},
        {20000, 16777216},
        {1e30f, 16777216},
        {infinity, 16777216},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flashTime);
        test::TestConsole console;
        FlashPause(console, c.flashTime);
        // Exactly one pause is recorded even when it has 0 steps.
        EXPECT_EQ(console.pauser.pauses, std::vector<double>{c.steps});
    }
}

}  // namespace
}  // namespace vek
