#include "drill/editor/editor_fixture.hpp"

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::fileOf;
using test::trimmedRow;

using Lines = std::vector<std::string>;

class TitleListEditorTest : public test::EditorTest {};

TEST_F(TitleListEditorTest, APlaceIsStoredAsTypedAndTheTitleScreenShowsIt)
{
    workDir.writeFile("set1.FRN", "One,Two,\"  Three\",Four,Five\r\n");
    runEditor(
        {"2", "1", "3", "Say \"hi\"", "\x15  Food, Drink  ", "12", "Twelve", "", "M", "1", "1"});

    Lines titles(20);
    titles[0] = "One";
    titles[1] = "Two";
    titles[2] = "\"  Food, Drink  \"";
    titles[3] = "Four";
    titles[4] = "Five";
    titles[11] = "12  Twelve";
    EXPECT_EQ(workDir.readFile("set1.FRN"), fileOf(titles));

    const VirtualScreen& list = console.screenAtEnter(4);
    EXPECT_EQ(trimmedRow(list, 1), "                              Title List set1.FRN");
    EXPECT_EQ(trimmedRow(list, 2),
              "            Only 5 places: the first save adds empty ones up to 20.");
    EXPECT_EQ(trimmedRow(list, 5),
              "                The Following Units are Availiable in This Set");
    // The place number, then the title where the title screen puts it.
    EXPECT_EQ(trimmedRow(list, 10), " 3    Three");
    EXPECT_EQ(trimmedRow(list, 9), " 2  Two");
    const VirtualScreen& place = console.screenAtPrompt(5);
    EXPECT_EQ(trimmedRow(place, 1), "                    Place 3 of set1.FRN: the title of unit 3");
    EXPECT_EQ(trimmedRow(place, 3), "   Now:  \"  Three\"");
    // The line begins with the unit number, and the screen says so.
    EXPECT_EQ(trimmedRow(place, 7),
              "   The line begins with the unit number, as the bundled lists begin a title:");
    EXPECT_EQ(trimmedRow(place, 8),
              "   type the title after it, or erase the line with Ctrl-U and type your own.");
    EXPECT_EQ(trimmedRow(place, 10), "   New title:  3");
    const VirtualScreen& refused = console.screenAtPrompt(6);
    EXPECT_EQ(trimmedRow(refused, 10), "   New title:  3  Say \"hi\"");
    EXPECT_EQ(trimmedRow(refused, 11), "   A title cannot hold a double quote; type it again.");
    EXPECT_EQ(trimmedRow(console.screenAtEnter(6), 2), "");  // the list is whole now

    // The lesson's own title screen, from menu item 1.
    const VirtualScreen& lesson = console.terminal.screensAtPrompts.back();
    EXPECT_EQ(trimmedRow(lesson, 10), "      Food, Drink");
    EXPECT_EQ(trimmedRow(lesson, 9), "    Two  12  Twelve");
}

// Each place's line begins with its unit number; what is typed on it, with the
// keys that edit a line, is stored, and ENTER, - and M count as typed alone.
TEST_F(TitleListEditorTest, TheUnitNumberIsProposedAndTheLineKeysEditIt)
{
    workDir.writeFile("set1.FRN", "One,Two,Three\r\n");
    console.typeLines({"", "5", "2", "1", "1"});
    console.terminal.typeSent("\r");  // the number alone keeps the title
    console.typeLines({"2"});
    console.terminal.typeSent("-\r");  // after the number, - still empties the place
    console.typeLines({"3"});
    // Left, a letter put in, Home and Delete: the number's leading blank goes.
    console.terminal.typeSent("Famly\x1b[D\x1b[Di\x1b[H\x1b[3~\r");
    console.typeLines({"4"});
    console.terminal.typeSent("\x15Numbers\r");  // a title of one's own, the number erased
    console.typeLines({"5"});
    console.terminal.typeSent("m\r");
    runDrill(console, state);

    Lines titles(20);
    titles[0] = "One";
    titles[2] = "3  Family";
    titles[3] = "Numbers";
    EXPECT_EQ(workDir.readFile("set1.FRN"), fileOf(titles));
    EXPECT_EQ(trimmedRow(console.screenAtPrompt(9), 10), "   New title:  3");
    EXPECT_TRUE(shows(lastPrompt(), "VELTORING FRENCH"));
}

TEST_F(TitleListEditorTest, AListThatDoesNotReadIsRewrittenOnlyWhenAgreed)
{
    workDir.writeFile("set2.FRN", "");
    runEditor({"2", "2", "1", "First", "", "1", "First", "y", ""});
    Lines titles(20);
    titles[0] = "21  First";
    EXPECT_EQ(workDir.readFile("set2.FRN"), fileOf(titles));
    EXPECT_EQ(trimmedRow(console.screenAtEnter(4), 2),
              "   This list does not read: saving rewrites it with 20 places (asked first).");
    EXPECT_EQ(trimmedRow(console.screenAtPrompt(6), 12),
              "   Saving rewrites this file with 20 places. Enter Y to save, ENTER to leave it");
}

TEST_F(TitleListEditorTest, AFailedSaveSaysWhichFileAndKeepsTheOldOne)
{
    struct Case {
        std::string label;
        test::FileOperation operation;
        int error;
    };
    const Case cases[] = {
        {"a read-only folder", test::FileOperation::CreateExclusive, EROFS},
        {"a full disk", test::FileOperation::Write, ENOSPC},
    };
    Lines titles(20);
    titles[2] = "Three";
    const std::string old = fileOf(titles);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        test::TempWorkDir dir;
        dir.writeFile("Vek.dat", test::englishToFrench);
        dir.writeFile("set1.FRN", old);
        test::TestConsole faulty;
        faulty.files.failAt(c.operation, c.error);
        faulty.typeLines({"", "5", "2", "1", "3", "New", "", "m"});
        DrillState faultyState;
        runDrill(faulty, faultyState);
        EXPECT_EQ(dir.readFile("set1.FRN"), old);
        const VirtualScreen& list = faulty.screenAtPrompt(6);
        EXPECT_EQ(trimmedRow(list, 2),
                  "Place 3 was not saved: set1.FRN could not be written (a full or "
                  "write-protected");
        EXPECT_EQ(trimmedRow(list, 3),
                  "               disk, or a read-only file); the list is as it was.");
        EXPECT_EQ(trimmedRow(list, 10), " 3  Three");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                std::filesystem::directory_iterator{}),
                  2);  // no temporary file left
        EXPECT_TRUE(shows(faulty.terminal.screensAtPrompts.back(), "1 = VELTORING FRENCH"));
    }
}

}  // namespace
}  // namespace vek
