/*
 * Checks the way from the main menu to a unit: the set prompt with its title lists, the unit
 * prompt, and the replies that are asked again, not found or lead to bad data. The tests put small
 * files into a working directory, queue the replies and run the drill, then compare rows of the
 * screen as it stood at a given ENTER. These are counted from 0 at the title, so 1 is the main
 * menu and 2 the first set prompt. A screen includes the text typed just before its ENTER, which
 * is why the prompts are compared with the reply attached.
 */
#include "drill/frame/run_drill.hpp"
#include "drill/lesson/lesson_fixture.hpp"

#include <array>
#include <filesystem>

namespace vek {
namespace {

using test::fileOf;
using test::madeUpUnit;
using test::trimmed;
using test::trimmedRow;

// The two blanks at the end matter: 23 blanks, 34 characters of text and these two make 59
// columns, so the reply begins in column 60.
constexpr std::string_view setPrompt =
    "                       For Unit Titles Enter a Set Number  ";
// It is 53 characters long with its closing blanks, so a reply of one letter ends in column 54.
constexpr std::string_view unitPrompt = "                              Select Unit by Number  ";

// Rows 5 to 16 of the structure screen, trailing blanks left out.
const std::array<std::string, 12> structureRows = {
    "                          Veltoring French Structure",
    "",
    "                                    FRENCH 1",
    "                             Set 1 = Units 1 to 20",
    "                             Set 2 = Units 21 to 40",
    "                             Set 3 = Units 41 to 60",
    "                             Set 4 = Units 61 to 80",
    "                             Set 5 = Units 81 to 100",
    "",
    "                 If You Have Created Units; but No Title Lists",
    "                or Want to go Directly to the Units, Press ENTER",
    "                       For Unit Titles Enter a Set Number",
};

// The "No." row of a missing file, naming the number typed.
void expectNotFoundRow(const VirtualScreen& screen, int row, std::string_view number)
{
    // The first 26 columns are compared apart from the rest, so a wrong margin and a wrong number
    // show up as separate failures. The number is the value shown for the reply, not its text: 07
    // gives 7.
    const std::string text = screen.rowText(row);
    EXPECT_EQ(text.substr(0, 26), "                       No.");
    EXPECT_EQ(test::trimmedRow(screen, row).substr(26),
              " " + std::string(number) + "  is NOT on this Directory");
}

class UnitSelectionTest : public test::LessonTest {
  protected:
    UnitSelectionTest() { workDir.writeFile("Vek.dat", test::englishToFrench); }
};

// An empty reply at the set prompt skips the titles. The unit prompt then goes under the structure
// text, with row 17 left blank between them.
TEST_F(UnitSelectionTest, EnterAtTheSetPromptAsksForTheUnitOnTheStructureScreen)
{
    console.typeLines({"", "1", "", "x"});
    runDrill(console, state);

    const VirtualScreen& setAsked = console.screenAtEnter(2);
    // All 25 rows are compared, so anything left over from the menu would show. Row 5 is entry 0
    // of the table and row 16 entry 11.
    for (int row = 1; row <= 25; ++row) {
        SCOPED_TRACE(row);
        const bool drawn = row >= 5 && row <= 16;
        EXPECT_EQ(trimmedRow(setAsked, row),
                  drawn ? structureRows[static_cast<std::size_t>(row - 5)] : "");
    }
    EXPECT_EQ(setAsked.cursorRow(), 16);
    EXPECT_EQ(setAsked.cursorColumn(), 60);

    const VirtualScreen& unitAsked = console.screenAtEnter(3);
    EXPECT_EQ(trimmedRow(unitAsked, 5), structureRows[0]);
    EXPECT_EQ(trimmedRow(unitAsked, 17), "");
    EXPECT_EQ(unitAsked.rowText(18).substr(0, 54), std::string(unitPrompt) + "x");
}

TEST_F(UnitSelectionTest, ASetReplyBelowOneIsAskedAgainOnTheNextRowWithoutOpeningAFile)
{
    // Title lists under these very names exist, so a reply that opened a file would show its title
    // instead of asking again.
    for (const std::string_view set : {"0", "-2", "abc", "R"})
        workDir.writeFile("set" + std::string(set) + ".FRN", "A title\r\n");
    console.typeLines({"", "1", "0", "-2", "abc", "R", "x"});
    runDrill(console, state);

    const VirtualScreen& shown = console.screenAtEnter(6);
    // The first prompt stands on row 16 and each further one a row lower, with no blank row
    // between, so the fifth reply is on row 20.
    const std::string typed[] = {"0", "-2", "abc", "R", "x"};
    for (int row = 16; row <= 20; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(trimmedRow(shown, row), std::string(setPrompt) + typed[row - 16]);
    }
    EXPECT_EQ(trimmedRow(shown, 5), structureRows[0]);
}

TEST_F(UnitSelectionTest, TitlesStandInTwoColumnsAndAShorterListKeepsTheLaterPlaces)
{
    std::string twenty;
    for (int title = 1; title <= 20; ++title)
        twenty += "Title " + std::to_string(title) + "\r\n";
    workDir.writeFile("set1.FRN", twenty);
    // The quotes keep the leading blanks and the comma within one title, and are not shown
    // themselves.
    workDir.writeFile("set2.FRN", "New 1\r\n\"  New, 2\"\r\nNew 3\r\nNew 4\r\nNew 5\r\n");
    // M at the unit prompt goes back to the main menu, from which 1 and 2 load the second list in
    // the same run.
    console.typeLines({"", "1", "1", "M", "1", "2", "x"});
    runDrill(console, state);

    const VirtualScreen& first = console.screenAtEnter(3);
    EXPECT_EQ(trimmedRow(first, 5),
              "                The Following Units are Availiable in This Set");
    EXPECT_EQ(trimmedRow(first, 6), "");
    EXPECT_EQ(trimmedRow(first, 7), "");
    // Titles 1 to 10 fill the left column on rows 8 to 17 and titles 11 to 20 the right, so row 8
    // pairs title 1 with title 11.
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(trimmedRow(first, 7 + k),
                  "    Title " + std::to_string(k) + "  Title " + std::to_string(k + 10));
    }
    EXPECT_EQ(trimmedRow(first, 18), "");
    EXPECT_EQ(trimmedRow(first, 19), std::string(unitPrompt) + "M");

