/*
 * Runs whole lessons with the coach switched on or off and checks hints, marks, scores and files.
 * The fixture writes the settings and a unit of twenty items; each test then writes its own
 * Coach.dat, queues each line the learner types and calls runDrill. Screens are picked by the
 * number of the ENTER that ended a line, counted from 0, and the first four lines lead to the
 * first question, so adding or removing a typed line shifts the later numbers. The pass log and
 * the unit file show what a pass left behind.
 */
#include "drill/frame/run_drill.hpp"
#include "drill/lesson/lesson_fixture.hpp"
#include "material/progress/pass_log.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::fileOf;
using test::madeUpUnit;
using test::rotated;
using test::trimmedRow;

constexpr std::string_view continuePrompt =
    "                      Enter R or S or Press Enter to Continue";
// Foreground colours as the cells hold them: the first for ordinary text, the second for the
// marked letters of a wrong answer.
constexpr std::uint8_t text = 7;
constexpr std::uint8_t marked = 4;

// Five items to slip on, then fifteen made-up ones answered right.
std::vector<std::string> unitLines()
{
    // Three lines make an item: the English, the French and how it sounds. The order matters,
    // since the lesson direction decides which of the first two is asked.
    std::vector<std::string> lines = {
        "the pupil",    "l'\x82l\x8ave", "lay-lev",   "the house", "la maison",
        "lah may-zohn", "the dog",       "le chien",  "luh shyan", "the cat",
        "le chat",      "luh shah",      "the bread", "le pain",   "luh pan",
    };
    const auto rest = madeUpUnit("A");
    // The first 15 lines, five items, are skipped so that the made-up items keep their own
    // numbers: item 6 of the unit is A6, which typeRightAnswers relies on.
    lines.insert(lines.end(), rest.begin() + 15, rest.end());
    return lines;
}

// Both ends are included, so 6 to 20 types fifteen answers.
void typeRightAnswers(test::LessonConsole& console, int from, int to)
{
    for (int item = from; item <= to; ++item)
        console.typeLines({"A" + std::to_string(item) + "f"});
}

// The foreground of each cell of a row, from column 1, as a picture: x for
// the marking colour, . for the text's.
std::string coloursOf(const VirtualScreen& screen, int row, int columns)
{
    std::string picture;
    for (int column = 1; column <= columns; ++column) {
        const std::uint8_t colour = screen.cellAt(row, column).foreground;
        // A colour that is neither of the two becomes a question mark, so it can't pass for
        // unmarked text.
        picture += colour == marked ? 'x' : colour == text ? '.' : '?';
    }
    return picture;
}

// The files are written anew for each test. Coach.dat is left out on purpose, because a lesson
// without it runs with the coach off.
class CoachTest : public test::LessonTest {
  protected:
    CoachTest()
    {
        workDir.writeFile("Vek.dat", test::englishToFrench);
        workDir.writeFile("FR3.DAT", fileOf(unitLines()));
    }
};

