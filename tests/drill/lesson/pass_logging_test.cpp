/*
 * Drives whole lesson passes from scripted keys and checks what they leave in the progress log, on
 * the screens and in the unit file. typePass queues the keys of one pass with two misses, and
 * runDrill then consumes them, so the queueing has to come first. The fixture writes the settings
 * and unit 3 into the working directory, and the tests read the log back through readPassLog. The
 * last test makes one run without a fault and compares a run per fault with it, screen by screen.
 */
#include "drill/frame/run_drill.hpp"
#include "drill/lesson/lesson_fixture.hpp"
#include "material/progress/pass_log.hpp"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <regex>

namespace vek {
namespace {

using test::fileOf;
using test::madeUpUnit;
using test::rotated;

// A pass of unit 3 that misses item 3 (a wrong answer) and item 7 (nothing
// typed), then the score screen, then `afterScore`.
void typePass(test::LessonConsole& console, std::initializer_list<std::string_view> afterScore)
{
    // The title, choice 1 at the main menu, ENTER at the set prompt, then unit 3.
    console.typeLines({"", "1", "", "3"});
    for (int item = 1; item <= 20; ++item) {
        // A miss takes two lines, the answer and an empty one to leave the continue prompt.
        // Without the second, the later answers would slip by one item. Two misses in twenty items
        // give the score of 18 expected below.
        if (item == 3)
            console.typeLines({"  nope  ", ""});
        else if (item == 7)
            console.typeLines({"", ""});
        else
            console.typeLines({"A" + std::to_string(item) + "f"});
    }
    console.typeLines(afterScore);
}

class PassLoggingTest : public test::LessonTest {
  protected:
    PassLoggingTest()
    {
        workDir.writeFile("Vek.dat", test::englishToFrench);
        workDir.writeFile("FR3.DAT", fileOf(madeUpUnit("A")));
    }
};

TEST_F(PassLoggingTest, ACompletePassAddsOneRecordAndOneLeftWithMAddsNothing)
{
    typePass(console, {"R", "M"});  // a repeat, left at its first item
    runDrill(console, state);
    EXPECT_EQ(state.lesson.itemNumber, 1);  // the repeat went no further

    const std::string log = workDir.readFile(passLogName);
    const PassLogReading reading = readPassLog(log);
    EXPECT_EQ(reading.badLines, 0u);
    ASSERT_EQ(reading.passes.size(), 1u);
    const PassRecord& pass = reading.passes[0];
    EXPECT_TRUE(
        std::regex_match(pass.time, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)")))
        << pass.time;
    EXPECT_EQ(pass.unitFile, "FR3.DAT");
    EXPECT_EQ(pass.direction, PassDirection::EnglishToFrench);
    EXPECT_EQ(pass.score, 18);
    // A missed item holds its number, the French line, the answer wanted and the text typed. Going
    // English to French the middle two are equal. The reply "  nope  " is logged without its
    // blanks, and the empty reply as an empty text.
    EXPECT_EQ(pass.missed,
              (std::vector<MissedItem>{{3, "A3f", "A3f", "nope"}, {7, "A7f", "A7f", ""}}));
    // Writing the parsed record again must give the same bytes, so nothing in the log escapes the
    // reader.
    EXPECT_EQ(log, passLogHeader() + passLogRows(pass));
}

TEST_F(PassLoggingTest, FrenchToEnglishLogsTheFrenchLineAndTheEnglishAnswer)
{
    workDir.writeFile("Vek.dat", test::frenchToEnglish);
    workDir.writeFile("fr3.dat", fileOf(madeUpUnit("A")));
    // The fixture's upper-case file has to go, or two names would fit unit 3. The log then has to
    // give the name as it stands on disk.
    std::filesystem::remove(workDir.path() / "FR3.DAT");
    console.typeLines({"", "1", "", "3"});
    console.typeLines({"wrong", ""});
    for (int item = 2; item <= 20; ++item)
        console.typeLines({"A" + std::to_string(item) + "e"});
    console.typeLines({"", ""});
    runDrill(console, state);

    const PassLogReading reading = readPassLog(workDir.readFile(passLogName));
    ASSERT_EQ(reading.passes.size(), 1u);
    EXPECT_EQ(reading.passes[0].unitFile, "fr3.dat");
    EXPECT_EQ(reading.passes[0].direction, PassDirection::FrenchToEnglish);
    EXPECT_EQ(reading.passes[0].missed, (std::vector<MissedItem>{{1, "A1f", "A1e", "wrong"}}));
}

// A log that failed changes nothing in the lesson but one row of the score
// screen that says so: the same screens else, the same melody, the same unit
// file.
TEST_F(PassLoggingTest, APassThatCannotBeLoggedIsSaidOnTheScoreScreen)
{
    typePass(console, {"", "", "x"});  // score screen, no skipping the serenade, then X
    runDrill(console, state);
    // The run to compare with must itself have logged its pass, or the comparison below would
    // prove nothing.
    ASSERT_EQ(readPassLog(workDir.readFile(passLogName)).passes.size(), 1u);
    const auto& expectedScreens = console.terminal.screensAtKeys;

    struct Case {
        std::string name;
        std::function<void(test::LessonConsole&, const TempWorkDir&)> fault;
    };
    const Case cases[] = {
        {"read-only file system",
         [](test::LessonConsole& c, const TempWorkDir&) {
             c.files.failAt(test::FileOperation::OpenForAppending, EROFS);
         }},
        {"full disk",  // the first write is the unit's write-back
         [](test::LessonConsole& c, const TempWorkDir&) {
             c.files.failAt(test::FileOperation::Write, ENOSPC, 2);
         }},
        {"a folder of that name",
         [](test::LessonConsole&, const TempWorkDir& dir) {
             std::filesystem::create_directory(dir.path() / passLogName);
         }},
        {"a link that stands for nothing",
         [](test::LessonConsole&, const TempWorkDir& dir) {
             std::filesystem::create_symlink(dir.path() / "gone.tsv", dir.path() / passLogName);
         }},
    };
    const std::string said =
        std::string(15, ' ') + "This pass could not be added to the log progress.tsv.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkDir dir;
        test::LessonConsole fresh;
        DrillState freshState;
        dir.writeFile("Vek.dat", test::englishToFrench);
        dir.writeFile("FR3.DAT", fileOf(madeUpUnit("A")));
        c.fault(fresh, dir);
        typePass(fresh, {"", "", "x"});
        runDrill(fresh, freshState);

        // Checked first, with an assertion that stops the test, because the loop uses the same
        // index into both runs.
        ASSERT_EQ(fresh.terminal.screensAtKeys.size(), expectedScreens.size());
        std::size_t screensSaying = 0;
        for (std::size_t key = 0; key < expectedScreens.size(); ++key) {
            const VirtualScreen& screen = fresh.screenAtEnter(key);
            const bool saying = test::trimmedRow(screen, 22) == said;
            if (saying) {
                ++screensSaying;
                EXPECT_NE(screen.rowText(10).find("Votre marque est  18"), std::string::npos);
            }
            for (int row = 1; row <= VirtualScreen::rows; ++row) {
                // Row 22 is left out of the comparison just where it carries the notice; on the
                // other screens it has to match too.
                if (saying && row == 22) continue;
                ASSERT_EQ(screen.rowText(row), console.screenAtEnter(key).rowText(row))
                    << "at key " << key << ", row " << row;
            }
        }
        EXPECT_EQ(screensSaying, 2u);  // the score screen, and the serenade offer below it
        EXPECT_EQ(fresh.speaker.tones, console.speaker.tones);
        EXPECT_FALSE(fresh.speaker.tones.empty());
        EXPECT_EQ(dir.readFile("FR3.DAT"), fileOf(rotated(madeUpUnit("A"))));
        // A full disk may leave an empty log but no part of a row. The folder and the dangling
        // link are not regular files, so they skip this check.
        if (std::filesystem::is_regular_file(dir.path() / passLogName)) {
            EXPECT_EQ(dir.readFile(passLogName), "");
        }
        // Appending must not follow the link and create its target.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "gone.tsv"));
    }
}

}  // namespace
}  // namespace vek
