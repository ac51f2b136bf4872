/*
 * Types prepared lines into five parameter screens and compares the screens seen, the settings in
 * the state and the stored file. The lines are queued before the run, and the console keeps a copy
 * of the screen at each ENTER, numbered from 0, so a test finds a screen by the number of the line
 * typed there. One fixture calls runParameterScreens directly; the other goes through runDrill,
 * where the title and the menu come first and the settings are read from Vek.dat. Answers go into
 * the state as they are typed, while the file is written after the last one.
 */
#include "console/numbers.hpp"
#include "console/run_failure.hpp"
#include "drill/frame/frame_fixture.hpp"
#include "drill/frame/run_drill.hpp"
#include "drill/parameters/parameter_screens.hpp"
#include "drill/state/next_screen.hpp"

#include <map>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::trimmed;
using Rows = std::map<int, std::string>;

// Prompts keep their trailing blanks because typed text is appended to them and the cursor column
// is worked out from their length.
const std::string printColorPrompt = "                    Press ENTER to Ignore (White on Black) ";
const std::string contrastPrompt = "                              Select by Number  ";
const std::string oopsRow = "                     OOPS, Foreground Same as Background";
const std::string differentPrompt = "                          Select a Different Number  ";
const std::string flashLead = "                       The Present Control Number is ";
const std::string flashPrompt = "                        Enter a Number (from 1 to 100)  ";
const std::string musicLead = "                   The Music Speed Control Number is now";
const std::string musicPrompt = "                 Enter a Number more than 33 for faster Music  ";
const std::string directionPrompt = "                    Enter F for French to English Mode  ";
const std::string englishToFrench = "                  Program is now in English to French Mode";
const std::string frenchToEnglish = "                  Program is now in French to English Mode";

// Gives the rows that hold text, keyed by screen row from 1. With an empty typed text, trimmed
// cuts the blanks at the end of the prompt, to match the trimmed row it is compared with.
Rows printColorScreen(const std::string& typed)
{
    return {{7, "                           COLOR OPTIONS FOR PRINT"},
            {9, "                                 0 = Black"},
            {10, "                                 1 = Blue"},
            {11, "                                 2 = Green"},
            {12, "                                 3 = Cyan"},
            {13, "                                 4 = Red"},
            {14, "                                 5 = Magenta"},
            {15, "                                 6 = Yellow"},
            {16, "                                 7 = White"},
            {19, "                             Select by Number or"},
            {20, trimmed(printColorPrompt + typed)}};
}

Rows contrastScreen(const std::string& typed)
{
    return {{7, "                            CONTRAST COLOR OPTIONS"},
            {9, "                                 1 = CYAN"},
            {10, "                                 2 = MAGNENTA"},
            {11, "                                 3 = WHITE"},
            {13, trimmed(contrastPrompt + typed)}};
}

// The present value comes in as it is displayed, with a blank before a number that is not
// negative: 20 is passed as " 20".
Rows flashTimeScreen(const std::string& present, const std::string& typed)
{
    return {{10, "                Your Computer Speed Affects The Time The Reward"},
            {11, "                   For a Correct Answer Remains on the Screen"},
            {12, trimmed(flashLead + present)},
            {13, "                  Enter a Lower Value for a Shorter Flash Time"},
            {14, "                  Enter a Higher Value for a Longer Flash Time"},
            {16, trimmed(flashPrompt + typed)}};
}

Rows musicSpeedScreen(const std::string& present, const std::string& typed)
{
    return {{10, "                   Your Computer Speed may affect the music"},
            {11, trimmed(musicLead + present)},
            {13, "                 Enter a Number less than 33 for slower Music"},
            {14, trimmed(musicPrompt + typed)}};
}

// status is the whole text of row 10, one of the two mode sentences.
Rows directionScreen(const std::string& status, const std::string& typed)
{
    return {{10, status},
            {12, "                    Enter E for English to French Mode or"},
            {13, trimmed(directionPrompt + typed)}};
}

// Every row of the screen, the ones not named empty.
void expectScreen(const VirtualScreen& screen, const Rows& rows)
{
    for (int row = 1; row <= VirtualScreen::rows; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        const auto expected = rows.find(row);
        EXPECT_EQ(trimmed(screen.rowText(row)), expected == rows.end() ? "" : expected->second);
    }
}

