/*
 * Imports word lists into unit files through the editor's screens, and checks the prompts on the
 * way and the folder at the end. The typed lines follow one path: 4, the list's name, the first
 * unit, the column order until ENTER takes it, Y at the plan, a title for each unit and ENTER at
 * the result. Nothing is written before the last title is in, so a run left earlier has to leave
 * the folder's names as they were. The tests search the recorded screens by text, or count prompts
 * where the path is fixed.
 */
#include "drill/editor/editor_fixture.hpp"
#include "material/unit/title_list_file.hpp"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::trimmedRow;

// A list of the three-field layout: "le mot i", "luh mO", "the word i".
std::string wordList(int items)
{
    std::string text;
    // The numbers run through the whole list, so the first line of a unit tells where the list was
    // cut: at 20 items a unit, item 21 opens the second unit and item 41 the third.
    for (int i = 1; i <= items; ++i)
        text += "le mot " + std::to_string(i) + "\tluh mO\tthe word " + std::to_string(i) + "\n";
    return text;
}

class ImportScreenTest : public test::EditorTest {
  protected:
    bool anyPromptShows(std::string_view text) const
    {
        for (const VirtualScreen& screen : console.terminal.screensAtPrompts)
            if (shows(screen, text)) return true;
        return false;
    }

    // Gives the first prompt with the text, or null, which callers rule out with ASSERT_NE before
    // they read rows. The pointer leads into the console's recorded screens, so it is taken after
    // the run.
    const VirtualScreen* promptShowing(std::string_view text) const
    {
        for (const VirtualScreen& screen : console.terminal.screensAtPrompts)
            if (shows(screen, text)) return &screen;
        return nullptr;
    }

    // The names of all entries in the folder, sorted. Comparing the whole set also catches a
    // temporary file left behind, which asking for single names would not.
    std::set<std::string> names() const
    {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(workDir.path()))
            found.insert(entry.path().filename().string());
        return found;
    }
};

TEST_F(ImportScreenTest, FortyFiveItemsMakeThreeUnitsAndTheLastOneDrills)
{
    workDir.writeFile("words.txt", wordList(45));
    // After y come three ENTERs for the titles of the three units and one for the result screen. M
    // then goes to the drill's menu, and 1, 2 and 23 lead to the new unit, where the last line
    // answers its first question.
    runEditor({"4", "words.txt", "21", "", "y", "", "", "", "", "m", "1", "2", "23", "le mot 41"});

    const VirtualScreen* plan = promptShowing("Enter Y to import");
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(trimmedRow(*plan, 2), "                                IMPORT words.txt");
    // 45 items fill 20 + 20 + 5 places, so the third unit lacks 15 of its 20.
    EXPECT_EQ(trimmedRow(*plan, 4), "   45 items make units 21 to 23:");
    EXPECT_EQ(trimmedRow(*plan, 5), "   FR21.DAT     20 items");
    EXPECT_EQ(trimmedRow(*plan, 7), "   FR23.DAT     5 items, 15 empty places");
    EXPECT_EQ(trimmedRow(*plan, 8),
              "   The last unit is completed with 15 empty items, asked as empty in a lesson.");
    EXPECT_TRUE(anyPromptShows("FR23.DAT     5 items, 15 empty places written"));
    EXPECT_TRUE(anyPromptShows("set2.FRN  titles of units 21 to 23 written"));

    for (const char* name : {"FR21.DAT", "FR22.DAT", "FR23.DAT"})
        EXPECT_TRUE(names().count(name)) << name;
    // The title list of the lesson shows the new titles, and the unit's first
    // question is its first item.
    EXPECT_TRUE(anyPromptShows("    21  words part 1"));
    const VirtualScreen* question = promptShowing("Unit #  23");
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(shows(*question, "the word 41"));
    // The question and its answer have to stand on one screen together, whether or not a prompt
    // was reached with it, so all shown screens are searched.
    bool answered = false;
    for (const VirtualScreen& screen : console.terminal.shown)
        answered = answered || (shows(screen, "the word 41") && shows(screen, "le mot 41"));
    EXPECT_TRUE(answered);
}

