/*
 * Checks the title screen, the main menu and the ways between them. Most tests write a settings
 * file, queue typed lines, call runDrill and compare the captured prompts with the stored 25-row
 * screens, where prompt 0 is the title and the menu follows. Menu entries are also tried without a
 * run, through menuChoiceFrom and showMainMenu. The last test repeats the trip to the menu on a
 * small stack, to prove that going back does not nest calls.
 */
#include "drill/frame/frame_fixture.hpp"
#include "drill/frame/main_menu.hpp"
#include "drill/frame/run_drill.hpp"
#include "drill/state/frame_rows.hpp"
#include "support/golden_screens.hpp"
#include "support/small_stack.hpp"

#include <array>

namespace vek {
namespace {

using test::runOnSmallStack;
using test::trimmed;

constexpr std::string_view standardSettings = "7,0,50,33,\"E\"\r\n";

const auto& titleScreen = test::titleScreenRows;
const auto& menuScreen = test::menuScreenRows;

void expectRows(const VirtualScreen& screen, const std::array<std::string, 25>& rows)
{
    // Screen rows count from 1 and the array from 0. Trailing blanks are trimmed, so the stored
    // rows need not be 80 characters long.
    for (int row = 1; row <= 25; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(trimmed(screen.rowText(row)), rows[static_cast<std::size_t>(row - 1)]);
    }
}

void expectWhiteOnBlack(const VirtualScreen& screen)
{
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) {
            const Cell& cell = screen.cellAt(row, column);
            // ASSERT leaves this helper at the first wrong cell, where EXPECT could report up to
            // 2000 of them; the calling test still goes on.
            ASSERT_EQ(cell.foreground, 7) << row << "," << column;
            ASSERT_EQ(cell.background, 0) << row << "," << column;
        }
}

class TitleAndMenuTest : public test::FrameTest {};

TEST_F(TitleAndMenuTest, StartShowsTheTitleScreenThenTheMenuWhiteOnBlack)
{
    writeSettings("1,4,50,33,\"E\"\r\n");  // colours in the file do not colour a fresh run
    console.typeLines({"", "x"});
    EXPECT_EQ(runDrill(console, state), 0);

    const VirtualScreen& title = console.screenAtPrompt(0);
    expectRows(title, titleScreen);
    expectWhiteOnBlack(title);
    EXPECT_EQ(title.cursorRow(), 17);
    EXPECT_EQ(title.cursorColumn(), 54);

    const VirtualScreen& menu = console.screenAtPrompt(1);
    expectRows(menu, menuScreen);
    expectWhiteOnBlack(menu);
    EXPECT_EQ(menu.cellAt(5, 29).byte, '1');
    EXPECT_EQ(menu.cellAt(13, 29).byte, '5');
    EXPECT_EQ(menu.cursorRow(), 17);
    EXPECT_EQ(menu.cursorColumn(), 50);

    // The colours were read and kept, although both screens above were drawn in 7 on 0.
    EXPECT_EQ(state.settings.foreground, 1);
    EXPECT_EQ(state.settings.background, 4);
    EXPECT_EQ(state.settings.direction, "E");
}

TEST_F(TitleAndMenuTest, XEndsTheProgramWithAClearedScreen)
{
    // Case and surrounding blanks do not matter for leaving.
    for (const std::string_view quit : {"X", "x", "  x  "}) {
        SCOPED_TRACE(std::string(quit));
        test::TestConsole fresh;
        DrillState freshState;
        writeSettings(standardSettings);
        fresh.typeLines({quit, "this is never read"});
        EXPECT_EQ(runDrill(fresh, freshState), 0);
        // The unread line has 18 characters and its ENTER, which makes 19 keys.
        EXPECT_EQ(fresh.terminal.keys.size(), 19u);  // the second line stays unread
        for (int row = 1; row <= 25; ++row)
            EXPECT_EQ(trimmed(fresh.terminal.lastShown.rowText(row)), "");
    }
}

TEST_F(TitleAndMenuTest, MAtTheTitleOrTheMenuDrawsTheMenu)
{
    writeSettings(standardSettings);
    // M leaves the title for the menu, while m and xx are typed at the menu and draw it again; xx
    // shows that x has to stand alone to end the run.
    console.typeLines({"M", "m", "xx", "x"});
    runDrill(console, state);
    for (std::size_t enter = 1; enter <= 3; ++enter) {
        SCOPED_TRACE(enter);
        expectRows(console.screenAtPrompt(enter), menuScreen);
    }
}

TEST_F(TitleAndMenuTest, MenuEntriesChooseAnItemByTheirRoundedValue)
{
    struct Case {
        std::string_view typed;
        std::optional<NextScreen> item;
    };
    // The range 1 to 5 is applied to the value before it is rounded: 0.9 and 5.2 are refused
    // although they would round to 1 and 5. Halves go to the even number, so 1.5 and 2.5 both
    // choose item 2, and 3.5 and 4.5 both choose item 4. Text after a leading number is ignored,
    // as in 3abc.
    const Case cases[] = {
        {"", std::nullopt},
        {"0", std::nullopt},
        {"6", std::nullopt},
        {"-1", std::nullopt},
        {"0.9", std::nullopt},
        {"5.2", std::nullopt},
        {"abc", std::nullopt},
        {"1e39", std::nullopt},
        {"-1e39", std::nullopt},
        {"1.2", NextScreen::Lessons},
        {"1.5", NextScreen::Information},
        {"2.5", NextScreen::Information},
        {"3.5", NextScreen::Parameters},
        {"4.5", NextScreen::Parameters},
        {"3abc", NextScreen::CommonWords},
        {"5", NextScreen::Editor},
        {"1", NextScreen::Lessons},
        {"4", NextScreen::Parameters},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed));
        EXPECT_EQ(menuChoiceFrom(c.typed), c.item);
    }
}

TEST_F(TitleAndMenuTest, ARefusedEntryDrawsTheMenuAgainWithoutAMessage)
{
    // A number beyond single precision is just out of range, not bad data.
    console.typeLines({"6", "1e39", " 3 "});
    EXPECT_EQ(showMainMenu(console, state), NextScreen::CommonWords);
    // The menu sets this context, which makes a file not found from here give the general
    // not-found screen.
    EXPECT_EQ(state.fileContext, FileContext::AtMenu);
    expectRows(console.screenAtPrompt(1), menuScreen);
    expectRows(console.screenAtPrompt(2), menuScreen);
}

TEST_F(TitleAndMenuTest, GoingBackToTheMenuManyTimesKeepsTheStackFlat)
{
    writeSettings(standardSettings);
    // Items not built yet come straight back; M goes back too. Thousands of
    // round trips in a small stack would overflow it if any of them recursed.
    for (int i = 0; i < 1000; ++i)
        console.typeLines({"3", "M", "5"});
    console.typeLines({"x"});
    // Starts at a value that a finished run does not return, so the check below cannot pass by
    // default.
    int status = -1;
    runOnSmallStack([&] { status = runDrill(console, state); });
    EXPECT_EQ(status, 0);
    // All 3001 lines were read, so no round trip was cut short.
    EXPECT_TRUE(console.terminal.keys.empty());
}

}  // namespace
}  // namespace vek