// Every cell, blanks included, so a screen cleared in the wrong colours shows.
void expectColors(const VirtualScreen& screen, int foreground, int background)
{
    for (int row = 1; row <= VirtualScreen::rows; ++row)
        for (int column = 1; column <= screen.width(); ++column) {
            const Cell& cell = screen.cellAt(row, column);
            // ASSERT leaves the function at the first wrong cell, so a wrongly coloured screen
            // gives one message and not one per cell.
            ASSERT_EQ(cell.foreground, foreground) << row << "," << column;
            ASSERT_EQ(cell.background, background) << row << "," << column;
        }
}

// Runs the screens without the drill around them, so leaving early shows up as an exception:
// ReturnToMenu for M and LeaveProgram for X.
class ParameterScreensTest : public test::FrameTest {
  protected:
    // The five screens from the first; the keys typed must take them to the end.
    void runScreens(std::initializer_list<std::string_view> lines)
    {
        console.typeLines(lines);
        runParameterScreens(console, state);
    }
    // The screen as it stood at the ENTER of the last line typed.
    const VirtualScreen& lastPrompt() const { return console.terminal.screensAtKeys.back(); }
};

TEST_F(ParameterScreensTest, FiveScreensInOrderThenTheSettingsFile)
{
    // Both colours are 0 here, yet the first two screens are expected in 7 on 0, so those do not
    // take their colours from the settings. The other values differ from what is typed, so the
    // present values shown must come from the state.
    state.settings = {0, 0, 20, 40, "f"};
    runScreens({"3", "1", "50", "33", "E"});

    expectScreen(console.screenAtEnter(0), printColorScreen("3"));
    expectScreen(console.screenAtEnter(1), contrastScreen("1"));
    expectScreen(console.screenAtEnter(2), flashTimeScreen(" 20", "50"));
    expectScreen(console.screenAtEnter(3), musicSpeedScreen(" 40", "33"));
    expectScreen(console.screenAtEnter(4), directionScreen(frenchToEnglish, "E"));

    // Where the learner types: just after each prompt.
    const std::pair<int, std::size_t> typing[] = {{20, printColorPrompt.size() + 1},
                                                  {13, contrastPrompt.size() + 1},
                                                  {16, flashPrompt.size() + 2},
                                                  {14, musicPrompt.size() + 2},
                                                  {13, directionPrompt.size() + 1}};
    for (std::size_t enter = 0; enter < std::size(typing); ++enter) {
        SCOPED_TRACE(enter);
        const VirtualScreen& shown = console.screenAtEnter(enter);
        EXPECT_EQ(shown.cursorRow(), typing[enter].first);
        // The second number counts the prompt and the text typed, and the cursor stands one column
        // further: after 50 that is the prompt length + 2 + 1.
        EXPECT_EQ(shown.cursorColumn(), static_cast<int>(typing[enter].second) + 1);
    }

    // The colours chosen come in with the third screen, rounded.
    expectColors(console.screenAtEnter(0), 7, 0);
    expectColors(console.screenAtEnter(1), 7, 0);
    for (std::size_t enter = 2; enter <= 4; ++enter)
        expectColors(console.screenAtEnter(enter), 3, 1);

    // The two colours, the flash time and the music speed go in unquoted, the direction in quotes,
    // and the line ends in CR LF.
    EXPECT_EQ(workDir.readFile("Vek.dat"), "3,1,50,33,\"E\"\r\n");
}