TEST_F(ImportScreenTest, WithSpeechOnEmptyPhoneticLinesAreMadeAndCounted)
{
    console.speech.ipaOf = {{"bonjour", "b\xC9\x94\xCC\x83\xCA\x92\xCB\x88u\xCA\x81"}};
    workDir.writeFile("two.txt", "bonjour\thello\nle vin\twine\n");
    // Off comes first: Speech.dat is written for the second round and stays in the folder, so the
    // other order would leave speech on for both.
    for (const bool speechOn : {false, true}) {
        SCOPED_TRACE(speechOn);
        test::TestConsole fresh;
        fresh.speech.ipaOf = console.speech.ipaOf;
        if (speechOn) workDir.writeFile("Speech.dat", "on\r\n");
        DrillState run;
        fresh.typeLines({"", "5", "4", "two.txt", "21", "", "y", "", "", "", "", ""});
        runDrill(fresh, run);
        const std::string unit = workDir.readFile("FR21.DAT");
        ASSERT_FALSE(unit.empty());
        // "le vin" has no IPA in the double's table: its line stays empty.
        EXPECT_TRUE(
            unit.starts_with(speechOn ? "hello\r\nbonjour\r\nbo\xA4-zhUr\r\nwine\r\nle vin\r\n\r\n"
                                      : "hello\r\nbonjour\r\n\r\nwine\r\nle vin\r\n\r\n"))
            << unit.substr(0, 40);
        bool counted = false;
        for (const VirtualScreen& screen : fresh.terminal.screensAtPrompts)
            counted = counted || shows(screen, "1 phonetic line made by the speech engine");
        EXPECT_EQ(counted, speechOn);
        // The next round must make its own unit; a file left from this one could pass for it.
        std::filesystem::remove(workDir.path() / "FR21.DAT");
    }
}

TEST_F(ImportScreenTest, TheFirstItemsAreShownAsTheOrderReadsThemUntilEnterTakesIt)
{
    workDir.writeFile("words.txt", "# mine\n" + wordList(4));
    // "efq" is refused for its q. "---fe" is a valid order but skips the three columns there are,
    // so its preview is empty. "efx" comes back as "ef-": English from column 1, French from
    // column 2, the third left out. The empty line takes that order.
    runEditor({"4", "words.txt", "30", "efq", "---fe", "efx", "", "y", ""});

    const VirtualScreen* order = promptShowing("ENTER for fpe");
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(trimmedRow(*order, 4), "   The first items as read from words.txt:");
    EXPECT_EQ(trimmedRow(*order, 6), "   Line 2     French     (column 1)  le mot 1");
    EXPECT_EQ(trimmedRow(*order, 7), "              phonetic   (column 2)  luh mO");
    EXPECT_EQ(trimmedRow(*order, 8), "              English    (column 3)  the word 1");
    EXPECT_EQ(trimmedRow(*order, 14), "   Line 4     French     (column 1)  le mot 3");
    EXPECT_EQ(trimmedRow(*order, 23), "   Enter the Column Order, or ENTER for fpe");
    EXPECT_TRUE(
        anyPromptShows("   That is no order: a letter a column, French or English among them."));

    // A typed order is shown as it reads the file before ENTER takes it.
    const VirtualScreen* beyond = promptShowing("ENTER for ---fe");
    ASSERT_NE(beyond, nullptr);
    EXPECT_EQ(trimmedRow(*beyond, 6), "   Line 2     nothing in the columns used: left out");
    const VirtualScreen* typed = promptShowing("ENTER for ef-");
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(trimmedRow(*typed, 6), "   Line 2     English    (column 1)  le mot 1");
    EXPECT_EQ(trimmedRow(*typed, 7), "              French     (column 2)  luh mO");
    EXPECT_EQ(trimmedRow(*typed, 8), "");
    // A unit file holds English, French, phonetic, whatever the list's order. With "ef-" the
    // list's French stands as English, its phonetic column as French, and the phonetic line is
    // empty.
    const std::string unit = workDir.readFile("FR30.DAT");
    EXPECT_TRUE(unit.starts_with("le mot 1\r\nluh mO\r\n\r\nle mot 2\r\n")) << unit;
}

