/*
 * Plays typed lines into the unit editor, then checks the bytes left on disk and the screens
 * recorded on the way. Screens are numbered from 0 at the drill's first prompt: screenAtPrompt(n)
 * waits for line n, and screenAtEnter(n) is the screen once line n has been typed. runEditor puts
 * two lines before those it is given, so its first is number 2; tests calling runDrill type those
 * two, an empty line and 5, themselves. A line added to a script shifts the later screen numbers.
 * In madeUpUnit, item n starts at index 3(n-1): English, French, phonetic.
 */
#include "console/key_decoder.hpp"
#include "drill/editor/editor_fixture.hpp"
#include "drill/editor/editor_rows.hpp"

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::fileOf;
using test::madeUpUnit;
using test::rotated;
using test::trimmedRow;

using Lines = std::vector<std::string>;

class UnitScreenTest : public test::EditorTest {};

// One session runs the whole path: unit 21 is typed in, its title goes into set 2, and the lesson
// then reads both files. A score of 20 shows that the stored text is what a lesson accepts.
TEST_F(UnitScreenTest, ANewUnitAndItsTitleAreDrilledFromMenuItem1)
{
    Lines typed = {"1", "21"};
    Lines stored;
    for (int i = 1; i <= 20; ++i) {
        const std::string number = std::to_string(i);
        // The first French text is typed with the code e' and expected on disk as the single byte
        // \x82. The lesson's answer uses the code again, so the editor and the lesson must turn it
        // into the same byte.
        const std::string french = i == 1 ? "le cafe'" : "le mot " + number;
        typed.insert(typed.end(), {number, "the word " + number, french, "luh mO"});
        stored.insert(stored.end(),
                      {"the word " + number, i == 1 ? "le caf\x82" : french, "luh mO"});
    }
    const std::size_t listEnter = 3;  // ENTER after the unit number, counted from the drill's first
    typed.insert(typed.end(), {"", "2", "2", "1", "My Own Unit, One", "", "M"});
    typed.insert(typed.end(), {"1", "2", "21"});
    // Must be taken before the answers are appended. typed holds 92 lines here and two go in
    // front, so the first answer is number 94, the title list that takes 21 is number 93, and the
    // score screen is number 114.
    const std::size_t lessonStart = typed.size() + 2;
    for (int i = 1; i <= 20; ++i)
        typed.push_back(i == 1 ? "le cafe'" : "le mot " + std::to_string(i));
    typed.push_back("");  // the score screen
    runEditor(typed);

    EXPECT_TRUE(shows(console.screenAtEnter(listEnter + 1),
                      "New unit: nothing is written until an item has text."));
    EXPECT_EQ(workDir.readFile("FR21.DAT"), fileOf(rotated(stored)));

    Lines titles(20);
    // Unit 21 is the first place of set 2. The number in front was proposed by the editor, not
    // typed, and the comma in the title is why the stored line has quotes.
    titles[0] = "\"21  My Own Unit, One\"";
    EXPECT_EQ(workDir.readFile("set2.FRN"), fileOf(titles));

    const VirtualScreen& titleList = console.screenAtEnter(lessonStart - 1);
    EXPECT_EQ(trimmedRow(titleList, 8), "    21  My Own Unit, One");
    EXPECT_EQ(trimmedRow(titleList, 19), "                              Select Unit by Number  21");
    EXPECT_TRUE(shows(console.screenAtEnter(lessonStart + 20), "Votre marque est  20"));
}