TEST_F(ParameterScreensTest, TheFileHoldsTheValuesAsTyped)
{
    struct Case {
        std::vector<std::string_view> lines;
        std::string file;
    };
    // Numbers are stored without rounding but not letter for letter: 1e is read as 1, +3.3E1 as 33
    // and 1e3 as 1000. ENTER at the print colour stores 7 and 0, and ENTER at the direction stores
    // E. The last case has one line more because the repeated 2 brings the warning, after which
    // -0.4 is taken.
    const Case cases[] = {
        {{"", "50", "33", ""}, "7,0,50,33,\"E\"\r\n"},
        {{"6.6", "2.5", "1", "1000", "f"}, "6.6,2.5,1,1000,\"f\"\r\n"},
        {{"3.5", "1", "100", "1", "e"}, "3.5,1,100,1,\"e\"\r\n"},
        {{"0.25", "3", "1e", "+3.3E1", "F"}, "0.25,3,1,33,\"F\"\r\n"},
        {{"2", "2", "-0.4", "10", "1e3", "E"}, "2,-0.4,10,1000,\"E\"\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        test::TestConsole fresh;
        DrillState freshState;
        for (const auto line : c.lines)
            fresh.typeLines({line});
        runParameterScreens(fresh, freshState);
        EXPECT_EQ(workDir.readFile("Vek.dat"), c.file);
    }
}

TEST_F(ParameterScreensTest, EnterAtThePrintColorMeansWhiteOnBlackWithoutTheContrastScreen)
{
    state.settings = {1, 2, 50, 33, "E"};
    console.setColors(1, 2);  // left from an earlier visit
    runScreens({"", "50", "33", ""});
    expectScreen(console.screenAtEnter(1), flashTimeScreen(" 50", "50"));
    expectColors(console.screenAtEnter(1), 7, 0);
    EXPECT_EQ(state.settings.foreground, 7);
    EXPECT_EQ(state.settings.background, 0);
}

TEST_F(ParameterScreensTest, APrintColorOutsideZeroToSevenAsksAgain)
{
    struct Case {
        std::string_view typed;
        bool refused;
        float foreground;
    };
    // The limits apply to the number before rounding: 7.5 is refused and 6.99 taken. Text without
    // a number, such as abc or a lone sign or point, counts as 0 and is taken as black.
    const Case cases[] = {{"8", true, 8},    {"-1", true, -1}, {"7.5", true, 7.5f},
                          {"abc", false, 0}, {"7", false, 7},  {"0", false, 0},
                          {"-", false, 0},   {".", false, 0},  {"+.5e-3", false, 5e-4f},
                          {" 6 ", false, 6}, {"1e", false, 1}, {"6.99", false, 6.99f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed));
        test::TestConsole fresh;
        DrillState freshState;
        fresh.typeLines({c.typed, "M"});
        // The M typed at the second prompt ends the run there, whichever of the two screens that
        // prompt belongs to.
        EXPECT_THROW(runParameterScreens(fresh, freshState), ReturnToMenu);
        // A refused number is already in the settings when the question comes again.
        EXPECT_EQ(freshState.settings.foreground, c.foreground);
        const VirtualScreen& next = fresh.screenAtEnter(1);
        if (c.refused)
            expectScreen(next, printColorScreen("M"));
        else
            expectScreen(next, contrastScreen("M"));
    }
}

TEST_F(ParameterScreensTest, AContrastOutsideOneToThreeAsksAgain)
{
    for (const std::string_view typed : {"0", "4", "3.5", "0.9", "", "abc"}) {
        SCOPED_TRACE(std::string(typed));
        test::TestConsole fresh;
        DrillState freshState;
        // With foreground 4, the typed 4 is both out of range and the same colour. The plain
        // screen without a warning shows that the range is checked first.
        fresh.typeLines({"4", typed, "M"});
        EXPECT_THROW(runParameterScreens(fresh, freshState), ReturnToMenu);
        expectScreen(fresh.screenAtEnter(2), contrastScreen("M"));
        EXPECT_EQ(freshState.settings.background, numericValue(typed));
    }
}

TEST_F(ParameterScreensTest, TheSameColorTwiceAsksForADifferentOneUntilItDiffers)
{
    runScreens({"2", "2", "2", "5", "50", "33", ""});
    Rows oops = contrastScreen("2");
    // The first warning stands directly under the prompt in row 13. The next one leaves row 16
    // blank and takes rows 17 and 18, and the answers given before stay on the screen.
    oops[14] = oopsRow;
    oops[15] = trimmed(differentPrompt + "2");
    expectScreen(console.screenAtEnter(2), oops);
    oops[17] = oopsRow;
    oops[18] = trimmed(differentPrompt + "5");
    expectScreen(console.screenAtEnter(3), oops);
    // 5 is outside 1 to 3 but different: taken, a magenta background.
    EXPECT_EQ(state.settings.background, 5);
    expectColors(console.screenAtEnter(4), 2, 5);
    EXPECT_EQ(workDir.readFile("Vek.dat"), "2,5,50,33,\"E\"\r\n");
}