// S and I at the order's prompt read the list again with the separators typed.
TEST_F(ImportScreenTest, TheSeparatorsOfFieldsAndItemsAreTakenAtTheOrdersPrompt)
{
    workDir.writeFile("cards.txt", "le chat|the cat#la mer|the sea#un|one\n");
    runEditor({"4", "cards.txt", "30", "s", "|", "i", "#", "", "y", ""});
    EXPECT_TRUE(anyPromptShows(
        "   S sets what separates the fields, I what ends an item (cards on one line)."));
    EXPECT_TRUE(anyPromptShows("Enter What Separates the Fields"));
    EXPECT_TRUE(anyPromptShows("Enter What Ends an Item"));
    // Three cards of one line, each read as French and English.
    EXPECT_TRUE(anyPromptShows("   Line 1     French     (column 1)  la mer"));
    EXPECT_TRUE(anyPromptShows("              English    (column 2)  the sea"));
    const std::string unit = workDir.readFile("FR30.DAT");
    EXPECT_TRUE(unit.starts_with("the cat\r\nle chat\r\n\r\nthe sea\r\nla mer\r\n\r\none\r\n"))
        << unit;
}

TEST_F(ImportScreenTest, ANoteExportShowsTheColumnsItUsesByNameNotItsIdTypeAndDeck)
{
    workDir.writeFile("notes.txt",
                      "#separator:tab\n#html:false\n#guid column:1\n#notetype column:2\n"
                      "#deck column:3\n#tags column:6\n"
                      "Xq1\tBasic\tFrench\tle chat\tthe cat\tanimals\n"
                      "Xq2\tBasic\tFrench\tla mer\tthe sea\t\n");
    runEditor({"4", "notes.txt", "30", "", "y", ""});
    const VirtualScreen* order = promptShowing("Enter the Column Order");
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(trimmedRow(*order, 6), "   Line 7     French     (column 4)  le chat");
    EXPECT_EQ(trimmedRow(*order, 7), "              English    (column 5)  the cat");
    EXPECT_EQ(trimmedRow(*order, 9), "   Line 8     French     (column 4)  la mer");
    // The letters go over the columns no header reserves.
    EXPECT_EQ(trimmedRow(*order, 23), "   Enter the Column Order, or ENTER for fe");
    // The deck's name is not in this list, as "French" is also the label in front of the shown
    // column.
    for (const char* skipped : {"Xq1", "Basic", "animals"})
        EXPECT_FALSE(shows(*order, skipped)) << skipped;
    EXPECT_TRUE(workDir.readFile("FR30.DAT").starts_with("the cat\r\nle chat\r\n\r\n"));
    EXPECT_TRUE(anyPromptShows("   set2.FRN  title of unit 30 written"));
}

TEST_F(ImportScreenTest, WideMessagesWrapInsteadOfBeingCut)
{
    // The first row of the message takes 78 characters up to "no"; with " such" it would be 83,
    // more than a row holds, so the rest goes to a second row.
    const std::string lost = "a-list-of-words-that-was-never-saved-in-this-folder-at-all.txt";
    workDir.writeFile("words.txt",
                      "# mine\nla mer\tla mair\tone's sea\nle chat\tle sha\tthe cat\n");
    runEditor({"4", lost, "words.txt", "30", "", ""});

    // The lost file's name has "this-folder" with a hyphen, so the text with a blank finds the
    // message and not the name itself.
    const VirtualScreen* asked = promptShowing("this folder");
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(trimmedRow(*asked, 12), "   " + lost + ": there is no");
    EXPECT_EQ(trimmedRow(*asked, 13), "   such file in this folder");
    const VirtualScreen* plan = promptShowing("Enter Y to import");
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(trimmedRow(*plan, 13),
              "   FR30.DAT:1 (list 2) item 1, English never matches: holds e' (typed, it gives");
    EXPECT_EQ(trimmedRow(*plan, 14), "      \x82)");
    EXPECT_EQ(trimmedRow(*plan, 15), "");
    for (const VirtualScreen& screen : console.terminal.screensAtPrompts)
        for (int row = 1; row <= 25; ++row)
            EXPECT_EQ(screen.rowText(row).find('\xaf'), std::string::npos) << screen.rowText(row);
}
TEST_F(ImportScreenTest, ACharacterTheCodePageLacksRefusesTheImportBeforeAnyFileExists)
{
    workDir.writeFile("words.txt", wordList(2) + "\xE4\xB8\xAD\tzhong\tmiddle\n");
    runEditor({"4", "words.txt", "21", "", ""});
    const VirtualScreen* refusal = promptShowing("Nothing was written.");
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(trimmedRow(*refusal, 5), "   Line 3: U+4E2D cannot be written in a unit file");
    EXPECT_EQ(names(), (std::set<std::string>{"Vek.dat", "words.txt"}));
    EXPECT_TRUE(shows(lastPrompt(), "4 = IMPORT"));
}