    const VirtualScreen& second = console.screenAtEnter(6);
    const std::string newer[] = {"New 1", "  New, 2", "New 3", "New 4", "New 5"};
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        // The second list has five titles, which replace the first five; the other places keep
        // what the first list put there. Row 12 reads New 5 and Title 15, row 13 Title 6 and Title
        // 16.
        const std::string left = k <= 5 ? newer[k - 1] : "Title " + std::to_string(k);
        EXPECT_EQ(trimmedRow(second, 7 + k), "    " + left + "  Title " + std::to_string(k + 10));
    }
}

// Names are built from the text as typed and never leave the working directory;
// a name that differs only in letter case is found.
TEST_F(UnitSelectionTest, SetTextsNameTheirTitleListFile)
{
    struct Case {
        std::string typed;
        std::string number;
        std::string title;  // empty: not found
    };
    // The reply 03 must find set03.FRN and not set3.FRN, since the text makes the name and not its
    // value. Replies with a slash, a backslash or a NUL are refused although matching files exist.
    // The length given with the NUL string keeps that character, which a plain literal would lose.
    const Case cases[] = {
        {"03", "3", "Oh three"},     {"1", "1", "Upper case"}, {"1/x", "1", ""},
        {"1/../set1", "1", ""},      {"1\\x", "1", ""},        {std::string("2\0", 2), "2", ""},
        {"1e39", "inf", "Far away"}, {"2e39", "inf", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TempWorkDir dir;
        test::LessonConsole fresh;
        DrillState freshState;
        dir.writeFile("Vek.dat", test::englishToFrench);
        dir.writeFile("set03.FRN", "Oh three\r\n");
        dir.writeFile("set3.FRN", "Three\r\n");
        dir.writeFile("SET1.FRN", "Upper case\r\n");
        std::filesystem::create_directory(dir.path() / "set1");
        dir.writeFile("set1/x.FRN", "Below\r\n");
        dir.writeFile("set1\\x.FRN", "Backslash\r\n");
        // A name cut off at the NUL would be set2, without its ending, so this file would betray
        // such an open.
        dir.writeFile("set2", "Cut at the NUL\r\n");
        dir.writeFile("set1e39.FRN", "Far away\r\n");
        fresh.typeLines({"", "1"});
        fresh.typeLines({c.typed});
        fresh.typeLines({"x"});
        runDrill(fresh, freshState);

        // ENTER 3 follows the tried reply: at the unit prompt if the list was found, at a second
        // set prompt if not.
        const VirtualScreen& shown = fresh.screenAtEnter(3);
        if (!c.title.empty()) {
            EXPECT_EQ(trimmedRow(shown, 8), "    " + c.title);
            continue;
        }
        EXPECT_EQ(trimmedRow(shown, 17), "");
        expectNotFoundRow(shown, 18, c.number);
        EXPECT_EQ(trimmedRow(shown, 19), std::string(setPrompt) + "x");
        // A refused reply must not leave the drill believing that a file is in use.
        EXPECT_EQ(freshState.fileContext, FileContext::None);
    }
}

TEST_F(UnitSelectionTest, UnitTextsNameTheirUnitFile)
{
    struct Case {
        std::string typed;
        std::string number;
        std::string question;  // empty: not found
    };
    // Here 07 fails although FR7.DAT exists, while 03 opens FR03.DAT and shows unit 3. The blanks
    // around 4 are dropped before the name is built. For 3abc the whole text goes into the name,
    // but the screen shows the number 3.
    const Case cases[] = {
        {"07", "7", ""},       {"03", "3", "O1e"},
        {"  4  ", "4", "L1e"}, {"4", "4", "L1e"},
        {"3abc", "3", "C1e"},  {"1", "1", "U1e"},
        {"3/x", "3", ""},      {"3/../FR3", "3", ""},
        {"3\\x", "3", ""},     {std::string("5\0", 2), "5", ""},
        {"1e39", "inf", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TempWorkDir dir;
        test::LessonConsole fresh;
        DrillState freshState;
        dir.writeFile("Vek.dat", test::englishToFrench);
        dir.writeFile("FR7.DAT", fileOf(madeUpUnit("S")));
        dir.writeFile("FR03.DAT", fileOf(madeUpUnit("O")));
        dir.writeFile("FR3.DAT", fileOf(madeUpUnit("T")));
        dir.writeFile("fr4.dat", fileOf(madeUpUnit("L")));
        dir.writeFile("FR3abc.DAT", fileOf(madeUpUnit("C")));
        dir.writeFile("FR1.DAT", fileOf(madeUpUnit("U")));
        std::filesystem::create_directory(dir.path() / "FR3");
        dir.writeFile("FR3/x.DAT", fileOf(madeUpUnit("B")));
        dir.writeFile("FR3\\x.DAT", fileOf(madeUpUnit("K")));
        dir.writeFile("FR5", fileOf(madeUpUnit("N")));
        fresh.typeLines({"", "1", ""});
        fresh.typeLines({c.typed});
        fresh.typeLines({"x"});
        runDrill(fresh, freshState);

        const VirtualScreen& shown = fresh.screenAtEnter(4);
        if (!c.question.empty()) {
            EXPECT_EQ(trimmedRow(shown, 11), c.question);
            // Columns 67 to 69 of the top row hold the unit's number between two blanks.
            EXPECT_EQ(shown.rowText(1).substr(66, 3), " " + c.number + " ");
            continue;
        }
        // The unit prompt was on row 18, so the notice comes on row 20 and the next prompt on row
        // 22, each after a blank row.
        EXPECT_EQ(trimmedRow(shown, 19), "");
        expectNotFoundRow(shown, 20, c.number);
        EXPECT_EQ(trimmedRow(shown, 21), "");
        EXPECT_EQ(trimmedRow(shown, 22), std::string(unitPrompt) + "x");
        EXPECT_EQ(freshState.fileContext, FileContext::None);
    }
}

TEST_F(UnitSelectionTest, AUnitReplyBelowOneAsksAgainBelowAnEmptyRow)
{
    console.typeLines({"", "1", "", "0", "abc", "", "x"});
    runDrill(console, state);

    const VirtualScreen& shown = console.screenAtEnter(6);
    const std::string_view typed[] = {"0", "abc", "", "x"};
    for (int attempt = 0; attempt < 4; ++attempt) {
        SCOPED_TRACE(attempt);
        // Four replies put the prompts on rows 18, 20, 22 and 24, with the rows between them
        // blank.
        EXPECT_EQ(trimmedRow(shown, 17 + 2 * attempt), "");
        const std::string expected = std::string(unitPrompt) + std::string(typed[attempt]);
        // Trimmed on both sides of the comparison, because after an empty reply the prompt's own
        // closing blanks are cut from the row.
        EXPECT_EQ(trimmedRow(shown, 18 + 2 * attempt), trimmed(expected));
    }
    EXPECT_EQ(trimmedRow(shown, 5), structureRows[0]);
}

TEST_F(UnitSelectionTest, AfterAMissingSetOrUnitTheNextOneTypedIsUsed)
{
    workDir.writeFile("set1.FRN", "Greetings\r\n");
    workDir.writeFile("FR7.DAT", fileOf(madeUpUnit("S")));
    // Set 9 is missing and 1 is found; then unit 07 is missing and 7 is found. The last reply is
    // typed at the first question.
    console.typeLines({"", "1", "9", "1", "07", "7", "x"});
    runDrill(console, state);

    const VirtualScreen& setAgain = console.screenAtEnter(3);
    expectNotFoundRow(setAgain, 18, "9");
    EXPECT_EQ(trimmedRow(setAgain, 19), std::string(setPrompt) + "1");
    EXPECT_EQ(trimmedRow(console.screenAtEnter(4), 8), "    Greetings");

    const VirtualScreen& unitAgain = console.screenAtEnter(5);
    // Below a title list the unit prompt starts on row 19, one lower than on the structure screen,
    // so the notice and the next prompt move down to rows 21 and 23.
    expectNotFoundRow(unitAgain, 21, "7");
    EXPECT_EQ(trimmedRow(unitAgain, 23), std::string(unitPrompt) + "7");
    EXPECT_EQ(trimmedRow(console.screenAtEnter(6), 11), "S1e");
}

TEST_F(UnitSelectionTest, AnEmptyTitleListOrAUnitEndingInsideAnItemIsBadData)
{
    struct Case {
        std::string name;
        std::string bytes;
        std::vector<std::string> typed;  // from the set prompt on
    };
    // The replies differ in number, as a unit needs an ENTER at the set prompt first. The second
    // case has text but stops after four lines, so a file that opens and begins well is refused
    // too.
    const Case cases[] = {
        {"set1.FRN", "", {"1"}},
        {"FR3.DAT", fileOf({"one", "two", "three", "four"}), {"", "3"}},
        {"FR3.DAT", "", {"", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " of " + std::to_string(c.bytes.size()) + " bytes");
        TempWorkDir dir;
        test::LessonConsole fresh;
        DrillState freshState;
        dir.writeFile("Vek.dat", test::englishToFrench);
        dir.writeFile(c.name, c.bytes);
        dir.writeFile("set2.FRN", "Sound\r\n");
        fresh.typeLines({"", "1"});
        fresh.typeLines(c.typed);
        fresh.typeLines({"", "1", "2", "x"});
        runDrill(fresh, freshState);

        // The title and the main menu take ENTER 0 and 1, then come the case's replies. One reply
        // puts the bad data screen at ENTER 3, two put it at 4.
        const std::size_t badData = 2 + c.typed.size();
        EXPECT_EQ(trimmedRow(fresh.screenAtEnter(badData), 10),
                  std::string(42, ' ') + "Suspect Bad Data File. Press ENTER to");
        EXPECT_EQ(trimmedRow(fresh.screenAtEnter(badData + 1), 5),
                  "              Ff VEK!       1 = VELTORING FRENCH          VEK! fF");
        // A sound set loads at once afterwards.
        EXPECT_EQ(trimmedRow(fresh.screenAtEnter(badData + 3), 8), "    Sound");
        // The rejected file has to stay byte for byte as it was.
        EXPECT_EQ(dir.readFile(c.name), c.bytes);
    }
}

}  // namespace
}  // namespace vek