TEST_F(ParameterScreensTest, EnterAfterTheWarningGivesABlackBackground)
{
    runScreens({"3", "3", "", "50", "33", ""});
    // After the warning the number only has to differ from the foreground, so the 0 that ENTER
    // gives passes here, though the plain contrast question refuses it.
    EXPECT_EQ(state.settings.background, 0);
    expectColors(console.screenAtEnter(3), 3, 0);
}

TEST_F(ParameterScreensTest, TheWarningRowsScrollUpAtTheBottom)
{
    console.typeLines({"1", "1"});
    // With these ten further answers there are eleven warnings of up to three rows each, more than
    // fit below row 13, so the screen has to scroll.
    for (int i = 0; i < 10; ++i)
        console.typeLines({"1"});
    console.typeLines({"M"});
    EXPECT_THROW(runParameterScreens(console, state), ReturnToMenu);
    const VirtualScreen& last = lastPrompt();
    EXPECT_EQ(last.cursorRow(), 25);
    // Walks up from the bottom in groups of three rows: prompt, warning, blank. The prompts stand
    // in rows 25, 22 and so on up to 4, eight in all, and only the lowest one holds the M.
    for (int row = 25; row > 3; row -= 3) {
        SCOPED_TRACE(row);
        EXPECT_EQ(trimmed(last.rowText(row)), trimmed(differentPrompt + (row == 25 ? "M" : "1")));
        EXPECT_EQ(trimmed(last.rowText(row - 1)), oopsRow);
        EXPECT_EQ(trimmed(last.rowText(row - 2)), "");
    }
    // The title has scrolled off the top.
    for (int up = 1; up <= 25; ++up)
        EXPECT_EQ(last.rowText(up).find("CONTRAST"), std::string::npos) << up;
}

TEST_F(ParameterScreensTest, ColorsAreComparedAsTypedAndAppliedRounded)
{
    struct Case {
        std::vector<std::string_view> colors;
        int foreground, background;
        std::string file;
    };
    // Rounding takes a half to the even neighbour: 2.5 shows as 2 and 3.5 as 4. Since the
    // comparison uses the numbers before rounding, 1.2 and 1 pass as different although both show
    // as 1.
    const Case cases[] = {
        {{"1.2", "1"}, 1, 1, "1.2,1,"},  // no warning: 1.2 is not 1
        {{"6.6", "2.5"}, 7, 2, "6.6,2.5,"},
        {{"3.5", "2"}, 4, 2, "3.5,2,"},
        {{"0", "1"}, 0, 1, "0,1,"},
        {{"0", "2"}, 0, 2, "0,2,"},
        {{"0", "3"}, 0, 3, "0,3,"},
        {{"2", "2", "3.5"}, 2, 4, "2,3.5,"},
        {{"3", "3", "7.4"}, 3, 7, "3,7.4,"},
        {{"5", "1", "10"}, 5, 1, "5,1,"},  // 10 is the flash time
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        test::TestConsole fresh;
        DrillState freshState;
        for (const auto typed : c.colors)
            fresh.typeLines({typed});
        // In the last case, where a 10 was already used as the flash time, this 10 is the music
        // speed, 33 is refused as a direction and E ends the run.
        fresh.typeLines({"10", "33", "E"});
        runParameterScreens(fresh, freshState);
        // Counted from the end because a warning adds a screen: five lines give index 2 and six
        // give index 3. In the last case that index is the music screen, which has the same
        // colours.
        const std::size_t flashScreen = fresh.terminal.screensAtKeys.size() - 3;
        expectColors(fresh.screenAtEnter(flashScreen), c.foreground, c.background);
        EXPECT_EQ(workDir.readFile("Vek.dat").substr(0, c.file.size()), c.file);
    }
}