TEST_F(ImportScreenTest, AFileThatCannotBeReadIsAskedAgain)
{
    // In UTF-8 a byte 0xE9 needs continuation bytes after it and "t" is none, so the file is not
    // UTF-8. Read another way, the line still fails at 0x81, which the message names.
    workDir.writeFile("latin1.txt", "\xE9t\xE9\x81\tsummer\n");
    runEditor({"4", "lost.txt", "latin1.txt", ""});
    const VirtualScreen* screen = promptShowing("latin1.txt: line 1");
    ASSERT_NE(screen, nullptr);
    // The refusal of the first name still stands on the screen that refuses the second: the
    // messages gather above the repeated question.
    EXPECT_TRUE(shows(*screen, "   lost.txt: there is no such file in this folder"));
    EXPECT_TRUE(shows(*screen, "   latin1.txt: line 1: the byte 0x81 is neither UTF-8 nor"));
    EXPECT_EQ(names(), (std::set<std::string>{"Vek.dat", "latin1.txt"}));
}

TEST_F(ImportScreenTest, ThePlanListsWhatTheRulesFlagWithBothLines)
{
    // The accent typed as e' is in the French this time, which is the second line of a unit's
    // item, hence FR30.DAT:2. The second item has nothing to flag, so the list of warnings ends on
    // row 14.
    workDir.writeFile("words.txt", "# mine\nle cafe'\tle sha\tthe cat\nla mer\tla mair\tthe sea\n");
    runEditor({"4", "words.txt", "30", "", ""});
    const VirtualScreen* plan = promptShowing("Enter Y to import");
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(trimmedRow(*plan, 4), "   2 items make unit 30:");
    EXPECT_EQ(trimmedRow(*plan, 12), "   What the check would say about the new lines:");
    EXPECT_EQ(trimmedRow(*plan, 13).substr(0, 55),
              "   FR30.DAT:2 (list 2) item 1, French never matches: ho");
    EXPECT_EQ(trimmedRow(*plan, 14), "      \x82)");
    EXPECT_EQ(trimmedRow(*plan, 15), "");
    EXPECT_EQ(names(), (std::set<std::string>{"Vek.dat", "words.txt"}));
}