TEST_F(UnitScreenTest, AnEditedItemChangesItsThreeLinesAndNoOtherByte)
{
    // The untouched lines hold what a rewrite could easily change: blanks at both ends, commas,
    // quotes, accent bytes and a tab. Index 40 is 3*13+1, the French of item 14.
    Lines lines = madeUpUnit("A");
    lines[0] = "  blanks, commas, \"quotes\"  ";
    lines[40] = "\x82l\x8ave\t";
    lines.insert(lines.end(), {"after the 60th", "", "  kept  "});
    // After the 60th line every byte stays: a bare LF, a last line without an end.
    workDir.writeFile("fr3.dat", fileOf(lines) + "bare\nno line end");

    runEditor({"1", "3", "7", "the new one", "le nouveau", "luh noo-vO"});

    // Item 7 starts at index 3*6 = 18; its three lines are the only ones that may differ.
    lines[18] = "the new one";
    lines[19] = "le nouveau";
    lines[20] = "luh noo-vO";
    EXPECT_EQ(workDir.readFile("fr3.dat"), fileOf(lines) + "bare\nno line end");
    // The save must go to the file under the name it already has. Where file names are
    // case-sensitive, a new FR3.DAT would stand beside fr3.dat and leave two versions of one unit.
    EXPECT_FALSE(std::filesystem::exists("FR3.DAT"));

    // This is the list as item number 7 is entered, before the edit, so the old A7e still shows.
    // Item n is on row n+3.
    const VirtualScreen& list = console.screenAtEnter(4);
    EXPECT_EQ(trimmedRow(list, 1), "                                  Unit FR3.DAT");
    EXPECT_EQ(list.rowText(3).substr(0, 47), " No English                              French");
    // The item's number, its mark (a blank at an end), English from column 5,
    // French from column 42.
    EXPECT_EQ(list.rowText(4).substr(0, 30), "  1*  blanks, commas, \"quotes\"");
    EXPECT_EQ(list.rowText(4).substr(41, 4), "A1f ");
    EXPECT_EQ(list.rowText(10).substr(0, 8), "  7 A7e ");
    EXPECT_EQ(list.rowText(10).substr(41, 4), "A7f ");
}

TEST_F(UnitScreenTest, LinesAreTakenAsALessonComparesThem)
{
    workDir.writeFile("FR3.DAT", fileOf(madeUpUnit("A")));
    // Item 2: the English kept by ENTER, French in accent codes, n~ in the
    // phonetic line; item 3: its phonetic line emptied, an e' in a note that
    // need not be typed.
    runEditor(
        {"1", "3", "2", "", "  e'le`ve  c&a ", " ay-lev ahn~ ", "3", "you (one's own)", "  ", "-"});

    Lines lines = madeUpUnit("A");
    // Blanks at both ends are dropped and the two in the middle stay. The literal is split because
    // an a straight after \x87 would be read as one more hex digit.
    lines[4] = "\x82l\x8ave  \x87"
               "a";
    lines[5] = "ay-lev ah\xa4";
    lines[6] = "you (one's own)";
    // A lone - empties the phonetic line. The blanks typed for this item's French count as a plain
    // ENTER, so index 7 keeps its old text.
    lines[8] = "";
    EXPECT_EQ(workDir.readFile("FR3.DAT"), fileOf(lines));

    const VirtualScreen& item = console.screenAtPrompt(5);
    EXPECT_EQ(trimmedRow(item, 1), "                               Item 2 of FR3.DAT");
    EXPECT_EQ(trimmedRow(item, 3), "   English:  A2e");
    EXPECT_EQ(trimmedRow(item, 4), "   French:   A2f");
    EXPECT_EQ(trimmedRow(item, 5), "   Phonetic: A2p");
    EXPECT_EQ(trimmedRow(item, 11), "   New English:");
}

TEST_F(UnitScreenTest, ALineThatCanNeverBeMatchedIsKeptOnlyWhenAskedFor)
{
    workDir.writeFile("FR3.DAT", fileOf(madeUpUnit("A")));
    // An e' in the English is stored as typed, but the same keys in an answer become \x82, so the
    // two could never be equal. Both replies are tried: ENTER drops the line of item 1 and asks
    // again, y keeps that of item 2.
    runEditor({"1", "3", "1", "one's", "", "ones", "", "", "2", "one's", "y", " le chat ", "", "4",
               "", "-", "Y", ""});

    Lines lines = madeUpUnit("A");
    lines[0] = "ones";
    lines[3] = "one's";
    lines[4] = "le chat";  // trimmed as an answer is: nothing to warn of
    lines[10] = "";        // emptied, and kept when asked
    EXPECT_EQ(workDir.readFile("FR3.DAT"), fileOf(lines));

    const VirtualScreen& warned = console.screenAtPrompt(6);
    EXPECT_EQ(trimmedRow(warned, 12),
              "   Never matched in a lesson: holds e' (typed, it gives \x82)");
    EXPECT_EQ(trimmedRow(warned, 13), "   Enter Y to keep it, or press ENTER to type it again");
    // The star also marks a line kept in spite of the warning, not only one with a blank at an
    // end.
    EXPECT_EQ(console.screenAtEnter(15).rowText(5).substr(0, 10), "  2*one's ");
    EXPECT_TRUE(shows(console.screenAtPrompt(18), "   Never matched in a lesson: empty"));
}

