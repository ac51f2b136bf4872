#include "drill/frame/run_drill.hpp"
#include "drill/lesson/lesson_fixture.hpp"
#include "material/progress/local_time.hpp"
#include "material/progress/pass_log.hpp"

#include <chrono>

namespace vek {
namespace {

using test::fileOf;
using test::madeUpUnit;

std::string daysAgo(int days)
{
    return dateText(localDateOf(test::fixedNoon) - std::chrono::days(days)) + "T19:00:00+01:00";
}

class ReviewRoundTest : public test::LessonTest {
  protected:
    ReviewRoundTest()
    {
        workDir.writeFile("Vek.dat", test::englishToFrench);
        workDir.writeFile("FR7.DAT", fileOf(madeUpUnit("A")));
        workDir.writeFile("FR3.DAT", fileOf(madeUpUnit("B")));
        // Unit 7 on three days, 19, 19 and 12; unit 3 the other way round.
        std::string log = passLogHeader();
        const auto e = PassDirection::EnglishToFrench;
        log += passLogRows({daysAgo(3), "FR7.DAT", e, 19, {{2, "A2f", "A2f", "a"}}});
        log += passLogRows({daysAgo(2), "FR7.DAT", e, 19, {{5, "A5f", "A5f", ""}}});
        log += passLogRows(
            {daysAgo(2), "FR3.DAT", PassDirection::FrenchToEnglish, 19, {{4, "B4f", "B4e", "b"}}});
        std::vector<MissedItem> eight;
        for (const int item : {2, 5, 6, 8, 9, 11, 12, 13})
            eight.push_back(
                {item, "A" + std::to_string(item) + "f", "A" + std::to_string(item) + "f", "x"});
        log += passLogRows({daysAgo(1), "FR7.DAT", e, 12, eight});
        // An earlier review is no unit: its words are not asked again from it.
        log += passLogRows({daysAgo(1), "review", e, 0, {{1, "Z1f", "Z1f", ""}}});
        workDir.writeFile(passLogName, log);
        logBefore = log;
    }

