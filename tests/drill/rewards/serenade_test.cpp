/*
 * Checks the offer of a melody after a lesson: whether it is made for the score, how the prompt
 * looks, what each answer does and which melody follows. A score of 15 announces the serenade and
 * asks, while 14 shows nothing. The answer can play the melody, skip it, or leave by exception to
 * the menu or out of the program. The praise number picks the melody and the music speed scales
 * it, so a speed of zero fails when the music is about to start.
 */
#include "console/run_failure.hpp"
#include "drill/rewards/serenade.hpp"
#include "drill/state/next_screen.hpp"
#include "support/failure_of.hpp"
#include "support/screen_rows.hpp"
#include "support/test_console.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace vek {
namespace {

// The leading blanks are part of the text, as the rows are compared from column 1.
const std::string serenadeLine =
    "               Bon!  Votre progr\x82s vous gagne une s\x82r\x82nade";
// Ends with the blank after the question mark, so the size of this string also tells where the
// cursor must stand.
const std::string promptWithMark =
    "               Press ENTER to Continue or Enter S to Skip the music  ? ";

using test::failureOf;
using test::trimmed;

// The score screen leaves the cursor at row 16.
class SerenadeTest : public ::testing::Test {
  protected:
    // The test framework builds a new fixture for each test, so each test starts with no replies
    // and no recorded tones.
    test::TestConsole console;

    // Sets the cursor first, because the offer is written from where the cursor stands. The
    // default speed of 33 plays the stored lengths unchanged.
    void offer(float score, float praiseNumber, float musicSpeed = 33)
    {
        console.locate(16, 1);
        offerSerenade(console, score, praiseNumber, musicSpeed);
    }
};

TEST_F(SerenadeTest, BelowFifteenNothingIsOffered)
{
    // No keys typed: a prompt would find the input ended and leave the program.
    offer(14, 1);
    EXPECT_EQ(trimmed(console.screen().rowText(16)), "");
    EXPECT_EQ(trimmed(console.screen().rowText(18)), "");
    EXPECT_TRUE(console.speaker.tones.empty());
    EXPECT_TRUE(console.pauser.pauses.empty());
}

TEST_F(SerenadeTest, FifteenAnnouncesTheSerenadeAndAsksWithAQuestionMark)
{
    console.typeLines({""});
    offer(15, 1);
    const VirtualScreen& asked = console.screenAtEnter(0);
    EXPECT_EQ(trimmed(asked.rowText(16)), serenadeLine);
    EXPECT_EQ(trimmed(asked.rowText(17)), "");
    // Compared by length and not trimmed, so that the blank at the end of the prompt counts.
    EXPECT_EQ(asked.rowText(18).substr(0, promptWithMark.size()), promptWithMark);
    EXPECT_EQ(asked.cursorRow(), 18);
    // The prompt is 71 characters long, so typing starts in column 72.
    EXPECT_EQ(asked.cursorColumn(), static_cast<int>(promptWithMark.size()) + 1);
    // Praise 1 chooses melody 1, with its 64 tones and a pause of 2000 steps.
    EXPECT_EQ(console.speaker.tones.size(), 64u);
    EXPECT_EQ(console.speaker.tones.front(), (test::Tone{392, 6}));
    EXPECT_EQ(console.pauser.pauses, std::vector<double>{2000});
}

TEST_F(SerenadeTest, TheAnswerSkipsPlaysOrLeaves)
{
    enum class Ends { Returns, ToMenu, LeavesProgram };
    struct Case {
        std::string_view typed;
        bool plays;
        Ends ends;
    };
    // S alone skips, in either case and with blanks around it. A longer word such as skip or ss
    // counts as consent, and the music plays.
    const Case cases[] = {
        {"", true, Ends::Returns},         {"s", false, Ends::Returns},
        {"S", false, Ends::Returns},       {"  s ", false, Ends::Returns},
        {"skip", true, Ends::Returns},     {"ss", true, Ends::Returns},
        {"m", false, Ends::ToMenu},        {"M", false, Ends::ToMenu},
        {"x", false, Ends::LeavesProgram}, {"X", false, Ends::LeavesProgram},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed));
        // A new console for each case, since recorded tones would otherwise add up from one case
        // to the next.
        test::TestConsole fresh;
        fresh.typeLines({c.typed});
        fresh.locate(16, 1);
        std::optional<Ends> ended;
        // Turns the three ways out into one value that can be compared. An exception of another
        // type isn't caught here and fails the test.
        try {
            offerSerenade(fresh, 20, 1, 33);
            ended = Ends::Returns;
        } catch (const ReturnToMenu&) {
            ended = Ends::ToMenu;
        } catch (const LeaveProgram&) {
            ended = Ends::LeavesProgram;
        }
        EXPECT_EQ(ended, c.ends);
        EXPECT_EQ(fresh.speaker.tones.size(), c.plays ? 64u : 0u);
        EXPECT_EQ(fresh.speaker.melodiesFinished, c.plays ? 1 : 0);
    }
}

TEST_F(SerenadeTest, TheLastPraiseNumberChoosesTheMelody)
{
    struct Case {
        float praiseNumber;
        std::size_t pairs;
        test::Tone firstTone;
    };
    // One praise number for each of the five melodies. Their first tones all differ, so a wrong
    // choice shows at once.
    const Case cases[] = {{2, 64, {392, 6}},
                          {3, 92, {294, 6}},
                          {6, 150, {294, 5}},
                          {7, 78, {349, 6}},
                          {10, 94, {392, 9}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.praiseNumber);
        test::TestConsole fresh;
        fresh.typeLines({""});
        fresh.locate(16, 1);
        offerSerenade(fresh, 17, c.praiseNumber, 33);
        ASSERT_EQ(fresh.speaker.tones.size(), c.pairs);
        EXPECT_EQ(fresh.speaker.tones.front(), c.firstTone);
    }
}

TEST_F(SerenadeTest, NoSettingsReadMeansSpeedZeroAndAFailureBeforeAnyTone)
{
    console.typeLines({""});
    // The score of 18 gets past the threshold and the blank reply asks for the music, so the
    // failure comes from the speed and not from the offer.
    EXPECT_EQ(failureOf([&] { offer(18, 4, 0); }), FailureKind::Other);
    EXPECT_TRUE(console.speaker.tones.empty());
    EXPECT_TRUE(console.pauser.pauses.empty());
}

}  // namespace
}  // namespace vek