TEST_F(ImportScreenTest, OneQuestionReplacesEveryExistingUnitListedInThePlan)
{
    for (const char* reply : {"n", "y"}) {
        SCOPED_TRACE(reply);
        // Each reply gets a folder of its own, so that the units replaced on "y" cannot be
        // mistaken for those kept on "n".
        test::TempWorkDir dir;
        dir.writeFile("Vek.dat", test::englishToFrench);
        dir.writeFile("FR21.DAT", "old 21\r\n");
        dir.writeFile("FR22.DAT", "old 22\r\n");
        dir.writeFile("words.txt", wordList(30));
        test::TestConsole replying;
        replying.typeLines({"", "5", "4", "words.txt", "21", "", reply, "", "", ""});
        DrillState replyingState;
        runDrill(replying, replyingState);
        // Prompts 0 to 5 take the title, the menu, the 4, the list's name, the unit and the order,
        // so prompt 6 is the plan. After it come two titles at 7 and 8 and the result at 9.
        const VirtualScreen& plan = replying.screenAtPrompt(6);
        EXPECT_EQ(trimmedRow(plan, 5),
                  "   FR21.DAT     20 items  (exists: replaced only on your yes)");
        EXPECT_EQ(trimmedRow(plan, 6),
                  "   FR22.DAT     10 items, 10 empty places  (exists: replaced only on your yes)");
        EXPECT_EQ(trimmedRow(plan, 23),
                  "   Enter Y to replace all 2, listed above, or ENTER to stop");
        // The view compares the text; two plain char pointers would compare addresses.
        if (std::string_view(reply) == "n") {
            EXPECT_EQ(dir.readFile("FR21.DAT"), "old 21\r\n");
            EXPECT_EQ(dir.readFile("FR22.DAT"), "old 22\r\n");
            EXPECT_FALSE(std::filesystem::exists(dir.path() / "set2.FRN"));
            continue;
        }
        EXPECT_TRUE(dir.readFile("FR21.DAT").starts_with("the word 1\r\nle mot 1\r\nluh mO\r\n"));
        EXPECT_TRUE(dir.readFile("FR22.DAT").starts_with("the word 21\r\nle mot 21\r\n"));
        const VirtualScreen& done = replying.screenAtPrompt(9);
        EXPECT_EQ(trimmedRow(done, 2), "                                    IMPORTED");
        EXPECT_EQ(trimmedRow(done, 4), "   FR21.DAT     20 items written");
        EXPECT_EQ(trimmedRow(done, 5), "   FR22.DAT     10 items, 10 empty places written");
        EXPECT_EQ(trimmedRow(done, 6), "   set2.FRN  titles of units 21 to 22 written");
    }
}