TEST_F(UnitScreenTest, MInTheMiddleOfAnItemLeavesTheFileAsItWasBeforeIt)
{
    workDir.writeFile("FR3.DAT", fileOf(madeUpUnit("A")));
    // An item is saved as a whole, after its phonetic line. Item 1 is complete and already on disk
    // when M is typed; item 2 has only two of its lines, and neither is written.
    runEditor({"1", "3", "1", "first", "", "", "2", "second", "le deuxie`me", "M"});

    Lines lines = madeUpUnit("A");
    lines[0] = "first";
    EXPECT_EQ(workDir.readFile("FR3.DAT"), fileOf(lines));
    EXPECT_EQ(trimmedRow(console.screenAtPrompt(12), 5),
              "              Ff VEK!       1 = VELTORING FRENCH          VEK! fF");
}

TEST_F(UnitScreenTest, OddTypedLinesAreStoredOrRefusedWithAReason)
{
    workDir.writeFile("FR3.DAT", fileOf(madeUpUnit("A")));
    const std::string longLine(255, 'w');
    // The first three lines are odd but can be stored, so y keeps them. The CR would break its
    // line in two in the file, so that one is refused with no offer to keep it.
    runEditor({"1", "3", "1", longLine, "y", "a\tb", "y", "bo\x82\x01", "y", "2", "cr\rinside",
               "ok", "", ""});

    Lines lines = madeUpUnit("A");
    lines[0] = longLine;
    lines[1] = "a\tb";
    lines[2] = "bo\x82\x01";
    lines[3] = "ok";
    EXPECT_EQ(workDir.readFile("FR3.DAT"), fileOf(lines));

    // Each warning is a row of its own: 255 characters take four rows.
    EXPECT_TRUE(
        shows(console.screenAtPrompt(6), "   Longer than 80: it wraps on the question screen."));
    EXPECT_TRUE(shows(console.screenAtPrompt(8), "   A control code in column 2"));
    // Columns count from 1 and each odd sign gets its own warning: in this line \x82 is the third
    // character and \x01 the fourth.
    const VirtualScreen& phonetic = console.screenAtPrompt(10);
    EXPECT_TRUE(shows(phonetic, "   Not in the guide's key: the sign in column 3"));
    EXPECT_TRUE(shows(phonetic, "   A control code in column 4"));
    EXPECT_TRUE(shows(console.screenAtPrompt(13),
                      "   That line cannot be stored: it holds a line end, byte 26 or NUL."));
}

TEST_F(UnitScreenTest, AFileThatIsNoUnitIsRewrittenOnlyWhenTheLearnerAgrees)
{
    struct Case {
        std::string label;
        std::string bytes;
        std::string notice;
    };
    const Lines unit = madeUpUnit("A");
    // A file with more than 60 lines can still be a unit, so the binary case fails by its content,
    // not by its 61 lines. Its explicit length of 9 keeps the NULs, which would otherwise end the
    // string. In the last case the overlong line is not counted, which leaves 1 line read.
    const Case cases[] = {
        {"30 lines", fileOf(Lines(unit.begin(), unit.begin() + 30)),
         "Not a unit file (30 lines read): saving rewrites it as 60 lines (asked first)."},
        {"59 lines", fileOf(Lines(unit.begin(), unit.begin() + 59)),
         "Not a unit file (59 lines read): saving rewrites it as 60 lines (asked first)."},
        {"binary",
         std::string("\x7f"
                     "ELF\0\0\x01\r\n",
                     9) +
             fileOf(madeUpUnit("A")),
         "Not a unit file (61 lines read): saving rewrites it as 60 lines (asked first)."},
        {"a megabyte line", "A1e\r\n" + std::string(1 << 20, 'x') + "\r\n",
         "Not a unit file (1 line read): saving rewrites it as 60 lines (asked first)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        test::TempWorkDir dir;
        dir.writeFile("Vek.dat", test::englishToFrench);
        dir.writeFile("FR3.DAT", c.bytes);
        // The refusing run has to come first: it leaves the bytes alone, so the agreeing run below
        // meets the same file and the same question.
        test::TestConsole refusing;
        refusing.typeLines({"", "5", "1", "3", "1", "new", "", "", "", "x"});
        DrillState refusingState;
        runDrill(refusing, refusingState);
        EXPECT_EQ(dir.readFile("FR3.DAT"), c.bytes);
        const VirtualScreen& list = refusing.screenAtEnter(4);
        EXPECT_EQ(list.rowText(2).find(c.notice) != std::string::npos, true) << list.rowText(2);
        EXPECT_TRUE(shows(refusing.screenAtPrompt(8),
                          "   Saving rewrites this file as 60 lines. Enter Y to save, ENTER to "
                          "leave it"));

        test::TestConsole agreeing;
        agreeing.typeLines({"", "5", "1", "3", "1", "new", "", "", "Y", "x"});
        DrillState agreeingState;
        runDrill(agreeing, agreeingState);
        const std::string written = dir.readFile("FR3.DAT");
        // Whether too few or too many lines were read, the rewritten file has exactly 60.
        EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 60);
        EXPECT_EQ(written.substr(0, 5), "new\r\n");
    }
}