    std::string logBefore;
};

TEST_F(ReviewRoundTest, AsksTheWordsMissedMostWithTheLessonScreensAndWritesNoUnit)
{
    // Title, main menu 5, editor menu 6, R at the progress list.
    console.typeLines({"", "5", "6", "R"});
    // A2f and A5f twice, then the ones missed once, the latest first: the eight
    // of yesterday in their order, then B4f (French to English).
    const std::vector<std::string> order = {"A2",  "A5",  "A6",  "A8", "A9",
                                            "A11", "A12", "A13", "B4"};
    for (const std::string& item : order) {
        if (item == "A5")
            console.typeLines({"nope", ""});  // wrong, then on
        else
            console.typeLines({item + (item[0] == 'B' ? "e" : "f")});
    }
    console.typeLines({"", "X"});  // the score screen, then X at the editor menu
    EXPECT_EQ(runDrill(console, state), 0);

    // Each question screen names the item's own unit and asks in its direction.
    const auto question = [&](std::size_t prompt) { return console.screenAtPrompt(prompt); };
    EXPECT_EQ(test::trimmedRow(question(4), 11), "A2e");
    EXPECT_NE(question(4).rowText(1).find("Unit #  7"), std::string::npos)
        << question(4).rowText(1);
    EXPECT_EQ(test::trimmedRow(question(5), 11), "A5e");
    const VirtualScreen& french = question(console.terminal.screensAtPrompts.size() - 3);
    EXPECT_EQ(test::trimmedRow(french, 11), "B4f");
    EXPECT_NE(french.rowText(1).find("Unit #  3"), std::string::npos) << french.rowText(1);
    const VirtualScreen& score = question(console.terminal.screensAtPrompts.size() - 2);
    // Nine asked: scored out of nine, and no serenade promised out of reach.
    EXPECT_EQ(test::trimmedRow(score, 10), std::string(15, ' ') + "Votre marque est 8 of 9");

    EXPECT_EQ(workDir.readFile("FR7.DAT"), fileOf(madeUpUnit("A")));
    EXPECT_EQ(workDir.readFile("FR3.DAT"), fileOf(madeUpUnit("B")));
    const std::string log = workDir.readFile(passLogName);
    ASSERT_TRUE(log.starts_with(logBefore));
    const PassLogReading added = readPassLog(log.substr(logBefore.size()));
    EXPECT_EQ(added.badLines, 0u);
    ASSERT_EQ(added.passes.size(), 1u);
    EXPECT_EQ(added.passes[0].unitFile, "review");
    EXPECT_EQ(added.passes[0].direction, PassDirection::EnglishToFrench);
    EXPECT_EQ(added.passes[0].score, 8);
    // A row for each of the nine asked, the right ones as typed.
    ASSERT_EQ(added.passes[0].missed.size(), 9u);
    EXPECT_EQ(added.passes[0].missed[0], (MissedItem{1, "A2f", "A2f", "A2f"}));
    EXPECT_EQ(added.passes[0].missed[1], (MissedItem{2, "A5f", "A5f", "nope"}));
    EXPECT_EQ(added.passes[0].missed[8], (MissedItem{9, "B4f", "B4e", "B4e"}));
    // The drill's own unit is left as it was.
    EXPECT_EQ(state.unit.unitText, "");
}

TEST_F(ReviewRoundTest, WithSpeechOnEachFrenchLineIsSpokenInItsItemsOwnDirection)
{
    workDir.writeFile("Speech.dat", "on\r\n");
    console.typeLines({"", "5", "6", "R"});
    for (const std::string item : {"A2", "A5", "A6", "A8", "A9", "A11", "A12", "A13"})
        console.typeLines({item + "f"});
    console.typeLines({"B4e", "", "X"});
    runDrill(console, state);
    // With the answer English to French, at the question French to English.
    EXPECT_EQ(console.speech.lines, (std::vector<std::string>{"A2f", "A5f", "A6f", "A8f", "A9f",
                                                              "A11f", "A12f", "A13f", "B4f"}));
}

TEST_F(ReviewRoundTest, NothingLeftToReviewIsSaidOnTheList)
{
    std::string old = passLogHeader();
    old += passLogRows(
        {daysAgo(30), "FR7.DAT", PassDirection::EnglishToFrench, 19, {{2, "A2f", "A2f", "a"}}});
    old += passLogRows({daysAgo(1), "FR7.DAT", PassDirection::EnglishToFrench, 20, {}});
    // Missed in a unit that is gone, and in one whose line has changed since.
    old += passLogRows(
        {daysAgo(1), "FR9.DAT", PassDirection::EnglishToFrench, 19, {{2, "C2f", "C2f", "a"}}});
    old += passLogRows({daysAgo(1),
                        "FR3.DAT",
                        PassDirection::EnglishToFrench,
                        19,
                        {{2, "B2f, once", "B2f, once", "a"}}});
    workDir.writeFile(passLogName, old);
    console.typeLines({"", "5", "6", "r", "M"});
    runDrill(console, state);  // ends when the keys do
    const VirtualScreen& again = console.screenAtPrompt(4);
    EXPECT_EQ(test::trimmedRow(again, 2).substr(36, 8), "PROGRESS");
    EXPECT_EQ(test::trimmedRow(again, 22),
              "   Nothing to review: no word of a unit here was missed in the last 30 days.");
    EXPECT_EQ(workDir.readFile(passLogName), old);
}

}  // namespace
}  // namespace vek

namespace vek {
namespace {

// Names no question screen shows as they are give no items, and a review the
// log cannot take is said on its score screen.
TEST_F(ReviewRoundTest, TakesOnlyUnitsTheScheduleNamesAndSaysALogThatFailed)
{
    for (const char* name : {"FRabc.DAT", "FR7b.DAT", "FR1e39.DAT"})
        workDir.writeFile(name, fileOf(madeUpUnit("Z")));
    std::string log = passLogHeader();
    for (const char* name : {"FRabc.DAT", "FR7b.DAT", "FR1e39.DAT"})
        for (int day = 1; day <= 3; ++day)
            log += passLogRows(
                {daysAgo(day), name, PassDirection::EnglishToFrench, 19, {{1, "Z1f", "Z1f", "z"}}});
    log += passLogRows(
        {daysAgo(1), "FR7.DAT", PassDirection::EnglishToFrench, 18, {{4, "A4f", "A4f", "a"}}});
    workDir.writeFile(passLogName, log);
    std::filesystem::remove(workDir.path() / passLogName);
    workDir.writeFile("elsewhere.tsv", log);
    // The log read through a link, which then goes nowhere: nothing can be appended.
    std::filesystem::create_symlink(workDir.path() / "elsewhere.tsv", workDir.path() / passLogName);
    console.terminal.onEnter = [&, armed = true]() mutable {
        if (!armed || console.terminal.screensAtKeys.size() != 4) return;
        armed = false;
        std::filesystem::remove(workDir.path() / "elsewhere.tsv");
    };
    console.typeLines({"", "5", "6", "R", "A4f", "", "X"});
    EXPECT_EQ(runDrill(console, state), 0);

    const VirtualScreen& question = console.screenAtPrompt(4);
    EXPECT_EQ(test::trimmedRow(question, 11), "A4e");
    const VirtualScreen& score = console.screenAtPrompt(5);
    EXPECT_EQ(test::trimmedRow(score, 10), std::string(15, ' ') + "Votre marque est 1 of 1");
    EXPECT_EQ(test::trimmedRow(score, 22),
              std::string(15, ' ') + "This pass could not be added to the log progress.tsv.");
    EXPECT_FALSE(std::filesystem::exists(workDir.path() / "elsewhere.tsv"));
}

}  // namespace
}  // namespace vek