TEST_F(CoachTest, APassWithSlipsACopyBackAndARoundOfTheMissedItems)
{
    workDir.writeFile("Coach.dat", "on\r\n");
    // Numbers of the ENTERs, counted from the lines typed below: 0 to 3 open the lesson, the five
    // slips take two each (4 to 13), the right answers are 14 to 28 and E is 29. The round runs
    // from 30 to 35, with one extra ENTER after its miss, and three lines close the run, which
    // makes 39.
    struct Marks {
        std::size_t accents = 5;   // the copy-back typed at the pupil's prompt
        std::size_t article = 7;   // the house's prompt
        std::size_t capitals = 9;  // the dog's
        std::size_t swapped = 11;  // the cat's
        std::size_t nothing = 13;  // the bread's
        std::size_t score = 29;    // E at the score screen
        std::size_t roundFirst = 30;
        std::size_t roundMiss = 33;
        std::size_t roundScore = 36;
        std::size_t serenade = 37;
        std::size_t count = 39;
    } const at;
    console.typeLines({"", "1", "", "3"});
    console.typeLines({"l'eleve", "l'e'le`ve"});  // an accent slip, copied back
    console.typeLines({"maison", ""});            // the article missing
    console.typeLines({"Le chien", ""});          // capitals
    console.typeLines({"le chta", ""});           // two letters swapped
    console.typeLines({"", ""});                  // nothing typed
    typeRightAnswers(console, 6, 20);
    console.typeLines({"E"});
    console.typeLines({"l'e'le`ve", "la maison", "le chen", "", "le chat", "le pain"});
    console.typeLines({"", "S", "x"});  // the round's score, the serenade, the menu
    runDrill(console, state);
    // ASSERT, because the checks below pick screens by number and would be meaningless if the
    // count were off.
    ASSERT_EQ(console.terminal.screensAtKeys.size(), at.count);

    const VirtualScreen& accents = console.screenAtEnter(at.accents);
    EXPECT_EQ(trimmedRow(accents, 18), "l'eleve");
    // The marks sit under the letters that lack their accent: the two e's in columns 3 and 5 of
    // l'eleve.
    EXPECT_EQ(coloursOf(accents, 18, 8), "..x.x...");
    EXPECT_EQ(trimmedRow(accents, 20), "l'\x82l\x8ave");
    // The copy is typed after the continue prompt, so it shows on the same row.
    EXPECT_EQ(trimmedRow(accents, 24), std::string(continuePrompt) + "   l'e'le`ve");
    EXPECT_EQ(trimmedRow(accents, 25),
              "Accents differ in l'\x82l\x8ave: \x82 is e' (acute), \x8a is e` (grave). Type  "
              "l'e'le`ve");
    EXPECT_EQ(coloursOf(accents, 25, 3), "...");
    // The copy is acknowledged for a pause, over the coach's line.
    bool acknowledged = false;
    // The message is gone before the next ENTER is typed, so the screens captured at ENTERs miss
    // it and each screen shown has to be searched.
    for (const VirtualScreen& shown : console.terminal.shown)
        acknowledged = acknowledged || trimmedRow(shown, 25) == "Bien copi\x82 !";
    EXPECT_TRUE(acknowledged);

    // After a blank answer the prompt and the hint stand three rows higher than after a typed one,
    // so each case gives its own row; the prompt is the row above the hint.
    const struct {
        std::size_t enter;
        int row;
        std::string line;
    } lines[] = {
        {at.article, 25, "The article la is missing: maison is feminine. Type  la maison"},
        {at.capitals, 25, "Right but for capitals. Type  le chien"},
        {at.swapped, 25, "Two letters swapped in chat: at, not ta. Type  le chat"},
        {at.nothing, 22, "Nothing typed. Type  le pain"},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.line);
        EXPECT_EQ(trimmedRow(console.screenAtEnter(line.enter), line.row), line.line);
        EXPECT_EQ(trimmedRow(console.screenAtEnter(line.enter), line.row - 1), continuePrompt);
    }
    // A missing word or letter is marked on the empty row below the echo.
    EXPECT_EQ(trimmedRow(console.screenAtEnter(at.article), 19), "^");
    EXPECT_EQ(console.screenAtEnter(at.article).cellAt(19, 1).foreground, text);
    EXPECT_EQ(trimmedRow(console.screenAtEnter(at.roundMiss), 19), "     ^");
    // Nothing is missing in a slip of capitals, so the wrong letter is coloured in the echo and
    // the row below stays empty.
    EXPECT_EQ(trimmedRow(console.screenAtEnter(at.capitals), 19), "");
    EXPECT_EQ(coloursOf(console.screenAtEnter(at.capitals), 18, 8), "x.......");
    // Of the two swapped letters just the second, the a in column 7, takes the colour.
    EXPECT_EQ(coloursOf(console.screenAtEnter(at.swapped), 18, 8), "......x.");

    const VirtualScreen& score = console.screenAtEnter(at.score);
    // Five of the twenty answers were slips, the one of capitals included, and 15 is just enough
    // for the serenade.
    EXPECT_EQ(trimmedRow(score, 10), std::string(15, ' ') +
                                         "Il y a une s\x82r\x82nade s'il y a 15+ correct.  "
                                         "Votre marque est  15");
    EXPECT_EQ(trimmedRow(score, 12), "               Press ENTER to Continue");
    EXPECT_EQ(trimmedRow(score, 13), "               Or Enter E to go over the 5 missed items");
    EXPECT_EQ(trimmedRow(score, 14), "               Or Enter R to repeat this lesson  E");

    // The round asks the missed items in the order of the pass.
    EXPECT_EQ(trimmedRow(console.screenAtEnter(at.roundFirst), 11), "the pupil");
    EXPECT_EQ(trimmedRow(console.screenAtEnter(at.roundFirst + 1), 11), "the house");
    EXPECT_EQ(trimmedRow(console.screenAtEnter(at.roundMiss), 25),
              "One letter missing in chien: i. Type  le chien");
    // One number further than the item's place in the round, because the miss before it took an
    // extra ENTER.
    EXPECT_EQ(trimmedRow(console.screenAtEnter(at.roundMiss + 1), 11), "the cat");
    EXPECT_EQ(trimmedRow(console.screenAtEnter(at.roundMiss + 2), 11), "the bread");

    const VirtualScreen& round = console.screenAtEnter(at.roundScore);
    EXPECT_EQ(trimmedRow(round, 10),
              "               The missed items from memory: 4 right out of 5");
    // The offer counts what this round missed, not the pass, and one item is spoken of in the
    // singular.
    EXPECT_EQ(trimmedRow(round, 13),
              "               Or Enter E to go over the 1 item still missed");
    EXPECT_EQ(trimmedRow(round, 14), "               Or Enter R to repeat this lesson");
    // ENTER goes on as after the pass: its 15 earn the serenade.
    EXPECT_EQ(trimmedRow(console.screenAtEnter(at.serenade), 16),
              "               Bon!  Votre progr\x82s vous gagne une s\x82r\x82nade");

    // The unit is rotated once, for the pass; the round after it does not turn it again.
    EXPECT_EQ(workDir.readFile("FR3.DAT"), fileOf(rotated(unitLines())));
    const PassLogReading log = readPassLog(workDir.readFile(passLogName));
    // The round is practice: it adds no second entry to the log and leaves the score of 15 and the
    // five missed items as the pass set them.
    ASSERT_EQ(log.passes.size(), 1u);
    EXPECT_EQ(log.passes[0].score, 15);
    EXPECT_EQ(log.passes[0].missed.size(), 5u);
    EXPECT_EQ(state.lesson.score, 15);
}