// The list says which file could not be written, and the item is as the file
// kept it.
TEST_F(UnitScreenTest, AFailedSaveNamesTheFileAndKeepsTheOldOne)
{
    struct Case {
        std::string label;
        test::FileOperation operation;
        int error;
    };
    // The two faults strike at different moments: the first before a temporary file exists, the
    // second while it is being filled, when there is one to remove.
    const Case cases[] = {
        {"read-only file system", test::FileOperation::CreateExclusive, EROFS},
        {"full disk", test::FileOperation::Write, ENOSPC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        test::TempWorkDir dir;
        dir.writeFile("Vek.dat", test::englishToFrench);
        const std::string old = fileOf(madeUpUnit("A"));
        dir.writeFile("FR3.DAT", old);
        test::TestConsole faulty;
        faulty.files.failAt(c.operation, c.error);
        faulty.typeLines({"", "5", "1", "3", "1", "new", "", "", "", "x"});
        DrillState faultyState;
        runDrill(faulty, faultyState);
        EXPECT_EQ(dir.readFile("FR3.DAT"), old);
        const VirtualScreen& list = faulty.screenAtPrompt(8);
        EXPECT_EQ(trimmedRow(list, 2), centred("Item 1 was not saved: FR3.DAT could not be "
                                               "written (disk full or read-only)."));
        // After the failure the list must show the item as it is on disk. The text just typed may
        // not linger there as if it had been saved.
        EXPECT_FALSE(shows(list, "new"));
        EXPECT_FALSE(shows(list, "Suspect Bad Data File"));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                std::filesystem::directory_iterator{}),
                  2);  // no temporary file left
    }
}

TEST_F(UnitScreenTest, TheNumberIsAskedAsTheLessonAsksIt)
{
    // 0 and abc are simply asked again. 3/4 gets as far as unit 3 and is told that it is missing,
    // whereas the plain 3 typed later opens a new unit. That unit is left without text, so no file
    // appears.
    runEditor({"1", "0", "abc", "3/4", "", "1", "3", ""});
    const VirtualScreen& screen = console.screenAtPrompt(6);
    EXPECT_EQ(trimmedRow(screen, 2), "                                  EDIT A UNIT");
    EXPECT_EQ(trimmedRow(screen, 10),
              "        Enter the Unit Number, or Press ENTER for the Editor Menu  0");
    EXPECT_EQ(trimmedRow(screen, 12),
              "        Enter the Unit Number, or Press ENTER for the Editor Menu  abc");
    EXPECT_EQ(trimmedRow(screen, 16), "                       No. 3  is NOT on this Directory");
    // ENTER leads back to the editor's menu, and a new number to a new unit.
    EXPECT_TRUE(shows(console.screenAtPrompt(7), "1 = EDIT A UNIT"));
    EXPECT_FALSE(std::filesystem::exists("FR3.DAT"));
}