TEST_F(ParameterScreensTest, FlashTimeAndMusicSpeedAskAgainShowingTheNumberRefused)
{
    struct Case {
        std::string_view typed;
        bool flashTaken;
        bool musicTaken;
    };
    // The flash time must lie from 1 to 100, while the music speed needs at least 1 and has no
    // upper limit among these cases. Nothing is rounded first: 0.9 fails both, 100.5 fails just
    // the flash time, and 1e30 passes as a music speed.
    const Case cases[] = {
        {"1", true, true},      {"100", true, true},   {"1000", false, true},
        {"0", false, false},    {"0.5", false, false}, {"0.9", false, false},
        {"100.5", false, true}, {"", false, false},    {"-5", false, false},
        {"-", false, false},    {".", false, false},   {"+.5e-3", false, false},
        {"1e", true, true},     {"abc", false, false}, {"1e30", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed));
        const float value = numericValue(c.typed);
        {
            test::TestConsole fresh;
            DrillState freshState;
            // Differs from each value typed below, so the check on the state cannot pass if the
            // typed value was not stored.
            freshState.settings.flashTime = 50;
            // ENTER at the print colour skips the contrast screen, so the case's text falls on
            // screen 1 and M on screen 2.
            fresh.typeLines({"", c.typed, "M"});
            EXPECT_THROW(runParameterScreens(fresh, freshState), ReturnToMenu);
            EXPECT_EQ(freshState.settings.flashTime, value);
            // A refused value is displayed as the present one, so the expected row is built from
            // it. The 0 shown for the music speed is what a new state holds.
            const VirtualScreen& next = fresh.screenAtEnter(2);
            if (c.flashTaken)
                expectScreen(next, musicSpeedScreen(" 0", "M"));
            else
                expectScreen(next, flashTimeScreen(numberField(value), "M"));
        }
        {
            test::TestConsole fresh;
            DrillState freshState;
            // An accepted flash time moves the case's text on to the music screen, number 2, and M
            // to number 3.
            fresh.typeLines({"", "50", c.typed, "M"});
            EXPECT_THROW(runParameterScreens(fresh, freshState), ReturnToMenu);
            EXPECT_EQ(freshState.settings.musicSpeed, value);
            const VirtualScreen& next = fresh.screenAtEnter(3);
            if (c.musicTaken)
                expectScreen(next, directionScreen(englishToFrench, "M"));
            else
                expectScreen(next, musicSpeedScreen(numberField(value), "M"));
        }
    }
}