TEST_F(CoachTest, AfterARoundWithNothingMissedROnlyRepeatsTheLesson)
{
    workDir.writeFile("Coach.dat", "on\r\n");
    console.typeLines({"", "1", "", "3"});
    // A blank answer and the ENTER that goes on from it make two lines for each of the five items.
    console.typeLines({"", "", "", "", "", "", "", "", "", ""});  // five items, nothing typed
    typeRightAnswers(console, 6, 20);
    console.typeLines({"e", "l'e'le`ve", "la maison", "le chien", "le chat", "le pain"});
    console.typeLines({"r", "x"});  // r repeats the lesson
    runDrill(console, state);
    // Four opening lines, ten blanks, fifteen answers, the e, five answers of the round, then r
    // and x make 37.
    ASSERT_EQ(console.terminal.screensAtKeys.size(), 37u);
    const VirtualScreen& round = console.screenAtEnter(35);
    EXPECT_EQ(trimmedRow(round, 10),
              "               The missed items from memory: 5 right out of 5");
    EXPECT_EQ(trimmedRow(round, 13), "");  // nothing left to offer
    EXPECT_EQ(trimmedRow(round, 14), "               Or Enter R to repeat this lesson  r");
    EXPECT_EQ(trimmedRow(console.screenAtEnter(36), 11), "the pupil");  // a new pass
    // The second pass is left at its first question, so it is not logged.
    EXPECT_EQ(readPassLog(workDir.readFile(passLogName)).passes.size(), 1u);
}

TEST_F(CoachTest, FrenchToEnglishUsesTheEnglishArticlesAndKnowsTheQuestionTypedBack)
{
    // Replaces the direction that the fixture wrote; the unit stays the same, so the French is now
    // asked and the English expected.
    workDir.writeFile("Vek.dat", test::frenchToEnglish);
    workDir.writeFile("Coach.dat", "on\r\n");
    console.typeLines({"", "1", "", "3"});
    // Each slip is followed by an ENTER, so the hints are on screens 5 and 7.
    console.typeLines({"pupil", "", "la maison", "", "x"});
    runDrill(console, state);
    EXPECT_EQ(trimmedRow(console.screenAtEnter(5), 11), "l'\x82l\x8ave");
    EXPECT_EQ(trimmedRow(console.screenAtEnter(5), 25),
              "The article the is missing. Type  the pupil");
    EXPECT_EQ(trimmedRow(console.screenAtEnter(7), 25),
              "That is the question itself. Type  the house");
}