// A unit that exists but fails to open or read must not pass for a new or damaged one, because a
// save would then replace good text. The drill reports it and goes back to the main menu.
TEST_F(UnitScreenTest, AUnitThatCannotBeReadIsAnErrorAndNeverReplaced)
{
    struct Case {
        std::string label;
        test::FileOperation operation;
        int error;
    };
    const Case cases[] = {
        {"no permission to open it", test::FileOperation::OpenForReading, EACCES},
        {"a read error", test::FileOperation::Read, EIO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        test::TempWorkDir dir;
        dir.writeFile("Vek.dat", test::englishToFrench);
        const std::string good = fileOf(madeUpUnit("A"));
        dir.writeFile("FR3.DAT", good);
        test::TestConsole faulty;
        // The fault meets the unit's file, not the files read at the start.
        int enters = 0;
        faulty.terminal.onEnter = [&] {
            // The fourth ENTER ends the unit number, just before the file is opened. The fault is
            // set for the count so far plus one, the next operation of its kind, so files read
            // earlier are not hit.
            if (++enters == 4)
                faulty.files.failAt(c.operation, c.error,
                                    static_cast<int>(faulty.files.count(c.operation)) + 1);
        };
        faulty.typeLines({"", "5", "1", "3", "", "1", "new", "", "", "Y", "x"});
        DrillState faultyState;
        runDrill(faulty, faultyState);
        EXPECT_EQ(dir.readFile("FR3.DAT"), good);
        EXPECT_TRUE(shows(faulty.screenAtPrompt(4), "Suspect Bad Data File."));
        EXPECT_TRUE(shows(faulty.screenAtPrompt(5), "1 = VELTORING FRENCH"));
    }
}

TEST_F(UnitScreenTest, AFolderNamedLikeAUnitIsToldAndNeverSaved)
{
    std::filesystem::create_directory("FR40.DAT");
    // A folder is neither a new unit nor a bad file, so the number is asked again below the
    // message and no item list opens.
    runEditor({"1", "40", ""});
    const VirtualScreen& again = console.screenAtPrompt(4);
    EXPECT_EQ(trimmedRow(again, 12),
              "   FR40.DAT is a folder, not a unit: there is nothing to edit.");
    EXPECT_EQ(trimmedRow(again, 14),
              "        Enter the Unit Number, or Press ENTER for the Editor Menu");
    EXPECT_TRUE(std::filesystem::is_empty("FR40.DAT"));
}

TEST_F(UnitScreenTest, NumbersBeyondSinglePrecisionAreAskedAgain)
{
    // Forty nines and 1e39 both exceed the largest single-precision value, about 3.4e38. The
    // editor's menu, the unit prompt and the item prompt each have to ask again, without taking
    // the overflow for a bad file.
    const std::string digits(40, '9');
    workDir.writeFile("FR3.DAT", fileOf(madeUpUnit("A")));
    runEditor({digits, "1", digits, "1e39", "3", digits, "1e39", ""});
    for (std::size_t prompt = 2; prompt < console.terminal.screensAtPrompts.size(); ++prompt)
        EXPECT_FALSE(shows(console.screenAtPrompt(prompt), "Suspect Bad Data File"));
    // The editor's menu asked again; the unit prompt below itself; the item
    // prompt on its row.
    EXPECT_TRUE(shows(console.screenAtPrompt(3), "1 = EDIT A UNIT"));
    // The prompt takes 67 columns, so forty nines after it run on to row 11. The next prompt is
    // therefore on row 13, not on row 12 as after a short reply.
    EXPECT_EQ(trimmedRow(console.screenAtEnter(5), 13),
              "        Enter the Unit Number, or Press ENTER for the Editor Menu  1e39");
    EXPECT_EQ(trimmedRow(console.screenAtEnter(7), 1),
              "                                  Unit FR3.DAT");
}

TEST_F(UnitScreenTest, ANewUnitIsWrittenOnlyOnceAnItemHasText)
{
    // ENTER on all three lines of a new item leaves it empty, so there is still nothing to write
    // and the notice stays.
    runEditor({"1", "4", "1", "", "", "", ""});
    EXPECT_FALSE(std::filesystem::exists("FR4.DAT"));
    EXPECT_TRUE(shows(console.screenAtPrompt(8), "New unit: nothing is written"));

    test::TestConsole later;
    later.typeLines({"", "5", "1", "4", "2", "", "", "luh", "x"});
    DrillState laterState;
    runDrill(later, laterState);
    // One phonetic line is enough to create the file. It is written as a full unit of 60 lines,
    // with the text of item 2 at index 3*1+2 = 5 and the rest empty.
    Lines lines(60);
    lines[5] = "luh";
    EXPECT_EQ(workDir.readFile("FR4.DAT"), fileOf(lines));
}

TEST_F(UnitScreenTest, TypedLinesSayWhatTheKeyboardChangedOrLeftOut)
{
    workDir.writeFile("FR3.DAT", fileOf(madeUpUnit("A")));
    // The next line is sent as decoded keys, since here the Tab key has to be left out. A tab
    // given through typeLines arrives as a character of the line and can be stored.
    console.typeLines({"", "5", "1", "3", "1"});
    // Tab, the Up arrow (no key of a line), A grave, a typographic apostrophe,
    // oe, the euro sign.
    for (const KeyEvent& key : decodeKeys("\t\x1b[Al\xc3\x80 \xe2\x80\x99\xc5\x93\xe2\x82\xac\r"))
        console.terminal.keys.push_back(key);
    console.typeLines({"", "plain", ""});
    runDrill(console, state);

    Lines lines = madeUpUnit("A");
    // The accented capital loses its accent, the curly apostrophe becomes a plain one and the
    // joined oe becomes two letters. The tab, the arrow and the euro sign leave nothing behind.
    lines[0] = "lA 'oe";
    lines[2] = "plain";
    EXPECT_EQ(workDir.readFile("FR3.DAT"), fileOf(lines));
    const VirtualScreen& noted = console.screenAtPrompt(6);
    EXPECT_EQ(trimmedRow(noted, 12),
              "   Changed to A ' oe; left out: tab, 1 sign the code page lacks, cursor keys.");
    // A line typed as itself says nothing.
    EXPECT_EQ(trimmedRow(console.screenAtEnter(7), 14), "   New Phonetic: plain");
}

TEST_F(UnitScreenTest, TheRewriteQuestionTakesYesAndSaysWhenNothingWasSaved)
{
    const Lines unit = madeUpUnit("A");
    const std::string shortFile = fileOf(Lines(unit.begin(), unit.begin() + 30));
    for (const std::string reply : {"yes", "y", "Y"}) {
        SCOPED_TRACE(reply);
        // Written afresh for each reply: the run before has turned the file into a whole unit, and
        // then the question would not be asked.
        workDir.writeFile("FR3.DAT", shortFile);
        test::TestConsole agreeing;
        agreeing.typeLines({"", "5", "1", "3", "1", "new", "", "", reply, "x"});
        DrillState agreeingState;
        runDrill(agreeing, agreeingState);
        EXPECT_EQ(workDir.readFile("FR3.DAT").substr(0, 5), "new\r\n");
    }
    workDir.writeFile("FR3.DAT", shortFile);
    // Here n declines the rewrite, and the list must say that the item was not saved, so the
    // learner does not take the typed text as stored.
    runEditor({"1", "3", "1", "new", "", "", "n", ""});
    EXPECT_EQ(workDir.readFile("FR3.DAT"), shortFile);
    EXPECT_EQ(trimmedRow(console.screenAtPrompt(9), 2),
              "                  Item 1 was not saved: the file is as it was.");
}

TEST_F(UnitScreenTest, EveryRowStaysOnTheScreenHoweverMuchIsTyped)
{
    workDir.writeFile("FR3.DAT", fileOf(madeUpUnit("A")));
    // Sixty sevens are no item number, so the prompt asks again. Each of the twelve refused lines
    // below has 202 characters and needs three rows, 36 in all on a screen of 25, so the item
    // screen has to make room without losing its title.
    Lines typed = {"1", "3", std::string(60, '7'), "1"};
    // Refused again and again: warnings and long lines fill the rows.
    for (int attempt = 0; attempt < 12; ++attempt)
        typed.insert(typed.end(), {std::string(200, 'e') + "e'", ""});
    typed.insert(typed.end(), {"ok", "", "", ""});
    runEditor(typed);
    for (std::size_t prompt = 0; prompt < console.terminal.screensAtPrompts.size(); ++prompt) {
        SCOPED_TRACE(prompt);
        const VirtualScreen& screen = console.screenAtPrompt(prompt);
        if (shows(screen, "Item 1 of FR3.DAT")) {
            EXPECT_EQ(trimmedRow(screen, 1), "                               Item 1 of FR3.DAT");
        }
    }
    // The item prompt's reply stays on row 25.
    const VirtualScreen& list = console.screenAtEnter(4);
    EXPECT_EQ(trimmedRow(list, 1), "                                  Unit FR3.DAT");
    // Only six of the sixty sevens show, in columns 74 to 79. The reply is held within its row;
    // running on past row 25 would scroll the unit's title off row 1.
    EXPECT_EQ(list.rowText(25).substr(72, 8), " 777777 ");
    Lines lines = madeUpUnit("A");
    lines[0] = "ok";
    EXPECT_EQ(workDir.readFile("FR3.DAT"), fileOf(lines));
}

}  // namespace
}  // namespace vek