TEST_F(ImportScreenTest, AFailedSaveSaysWhichFileAndKeepsTheOldOne)
{
    struct Case {
        std::string label;
        test::FileOperation operation;
        int error;
        // Which call of the operation fails, counted from 1, so that a failure can come after some
        // files are already in place.
        int occurrence;
        std::string failedRow;
        std::string writtenRow;
        std::string fr21;
    };
    // Both cases expect the same two rows for the reason; what differs is the file named and the
    // row on what was written before it.
    const std::string notWritten = " could not be written (a full or write-protected disk, or a";
    // With the first write failing, no unit is touched. With the second rename failing, FR21.DAT
    // is already replaced, FR22.DAT keeps its old text and set2.FRN, last in the order, is not
    // made. The message has to tell the two apart.
    const Case cases[] = {
        {"a full disk while writing", test::FileOperation::Write, ENOSPC, 1,
         "   FR21.DAT" + notWritten, "   Nothing was written.", "old 21\r\n"},
        {"a read-only folder at the second rename", test::FileOperation::Rename, EROFS, 2,
         "   FR22.DAT" + notWritten, "   FR21.DAT was written, not FR22.DAT and set2.FRN.",
         "the word 1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        test::TempWorkDir dir;
        dir.writeFile("Vek.dat", test::englishToFrench);
        dir.writeFile("FR21.DAT", "old 21\r\n");
        dir.writeFile("FR22.DAT", "old 22\r\n");
        dir.writeFile("words.txt", wordList(30));
        test::TestConsole faulty;
        faulty.files.failAt(c.operation, c.error, c.occurrence);
        faulty.typeLines({"", "5", "4", "words.txt", "21", "", "y", "", "", "", "m"});
        DrillState faultyState;
        runDrill(faulty, faultyState);
        const VirtualScreen& failed = faulty.screenAtPrompt(9);
        EXPECT_EQ(trimmedRow(failed, 5), c.failedRow);
        EXPECT_EQ(trimmedRow(failed, 6), "   read-only file).");
        EXPECT_EQ(trimmedRow(failed, 8), c.writtenRow);
        EXPECT_EQ(trimmedRow(failed, 10), "   Press ENTER for the Editor Menu");
        EXPECT_TRUE(shows(faulty.screenAtPrompt(10), "4 = IMPORT"));
        EXPECT_TRUE(dir.readFile("FR21.DAT").starts_with(c.fr21));
        EXPECT_EQ(dir.readFile("FR22.DAT"), "old 22\r\n");
        std::set<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            left.insert(entry.path().filename().string());
        // The same four names are expected in both cases: no title list and no temporary file, not
        // even from the save that failed halfway.
        EXPECT_EQ(left, (std::set<std::string>{"Vek.dat", "FR21.DAT", "FR22.DAT", "words.txt"}));
    }
}

TEST_F(ImportScreenTest, TypedTitlesTakeTheirPlacesAndTheOthersStay)
{
    // A title list with its 20 places filled, units 21 to 40, each title in quotes on a line of
    // its own.
    std::string titles;
    for (int place = 1; place <= 20; ++place)
        titles += "\"" + std::to_string(place + 20) + "  old\"\r\n";
    workDir.writeFile("set2.FRN", titles);
    workDir.writeFile("words.txt", wordList(25));
    // 25 items from unit 25 on make units 25 and 26. The first title is refused for its quotes,
    // which enclose the titles in the file; the next one is taken for unit 25, and ENTER keeps the
    // title offered for 26.
    runEditor({"4", "words.txt", "25", "", "y", "say \"hi\"", "25  Mots, partie un", "", ""});
    EXPECT_TRUE(anyPromptShows("   That title cannot be stored; type another."));
    const TitleReading reading = readTitleFile(console.fileSystem(), "set2.FRN");
    // Place 0 is unit 21, so index 3 is unit 24. Units 24 and 27 border on the imported ones and
    // show that the neighbours keep their titles.
    EXPECT_EQ(reading.titles[3], "24  old");
    EXPECT_EQ(reading.titles[4], "25  Mots, partie un");
    EXPECT_EQ(reading.titles[5].substr(0, 20), "26  words part 2    ");
    EXPECT_EQ(reading.titles[6], "27  old");
}

TEST_F(ImportScreenTest, MAtAnyPromptGoesToTheMenuWithNothingWritten)
{
    workDir.writeFile("words.txt", wordList(25));
    // Each script goes one prompt further than the one before it. The last one leaves at the
    // second unit's title, after Y and the first title: even then no file may exist.
    const std::vector<std::vector<std::string>> scripts = {
        {"4", "m"},
        {"4", "words.txt", "m"},
        {"4", "words.txt", "21", "m"},
        {"4", "words.txt", "21", "", "m"},
        {"4", "words.txt", "21", "", "y", "m"},
        {"4", "words.txt", "21", "", "y", "", "M"},
    };
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.back() + " after " + std::to_string(script.size()) + " lines");
        test::TestConsole fresh;
        DrillState freshState;
        fresh.typeLines({"", "5"});
        fresh.typeLines(script);
        runDrill(fresh, freshState);
        EXPECT_TRUE(shows(fresh.terminal.screensAtPrompts.back(), "1 = VELTORING FRENCH"));
        // The scripts share one folder, so a file written by any of them would show up here.
        EXPECT_EQ(names(), (std::set<std::string>{"Vek.dat", "words.txt"}));
    }
}