TEST_F(CoachTest, AnEnterJustAfterACopyBackGoesOnAndIsNeverScored)
{
    workDir.writeFile("Coach.dat", "on\r\n");
    // Seconds after the copy-back at which the two ENTERs come, and whether
    // the second is still within the time that goes on from it.
    struct Case {
        std::time_t second;
        bool goesOn;
    } const cases[] = {{3, true}, {4, false}};
    // Three seconds after the copy-back ENTER is still taken as going on; at four it counts as an
    // answer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        // A finished pass rotates the unit and adds to the log, so both are put back for each
        // case; otherwise the second would ask another first item and find two passes.
        workDir.writeFile("FR3.DAT", fileOf(unitLines()));
        std::filesystem::remove(workDir.path() / passLogName);
        test::LessonConsole walk;
        DrillState drill;
        walk.typeLines({"", "1", "", "3", "l'eleve", "l'e'le`ve"});
        walk.typeLines({"", ""});  // while it shows, then later
        walk.typeLines({"la maison", "le chien", "le chat", "le pain"});
        typeRightAnswers(walk, 6, 20);
        walk.typeLines({"", "S", "x"});
        std::size_t enters = 0;
        walk.terminal.onEnter = [&] {
            // The eighth ENTER is number 7, the second of the two blank lines. Until then the
            // clock stands still, so the first one falls within the time in both cases.
            if (++enters == 8) walk.testClock.set(test::fixedNoon + c.second);
        };
        runDrill(walk, drill);
        // The two ENTERs leave the second item's row as it was.
        EXPECT_EQ(trimmedRow(walk.screenAtEnter(6), 11), "the house");
        EXPECT_EQ(trimmedRow(walk.screenAtEnter(6), 14), "");
        const PassLogReading log = readPassLog(workDir.readFile(passLogName));
        ASSERT_EQ(log.passes.size(), 1u);
        if (c.goesOn) {
            // Both blank lines were passed over, so "la maison" is taken as the answer to the
            // second item and the copied one is the pass's single miss.
            EXPECT_EQ(trimmedRow(walk.screenAtEnter(8), 14), "la maison");
            EXPECT_EQ(log.passes[0].score, 19);
            EXPECT_EQ(log.passes[0].missed.size(), 1u);
        } else {
            // Past the time, ENTER alone is the blank answer it always was.
            EXPECT_TRUE(trimmedRow(walk.screenAtEnter(8), 21).starts_with(continuePrompt));
            EXPECT_EQ(trimmedRow(walk.screenAtEnter(8), 22), "Nothing typed. Type  la maison");
            EXPECT_EQ(log.passes[0].missed.size(), 2u);
        }
    }
}

TEST_F(CoachTest, AnEnterJustAfterTheLastItemsCopyBackLeavesTheScoreScreenWaiting)
{
    workDir.writeFile("Coach.dat", "on\r\n");
    console.typeLines({"", "1", "", "3"});
    // Nineteen items are right at once, so the last one is the single slip and its copy-back is
    // the last thing typed before the score screen.
    console.typeLines({"l'e'le`ve", "la maison", "le chien", "le chat", "le pain"});
    typeRightAnswers(console, 6, 19);
    console.typeLines({"A20x", "A20f", ""});  // the copy-back, then ENTER at once
    console.typeLines({"E", "A20f", "", "S", "x"});
    runDrill(console, state);
    // E is still taken: the round of the one missed item follows.
    const std::size_t offer = 25;
    EXPECT_EQ(trimmedRow(console.screenAtEnter(offer + 1), 14),
              "               Or Enter R to repeat this lesson  E");
    EXPECT_EQ(trimmedRow(console.screenAtEnter(offer + 2), 11), "A20e");
    EXPECT_EQ(readPassLog(workDir.readFile(passLogName)).passes.at(0).score, 19);
}