TEST_F(ParameterScreensTest, DirectionsOtherThanEAndFAskAgainInEnglishToFrench)
{
    struct Case {
        std::string_view typed;
        std::optional<std::string> stored;  // nothing: asked again
    };
    // Outer blanks and a pair of quotes are taken off before the comparison, and the letter keeps
    // its case. Two letters are refused even if each would be right alone.
    const Case cases[] = {
        {"", "E"},
        {"E", "E"},
        {"e", "e"},
        {"F", "F"},
        {"f", "f"},
        {"  f ", "f"},
        {"G", std::nullopt},
        {"French", std::nullopt},
        {"EF", std::nullopt},
        {"ff", std::nullopt},
        {"\"F\"", "F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed));
        test::TestConsole fresh;
        DrillState freshState;
        freshState.settings.direction = "F";
        // The final f is needed only when the case's text is refused; otherwise it stays unread.
        fresh.typeLines({"", "50", "33", c.typed, "f"});
        runParameterScreens(fresh, freshState);
        // The state starts with F, so French to English is shown until an answer is given.
        expectScreen(fresh.screenAtEnter(3),
                     directionScreen(frenchToEnglish, std::string(c.typed)));
        if (c.stored) {
            EXPECT_EQ(fresh.terminal.screensAtKeys.size(), 4u);
            EXPECT_EQ(freshState.settings.direction, *c.stored);
            EXPECT_EQ(workDir.readFile("Vek.dat"), "7,0,50,33,\"" + *c.stored + "\"\r\n");
        } else {
            // The refused text has replaced F in the state, and a direction that is neither F nor
            // f displays as English to French.
            expectScreen(fresh.screenAtEnter(4), directionScreen(englishToFrench, "f"));
            EXPECT_EQ(freshState.settings.direction, "f");
        }
    }
}

TEST_F(ParameterScreensTest, MKeepsWhatWasTypedAndWritesNothing)
{
    struct Case {
        std::vector<std::string_view> lines;  // the last is M or m
        SettingsRecord kept;
        int foreground, background;  // the colours left on the screen
    };
    // M at a number screen leaves that setting alone, but a refused number typed before it stays,
    // such as the 12. At the direction screen M itself becomes the direction. The screen changes
    // colour only once the flash time is asked: 2 and 4 leave 7 on 0, while 2, 1 and 0 end in 2 on
    // 1.
    const Case cases[] = {
        {{"M"}, {9, 9, 9, 9, "old"}, 7, 0},
        {{"12", "m"}, {12, 9, 9, 9, "old"}, 7, 0},
        {{"2", "4", "M"}, {2, 4, 9, 9, "old"}, 7, 0},
        {{"2", "2", "M"}, {2, 2, 9, 9, "old"}, 7, 0},
        {{"2", "1", "0", "M"}, {2, 1, 0, 9, "old"}, 2, 1},
        {{"2", "1", "5", "0.5", "m"}, {2, 1, 5, 0.5f, "old"}, 2, 1},
        {{"", "5", "50", "G", "M"}, {7, 0, 5, 50, "M"}, 7, 0},
        {{"", "5", "50", "m"}, {7, 0, 5, 50, "m"}, 7, 0},
    };
    for (const auto& c : cases) {
        // data() can be used as a C string because these views cover string literals, which end in
        // a NUL. The label of the first case is M1.
        SCOPED_TRACE(c.lines.back().data() + std::to_string(c.lines.size()));
        // Contents that no case would produce, so an unwanted save shows.
        writeSettings("1,2,3,4,\"F\"\r\n");
        test::TestConsole fresh;
        DrillState freshState;
        freshState.settings = {9, 9, 9, 9, "old"};
        for (const auto line : c.lines)
            fresh.typeLines({line});
        EXPECT_THROW(runParameterScreens(fresh, freshState), ReturnToMenu);
        // No key is left, so the run stopped at the M and not at an earlier line.
        EXPECT_EQ(fresh.terminal.keys.size(), 0u);
        EXPECT_EQ(freshState.settings.foreground, c.kept.foreground);
        EXPECT_EQ(freshState.settings.background, c.kept.background);
        EXPECT_EQ(freshState.settings.flashTime, c.kept.flashTime);
        EXPECT_EQ(freshState.settings.musicSpeed, c.kept.musicSpeed);
        EXPECT_EQ(freshState.settings.direction, c.kept.direction);
        EXPECT_EQ(fresh.screen().foreground(), c.foreground);
        EXPECT_EQ(fresh.screen().background(), c.background);
        EXPECT_EQ(workDir.readFile("Vek.dat"), "1,2,3,4,\"F\"\r\n");
    }
}

TEST_F(ParameterScreensTest, XAtAnyScreenEndsTheProgramOnAClearedScreen)
{
    // One visit for each of the five screens, and one for the prompt after the warning, which 1
    // and 1 bring up.
    const std::vector<std::vector<std::string_view>> visits = {
        {"x"}, {"1", "X"}, {"1", "1", "x"}, {"", "x"}, {"", "50", "X"}, {"", "50", "33", "x"}};
    for (const auto& lines : visits) {
        SCOPED_TRACE(lines.size());
        test::TestConsole fresh;
        DrillState freshState;
        for (const auto line : lines)
            fresh.typeLines({line});
        EXPECT_THROW(runParameterScreens(fresh, freshState), LeaveProgram);
        for (int row = 1; row <= 25; ++row)
            EXPECT_EQ(trimmed(fresh.terminal.lastShown.rowText(row)), "");
        // The read throws because no file was created.
        EXPECT_THROW(workDir.readFile("Vek.dat"), std::runtime_error);
    }
}

// Through the whole drill: start, menu, item 4, and what follows.
class ParametersFromTheMenuTest : public test::FrameTest {};

TEST_F(ParametersFromTheMenuTest, NewColorsStayForTheRunAndANewRunUsesTheStoredValues)
{
    // ENTER passes the title, 4 picks the menu item, the next five lines answer the five screens,
    // and x leaves from the menu. The screens are therefore numbers 2 to 6, and the menu comes
    // back as number 7.
    console.typeLines({"", "4", "1", "3", "8", "40", "f", "x"});  // no Vek.dat yet
    EXPECT_EQ(runDrill(console, state), 0);
    // The present values of a run without a settings file are 0 and English to French.
    expectScreen(console.screenAtEnter(4), flashTimeScreen(" 0", "8"));
    expectScreen(console.screenAtEnter(5), musicSpeedScreen(" 0", "40"));
    expectScreen(console.screenAtEnter(6), directionScreen(englishToFrench, "f"));
    const VirtualScreen& menu = console.screenAtEnter(7);
    EXPECT_EQ(trimmed(menu.rowText(11)),
              "              Ff            4 = SET PARAMETERS                 fF");
    expectColors(menu, 1, 3);
    EXPECT_EQ(workDir.readFile("Vek.dat"), "1,3,8,40,\"f\"\r\n");

    // A second console and state make a new run, and only the stored file links the two. Its
    // colours reach the settings but not the title or the menu.
    test::TestConsole next;
    DrillState nextState;
    next.typeLines({"", "x"});
    EXPECT_EQ(runDrill(next, nextState), 0);
    expectColors(next.screenAtEnter(0), 7, 0);  // the title screen of a new run
    expectColors(next.screenAtEnter(1), 7, 0);
    EXPECT_EQ(nextState.settings.foreground, 1);
    EXPECT_EQ(nextState.settings.background, 3);
    EXPECT_EQ(nextState.settings.flashTime, 8);
    EXPECT_EQ(nextState.settings.musicSpeed, 40);
    EXPECT_EQ(nextState.settings.direction, "f");
}

TEST_F(ParametersFromTheMenuTest, AColorTheScreenCannotShowGivesTheBadDataScreen)
{
    struct Case {
        std::string_view background;
        std::optional<int> shown;  // nothing: refused
    };
    // What counts is the rounded number, which must be 0 to 7: 7.4 gives 7 and -0.4 gives 0, but
    // 7.6 gives 8 and -0.6 gives -1, both refused. 6.5 goes to the even 6.
    const Case cases[] = {{"8", std::nullopt},
                          {"7.6", std::nullopt},
                          {"-1", std::nullopt},
                          {"-0.6", std::nullopt},
                          {"1e30", std::nullopt},
                          {"255", std::nullopt},
                          {"-0.4", 0},
                          {"7.4", 7},
                          {"6.5", 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.background));
        test::TestConsole fresh;
        DrillState freshState;
        writeSettings("7,0,50,33,\"E\"\r\n");
        // The repeated 2 brings the warning, whose prompt takes numbers that the plain contrast
        // question would refuse. The case's number is typed at screen 4, so screen 5 shows what
        // came of it.
        fresh.typeLines({"", "4", "2", "2", c.background, "", "x"});
        EXPECT_EQ(runDrill(fresh, freshState), 0);
        EXPECT_EQ(freshState.settings.foreground, 2);
        // The number stays in the settings even when the screen cannot show it, but the file keeps
        // its earlier contents.
        EXPECT_EQ(freshState.settings.background, numericValue(c.background));
        const VirtualScreen& after = fresh.screenAtEnter(5);
        // Where the colour can be shown, the ENTER typed next counts as a flash time of 0 and is
        // refused, and x leaves from the flash time screen. Otherwise ENTER leads from the failure
        // screen to the menu, and x is typed there.
        if (c.shown) {
            expectScreen(after, flashTimeScreen(" 50", ""));
            expectColors(after, 2, *c.shown);
        } else {
            EXPECT_EQ(after.rowText(10).substr(42, 22), "Suspect Bad Data File.");
            expectColors(after, 7, 0);
            EXPECT_EQ(fresh.screenAtEnter(6).rowText(17).substr(30, 16), "Select by Number");
        }
        EXPECT_EQ(workDir.readFile("Vek.dat"), "7,0,50,33,\"E\"\r\n");
    }
}