namespace vek {
namespace {

// A perfect review leaves nothing to review again; a word missed in a review
// is asked again in the next.
TEST_F(ReviewRoundTest, TheReviewLearnsFromItself)
{
    std::string log = passLogHeader();
    log += passLogRows({daysAgo(2),
                        "FR7.DAT",
                        PassDirection::EnglishToFrench,
                        18,
                        {{2, "A2f", "A2f", "a"}, {5, "A5f", "A5f", "a"}}});
    workDir.writeFile(passLogName, log);
    // A5 missed in the first review; only it comes back, and once right,
    // nothing is left. The editor menu follows each review.
    console.typeLines({"", "5", "6", "R", "A2f", "nope", "", ""});
    console.typeLines({"6", "R", "A5f", ""});
    console.typeLines({"6", "R", "X"});
    runDrill(console, state);

    const std::string after = workDir.readFile(passLogName);
    const PassLogReading reviews = readPassLog(after.substr(log.size()));
    ASSERT_EQ(reviews.passes.size(), 2u);
    EXPECT_EQ(reviews.passes[0].score, 1);
    EXPECT_EQ(reviews.passes[0].missed.size(), 2u);
    ASSERT_EQ(reviews.passes[1].missed.size(), 1u);
    EXPECT_EQ(reviews.passes[1].missed[0], (MissedItem{1, "A5f", "A5f", "A5f"}));
    const auto& prompts = console.terminal.screensAtPrompts;
    EXPECT_EQ(test::trimmedRow(prompts[prompts.size() - 1], 22),
              "   Nothing to review: no word of a unit here was missed in the last 30 days.");
}

}  // namespace
}  // namespace vek

namespace vek {
namespace {

// The settings say English to French; the item was missed the other way, and
// the coach judges it that way: the English article is the one missing.
TEST_F(ReviewRoundTest, TheCoachJudgesEachItemInItsOwnDirection)
{
    workDir.writeFile("Coach.dat", "on\r\n");
    std::vector<std::string> lines = madeUpUnit("C");
    lines[0] = "the pupil";
    lines[1] = "l'\x82l\x8Ave";
    workDir.writeFile("FR4.DAT", fileOf(lines));
    workDir.writeFile(passLogName,
                      passLogHeader() + passLogRows({daysAgo(1),
                                                     "FR4.DAT",
                                                     PassDirection::FrenchToEnglish,
                                                     19,
                                                     {{1, "l'\x82l\x8Ave", "the pupil", "x"}}}));
    console.typeLines({"", "5", "6", "R", "pupil", "", "", "X"});
    runDrill(console, state);
    EXPECT_EQ(test::trimmedRow(console.screenAtEnter(4), 11), "l'\x82l\x8Ave");
    EXPECT_EQ(test::trimmedRow(console.screenAtEnter(5), 25),
              "The article the is missing. Type  the pupil");
    EXPECT_EQ(state.settings.direction, "E");
}

}  // namespace
}  // namespace vek

namespace vek {
namespace {

// With the coach on, the review's score screen offers E as a lesson's does.
TEST_F(ReviewRoundTest, WithTheCoachOnTheReviewOffersTheItemsItMissed)
{
    workDir.writeFile("Coach.dat", "on\r\n");
    workDir.writeFile(passLogName, passLogHeader() + passLogRows({daysAgo(2),
                                                                  "FR7.DAT",
                                                                  PassDirection::EnglishToFrench,
                                                                  18,
                                                                  {{2, "A2f", "A2f", "a"},
                                                                   {5, "A5f", "A5f", "a"}}}));
    console.typeLines({"", "5", "6", "R", "A2f", "nope", "", "E", "A5f", "", "X"});
    runDrill(console, state);
    const auto& prompts = console.terminal.screensAtPrompts;
    const auto score = std::find_if(prompts.begin(), prompts.end(), [](const VirtualScreen& s) {
        return test::trimmedRow(s, 10).ends_with("Votre marque est 1 of 2");
    });
    ASSERT_NE(score, prompts.end());
    EXPECT_EQ(test::trimmedRow(*score, 13),
              "               Or Enter E to go over the 1 missed item");
    EXPECT_EQ(test::trimmedRow(*(score + 1), 11), "A5e");  // E: the missed item again
}

}  // namespace
}  // namespace vek