TEST_F(CoachTest, WithTheCoachOnANoteThatContradictsIsWrongAndNamed)
{
    workDir.writeFile("Vek.dat", test::frenchToEnglish);
    // Just the first item is replaced: its three lines take the place of the first three made-up
    // ones, so the second item is still A2.
    std::vector<std::string> lines = {"the cousin (male)", "le cousin", "luh koo-zan"};
    const auto rest = madeUpUnit("A");
    lines.insert(lines.end(), rest.begin() + 3, rest.end());
    workDir.writeFile("FR3.DAT", fileOf(lines));
    for (const bool coachOn : {true, false}) {
        SCOPED_TRACE(coachOn);
        workDir.writeFile("Coach.dat", coachOn ? "on\r\n" : "off\r\n");
        test::LessonConsole fresh;
        DrillState drill;
        // The blank line after the answer is read at the continue prompt when the answer is wrong
        // and at the second item when it is right, so screen 5 tells the two apart.
        fresh.typeLines({"", "1", "", "3", "the cousin (female)", "", "x"});
        runDrill(fresh, drill);
        const VirtualScreen& shown = fresh.screenAtEnter(5);
        if (coachOn) {
            EXPECT_EQ(trimmedRow(shown, 24), continuePrompt);
            EXPECT_EQ(trimmedRow(shown, 25), "The note is (male), not (female). Type  the cousin");
        } else {
            // As the matcher has it, notes aside: right, and on to the next item.
            EXPECT_EQ(trimmedRow(shown, 11), "A2f");
        }
    }
    // The note may still be left out, or typed as it stands.
    workDir.writeFile("Coach.dat", "on\r\n");
    // Leaving a note out contradicts nothing, so with the coach on both answers still go straight
    // to the second item.
    for (const std::string_view typed : {"the cousin", "the cousin (male)"}) {
        SCOPED_TRACE(std::string(typed));
        test::LessonConsole fresh;
        DrillState drill;
        fresh.typeLines({"", "1", "", "3", typed, "x"});
        runDrill(fresh, drill);
        EXPECT_EQ(trimmedRow(fresh.screenAtEnter(5), 11), "A2f");
    }
}

TEST_F(CoachTest, SwitchedOffOrUnreadableTheScreensAreAsEver)
{
    // Anything other than a plain "on" counts as off, as does having no file, which the last entry
    // stands for.
    for (const std::string_view coach : {"off\r\n", "on but not quite\r\n", ""}) {
        SCOPED_TRACE(std::string(coach));
        test::LessonConsole plain;
        DrillState fresh;
        if (!coach.empty()) workDir.writeFile("Coach.dat", coach);
        workDir.writeFile("FR3.DAT", fileOf(unitLines()));  // as before the last pass
        plain.typeLines({"", "1", "", "3"});
        // The same lines as in the coached pass; here the second of each pair merely answers the
        // continue prompt, even where it happens to be the right copy.
        plain.typeLines(
            {"l'eleve", "l'e'le`ve", "maison", "", "Le chien", "", "le chta", "", "", ""});
        typeRightAnswers(plain, 6, 20);
        plain.typeLines({"E", "S", "x"});  // E is any other reply: the serenade follows
        runDrill(plain, fresh);
        // Seven fewer than in the coached pass, because E starts no round: the six lines of the
        // round and the reply to its score are gone.
        ASSERT_EQ(plain.terminal.screensAtKeys.size(), 32u);
        for (const std::size_t enter : {5, 7, 9, 11}) {
            EXPECT_EQ(trimmedRow(plain.screenAtEnter(enter), 25), "");
            // The echo of the wrong answer stays in the text colour throughout.
            EXPECT_EQ(coloursOf(plain.screenAtEnter(enter), 18, 8), "........");
        }
        EXPECT_EQ(trimmedRow(plain.screenAtEnter(13), 22), "");
        // The score screen leaves out the offer to go over the missed items, although five were
        // missed.
        EXPECT_EQ(trimmedRow(plain.screenAtEnter(29), 13), "");
        EXPECT_EQ(trimmedRow(plain.screenAtEnter(30), 16),
                  "               Bon!  Votre progr\x82s vous gagne une s\x82r\x82nade");
        for (const VirtualScreen& shown : plain.terminal.shown)
            EXPECT_NE(trimmedRow(shown, 25), "Bien copi\x82 !");
        // Removed so that the next case starts without a file; in the last case there is none,
        // which remove accepts without an error.
        std::filesystem::remove(workDir.path() / "Coach.dat");
    }
}

}  // namespace
}  // namespace vek