// A path is read from where it points: "~/" from the home, or from the data
// folder; the screens name the file by its whole path, the titles by its name.
TEST_F(ImportScreenTest, AListIsReadFromWhereItsPathPoints)
{
    const test::OutsideHome home;
    std::filesystem::create_directory(home.path() / "Downloads");
    {
        // The streams are temporaries and close at the end of their statements, so the lists are
        // complete on disk before the drill reads them.
        std::ofstream(home.path() / "x.txt", std::ios::binary) << wordList(2);
        std::ofstream(home.path() / "Downloads" / "y.txt", std::ios::binary) << wordList(3);
    }
    // Climbs out of the working folder to the home; the screen shows the same file as
    // ~/Downloads/y.txt.
    const std::string relative =
        std::filesystem::relative(home.path() / "Downloads", workDir.path()).string() + "/y.txt";
    // Two imports in one run. Each makes a single unit, so each has one title to confirm and one
    // result screen to leave.
    runEditor({"4", "~/x.txt", "21", "", "y", "", "", "4", relative, "41", "", "y", "", ""});

    EXPECT_TRUE(anyPromptShows("   The first items as read from ~/x.txt:"));
    EXPECT_TRUE(anyPromptShows("IMPORT ~/Downloads/y.txt"));
    // The offered title is the file's name without folder and ending, and without "part 1", as
    // there is one unit.
    EXPECT_TRUE(anyPromptShows("   Unit 21:  \"21  x\""));
    EXPECT_TRUE(anyPromptShows("   Unit 41:  \"41  y\""));
    EXPECT_TRUE(workDir.readFile("FR21.DAT").starts_with("the word 1\r\nle mot 1\r\n"));
    EXPECT_TRUE(workDir.readFile("FR41.DAT").starts_with("the word 1\r\nle mot 1\r\n"));
    EXPECT_FALSE(names().count("x.txt"));
}

// What the reader guessed stands on the plan, each note whole, and the plan
// keeps inside the screen above its question however much there is to say.
TEST_F(ImportScreenTest, ThePlanSaysHowTheFileWasReadAndKeepsInsideTheScreen)
{
    std::string joined = "French;English\n";
    for (int i = 1; i <= 150; ++i)
        joined += i <= 5
                      ? "\"la mer " + std::to_string(i) + "\nbleue\";the<br>sea " +
                            std::to_string(i) + "\n"
                      : "le mote' " + std::to_string(i) + ";the word " + std::to_string(i) + "\n";
    workDir.writeFile("notes.txt", joined);
    runEditor({"4", "notes.txt", "21", "", "", ""});
    const VirtualScreen* plan = promptShowing("Enter Y to import");
    ASSERT_NE(plan, nullptr);
    const std::vector<std::string> notes = {
        "   How the file was read:",
        "     fields taken as separated by semicolons (no #separator: line)",
        "     5 fields read as HTML for their tags or entities, from line 2 (no #html:",
        "       line)",
        "     line 1 names the columns and is no item",
        "     lines 2 to 3 are one item: a quoted field holds their line ends",
        "     lines 4 to 5 are one item: a quoted field holds their line ends",
        "     lines 6 to 7 are one item: a quoted field holds their line ends",
        "     2 more items are each made of several lines",
    };
    // Looks for the heading's row, then expects the notes on the rows right below it, in order. If
    // the heading is not found the search ends at 25, and the assertion stops the test before it
    // reads past the screen.
    int row = 1;
    while (row < 25 && trimmedRow(*plan, row) != notes.front())
        ++row;
    ASSERT_LT(row, 25);
    for (const std::string& note : notes)
        EXPECT_EQ(trimmedRow(*plan, row++), note);
    EXPECT_TRUE(shows(*plan, "   FR21.DAT     20 items"));
    // 150 items are seven full units and 10 items more, units 21 to 28. The first and the last are
    // listed, and the 7 left out of the short list are counted with the last among them.
    EXPECT_TRUE(shows(*plan, "   FR28.DAT     10 items, 10 empty places"));
    // The units and the warnings give up their rows to the notes.
    EXPECT_TRUE(shows(*plan, "     ... and 7 more units, the last:"));
    // Items 6 to 150 hold the e', which gives 145 warnings in a single row.
    EXPECT_TRUE(shows(*plan, "   145 warnings about the new lines; the check screen lists them."));
    // The question belongs on row 23 alone; found higher up, it would have been pushed or written
    // into the plan's text.
    for (int r = 1; r <= 22; ++r)
        EXPECT_EQ(plan->rowText(r).find("Enter Y"), std::string::npos) << r;
    EXPECT_EQ(trimmedRow(*plan, 23), "   Enter Y to import, or ENTER for the Editor Menu");
    EXPECT_EQ(names(), (std::set<std::string>{"Vek.dat", "notes.txt"}));
}

}  // namespace
}  // namespace vek