TEST_F(ParametersFromTheMenuTest, ANumberBeyondSinglePrecisionShowsTheScreenAgain)
{
    // These rows hold the second warning. The rows above still show the first one with the number
    // that was too large, so they are not compared.
    const Rows oopsAgain = {{17, oopsRow}, {18, trimmed(differentPrompt + "M")}};
    struct Case {
        std::vector<std::string_view> lines;  // after the menu's 4; the last is too large
        Rows again;                           // the screen where M is typed next
        bool wholeScreen = true;              // or these rows of it
    };
    // 1e39 is above the largest single precision number, about 3.4e38, and 1e400 is too large for
    // double precision as well. A number merely out of range replaces the present one on the
    // screen, but these leave 50 and 33 standing.
    const Case cases[] = {
        {{"1e39"}, printColorScreen("M")},
        {{"1", "1e400"}, contrastScreen("M")},
        {{"1", "1", "1e39"}, oopsAgain, false},
        {{"", "-1e39"}, flashTimeScreen(" 50", "M")},
        {{"", "1e39"}, flashTimeScreen(" 50", "M")},
        {{"", "50", "1e400"}, musicSpeedScreen(" 33", "M")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lines.back()) + " at line " + std::to_string(c.lines.size()));
        test::TestConsole fresh;
        DrillState freshState;
        writeSettings("7,0,50,33,\"E\"\r\n");
        fresh.typeLines({"", "4"});
        for (const auto line : c.lines)
            fresh.typeLines({line});
        fresh.typeLines({"M", "x"});
        EXPECT_EQ(runDrill(fresh, freshState), 0);
        const VirtualScreen& again = fresh.screenAtEnter(2 + c.lines.size());
        if (c.wholeScreen) {
            expectScreen(again, c.again);
        } else {
            for (const auto& [row, text] : c.again)
                EXPECT_EQ(trimmed(again.rowText(row)), text) << row;
        }
        // No infinity is kept, where a flash time of it would never end.
        EXPECT_EQ(freshState.settings.flashTime, 50);
        EXPECT_EQ(freshState.settings.musicSpeed, 33);
        EXPECT_EQ(workDir.readFile("Vek.dat"), "7,0,50,33,\"E\"\r\n");
    }
}

