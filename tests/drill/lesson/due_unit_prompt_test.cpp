#include "drill/frame/run_drill.hpp"
#include "drill/lesson/lesson_fixture.hpp"
#include "material/progress/local_time.hpp"
#include "material/progress/pass_log.hpp"
#include "support/screen_rows.hpp"

#include <chrono>

namespace vek {
namespace {

using test::fileOf;
using test::madeUpUnit;
using test::trimmedRow;

std::string daysAgo(int days)
{
    return dateText(localDateOf(test::fixedNoon) - std::chrono::days(days)) + "T18:00:00+00:00";
}

class DueUnitPromptTest : public test::LessonTest {
  protected:
    DueUnitPromptTest()
    {
        workDir.writeFile("Vek.dat", test::englishToFrench);
        workDir.writeFile("FR3.DAT", fileOf(madeUpUnit("B")));
        workDir.writeFile("FR7.DAT", fileOf(madeUpUnit("A")));
        // Unit 7 was drilled French to English three days ago: due since.
        workDir.writeFile(
            passLogName,
            passLogHeader() +
                passLogRows({daysAgo(3), "FR7.DAT", PassDirection::FrenchToEnglish, 20, {}}));
    }

    // Title, lessons, the title list, then at the unit prompt.
    void toUnitPrompt(std::string_view reply) { console.typeLines({"", "1", "", reply}); }

    std::size_t unitPrompt = 3;
};

TEST_F(DueUnitPromptTest, WithTheCoachOnEnterAloneDrillsTheFirstDueUnitInItsDirection)
{
    workDir.writeFile("Coach.dat", "on\r\n");
    toUnitPrompt("");
    for (int item = 1; item <= 20; ++item)
        console.typeLines({"A" + std::to_string(item) + "e"});
    console.typeLines({"", "S", "X"});  // the score, no serenade, X at the menu
    runDrill(console, state);

    const VirtualScreen& prompt = console.screenAtPrompt(unitPrompt);
    const int row = prompt.cursorRow();
    EXPECT_TRUE(trimmedRow(prompt, row).ends_with("Select Unit by Number"));
    const std::string due = "Due today: 7 French to English (new: 3)";
    EXPECT_EQ(trimmedRow(prompt, row + 1), std::string((80 - due.size()) / 2, ' ') + due);

    // The French asked, the English answered: unit 7 as it is due.
    const VirtualScreen& first = console.screenAtPrompt(unitPrompt + 1);
    EXPECT_EQ(trimmedRow(first, 11), "A1f");
    const PassLogReading log = readPassLog(workDir.readFile(passLogName));
    ASSERT_EQ(log.passes.size(), 2u);
    EXPECT_EQ(log.passes[1].unitFile, "FR7.DAT");
    EXPECT_EQ(log.passes[1].direction, PassDirection::FrenchToEnglish);
    EXPECT_EQ(log.passes[1].score, 20);
    // For that pass only: the settings say English to French still.
    EXPECT_EQ(state.settings.direction, "E");
    EXPECT_EQ(workDir.readFile("Vek.dat"), test::englishToFrench);
}

TEST_F(DueUnitPromptTest, WithTheCoachOffThePromptIsAsSpecified)
{
    toUnitPrompt("");
    console.typeLines({"M"});
    runDrill(console, state);
    const VirtualScreen& prompt = console.screenAtPrompt(unitPrompt);
    EXPECT_EQ(trimmedRow(prompt, prompt.cursorRow() + 1), "");
    // ENTER alone asks again, below.
    const VirtualScreen& again = console.screenAtPrompt(unitPrompt + 1);
    EXPECT_EQ(again.cursorRow(), prompt.cursorRow() + 2);
    EXPECT_TRUE(trimmedRow(again, again.cursorRow()).ends_with("Select Unit by Number"));
    EXPECT_EQ(readPassLog(workDir.readFile(passLogName)).passes.size(), 1u);
}

}  // namespace
}  // namespace vek