TEST_F(ParametersFromTheMenuTest, StrangeSettingsFilesStillLeadThroughTheScreens)
{
    struct Case {
        std::string name;
        std::string bytes;
        std::string flashShown;
        std::string status;
    };
    // Ten thousand F are not the single letter F, so the mode is English to French. Negative zero
    // displays as plain 0, and 1E-45 is about the smallest positive number single precision can
    // hold.
    const Case cases[] = {
        {"long direction", "7,0,50,33,\"" + std::string(10000, 'F') + "\"\r\n", " 50",
         englishToFrench},
        {"negative zero", "-0,-0,-0,-0,f\r\n", " 0", frenchToEnglish},
        {"tiny", "1E-45,0,1E-45,33,\"F\"\r\n", numberField(1e-45f), frenchToEnglish},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestConsole fresh;
        DrillState freshState;
        writeSettings(c.bytes);
        // Makes two visits. The first stops with M at the flash time, screen 3, and keeps the
        // value from the file; the second goes on to the direction, screen 8, which still shows
        // the mode from the file.
        fresh.typeLines({"", "4", "", "M", "4", "", "50", "33", "", "x"});
        EXPECT_EQ(runDrill(fresh, freshState), 0);
        expectScreen(fresh.screenAtEnter(3), flashTimeScreen(c.flashShown, "M"));
        expectScreen(fresh.screenAtEnter(8), directionScreen(c.status, ""));
        EXPECT_EQ(workDir.readFile("Vek.dat"), "7,0,50,33,\"E\"\r\n");
    }
}

TEST_F(ParametersFromTheMenuTest, SettingsBeyondSinglePrecisionAreABadFileAndGetReplaced)
{
    writeSettings("1e39,0,50,33,\"E\"\r\n");
    // The bad file is reported on screen 0, and the first ENTER dismisses it. The 4 then opens the
    // screens, and the answers that follow lead to the save that replaces the file.
    console.typeLines({"", "4", "", "50", "33", "", "x"});
    EXPECT_EQ(runDrill(console, state), 0);
    EXPECT_EQ(console.screenAtEnter(0).rowText(10).substr(42, 22), "Suspect Bad Data File.");
    EXPECT_EQ(workDir.readFile("Vek.dat"), "7,0,50,33,\"E\"\r\n");
}

}  // namespace
}  // namespace vek
