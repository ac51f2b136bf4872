/*
 * Drives the import command from end to end on word lists written into a test folder, then checks
 * the exit status, the text on both streams, and the names and contents of the files left behind.
 * Plain cases go through run(), the failing-disk cases call runTool with a FaultFileSystem around
 * the disk, and runFrom changes the folder the caller stands in. A unit file has 20 items of three
 * lines each, English, French, phonetic, so item n starts at index 3 * (n - 1) of unitLines().
 * Twenty units make a set and share one title list: units 21 to 40 belong to set2.FRN. Status 2
 * stands for a wrong command line, and status 1 for a refused list, a failed write or findings in
 * the items.
 */
#include "cli_fixture.hpp"
#include "console/speech_engine.hpp"
#include "material/unit/title_list_file.hpp"
#include "material/unit/unit_file_io.hpp"
#include "support/fault_file_system.hpp"

#include <cerrno>
#include <fstream>

namespace vek::test {
namespace {

using ImportCommandTest = CliTest;

// Default titles line up on the title screen as the bundled ones do.
std::string padded(std::string title)
{
    // resize() also cuts, so a title longer than 34 characters would lose its end here; the titles
    // passed in this file are all shorter.
    title.resize(34, ' ');
    return title;
}

// A full title list of set 2, each place saying its unit: "21  old title".
std::string oldTitlesOfSetTwo()
{
    // Places count from 1 in the text but from 0 in TitleReading::titles: unit 23 is place 3 and
    // is read back as titles[2].
    std::string titles;
    // All 20 places are filled, so a test can tell a title that was replaced from a neighbour that
    // had to stay.
    for (int place = 1; place <= 20; ++place)
        titles += "\"" + std::to_string(place + 20) + "  old title\"\r\n";
    return titles;
}

// 45 items fill two units and leave 5 for the third: 21 + 3 - 1 = 23 is the last unit. The whole
// report is compared, so its wording and the order of its lines are both pinned here.
TEST_F(ImportCommandTest, FortyFiveItemsMakeThreeUnitsTheLastCompletedWithEmptyItems)
{
    workDir.writeFile("words.txt", wordList(45));
    EXPECT_EQ(run({"import", "words.txt", "21"}), 0) << err.str();
    EXPECT_EQ(out.str(), "words.txt: fields taken as separated by tabs (no #separator: line)\n"
                         "words.txt: fields: column 1 as French, column 2 as phonetic, column 3 "
                         "as English\n"
                         "words.txt: 45 items into FR21.DAT to FR23.DAT in " +
                             folder() +
                             "\n"
                             "FR23.DAT: items 6 to 20 are empty: the lesson asks them with no "
                             "question\n"
                             "FR21.DAT: 20 items\n"
                             "FR22.DAT: 20 items\n"
                             "FR23.DAT: 5 items and 15 empty places\n"
                             "set2.FRN: titles of units 21 to 23\n");
    EXPECT_EQ(err.str(), "");
    // The short unit must have its full 60 lines as well: its missing items are written as empty
    // lines, not left off.
    for (const char* name : {"FR21.DAT", "FR22.DAT", "FR23.DAT"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(unitLines(name).size(), 60u);
        const UnitReading reading = readUnitFile(disk, name);
        EXPECT_TRUE(reading.isProperUnit());
    }
    // Item 41 is the first of the third unit, since 2 * 20 = 40 items went before it.
    const std::vector<std::string> last = unitLines("FR23.DAT");
    EXPECT_EQ(last[0], "the word 41");
    EXPECT_EQ(last[1], "le mot 41");
    EXPECT_EQ(last[2], "luh mO");
    // Index 14 is the phonetic line of item 5, 3 * 4 + 2, the last line with text; the 45 lines
    // from index 15 on belong to items 6 to 20.
    EXPECT_EQ(last[14], "luh mO");
    EXPECT_TRUE(std::all_of(last.begin() + 15, last.end(),
                            [](const std::string& line) { return line.empty(); }));
    // Index 57 is 3 * 19, the English line of the unit's item 20. Finding word 40 there shows that
    // no item is lost or doubled where one unit ends and the next begins.
    EXPECT_EQ(unitLines("FR22.DAT")[57], "the word 40");
}

// Each case must end with its own status, nothing on standard output and no new file. A list that
// is too long is refused as a whole, not written as far as it fits.
TEST_F(ImportCommandTest, RefusesBeforeAnythingIsWritten)
{
    struct Case {
        std::string name;
        std::string bytes;  // of list.txt
        std::vector<std::string> arguments;
        // 2 when the arguments themselves are wrong, 1 when they are well formed but the list
        // cannot be imported.
        int status;
        std::string message;  // the start of stderr
    };
    std::string twoThousandOne = wordList(2001);
    const Case cases[] = {
        {"a character the code page lacks",
         wordList(6) + "\xE4\xB8\xAD\tx\n",
         {"list.txt", "21"},
         1,
         "vek: list.txt:7: U+4E2D cannot be written in a unit file (\"\xE4\xB8\xAD\")"},
        {"not UTF-8, when UTF-8 is said",
         "a\tb\nc\td\n\xE9t\xE9\tsummer\n",
         {"list.txt", "21", "--encoding", "utf-8"},
         1,
         "vek: list.txt:3: the line is not UTF-8 text"},
        {"no items",
         "# nothing\n\n\t\t\n",
         {"list.txt", "21"},
         1,
         "vek: list.txt: the file holds no items"},
        {"2001 items from unit 1",
         twoThousandOne,
         {"list.txt", "1"},
         1,
         "vek: list.txt: 2001 items need units 1 to 101"},
        {"past unit 100",
         wordList(45),
         {"list.txt", "99"},
         1,
         "vek: list.txt: 45 items need units 99 to 101, but units end at 100: from unit 99 at most "
         "40 "
         "items fit"},
        {"a line of a megabyte",
         "a\tb\n" + std::string(1 << 20, 'x') + "\n",
         {"list.txt", "21"},
         1,
         "vek: list.txt:2: the line is longer than 65536 bytes"},
        {"a first unit that is no number",
         wordList(3),
         {"list.txt", "x"},
         2,
         "vek: import: the first unit is a number from 1 to 100"},
        {"unit 0", wordList(3), {"list.txt", "0"}, 2, "vek: import: the first unit"},
        {"3abc", wordList(3), {"list.txt", "3abc"}, 2, "vek: import: the first unit"},
        {"a missing file outside the folder",
         wordList(3),
         {"../list.txt", "21"},
         1,
         "vek: ../list.txt: there is no such file"},
        {"a missing file",
         wordList(3),
         {"lost.txt", "21"},
         1,
         "vek: lost.txt: there is no such file"},
        {"an unknown option",
         wordList(3),
         {"list.txt", "21", "--force"},
         2,
         "vek: import: unknown option '--force'"},
        {"a column order that is none",
         wordList(3),
         {"list.txt", "21", "--columns", "ffe"},
         2,
         "vek: import: the column order \"ffe\" is not one"},
        {"a missing argument", wordList(3), {"list.txt"}, 2, "vek: import: give the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written for every case, also for those that name another file, so that the folder check
        // below is the same for all.
        workDir.writeFile("list.txt", c.bytes);
        std::vector<std::string> arguments = {"import"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(run(arguments), c.status);
        // Only the start is compared, because some messages go on after the part that matters
        // here; the whole text is shown on failure.
        EXPECT_TRUE(err.str().starts_with(c.message)) << err.str();
        EXPECT_EQ(out.str(), "");
        // The folder is shared by all the cases, so a file left by one of them would make this
        // check fail in the later ones too.
        EXPECT_EQ(names(), std::vector<std::string>{"list.txt"});
    }
}

TEST_F(ImportCommandTest, AHugeFileIsRefusedByItsSize)
{
    {
        // The inner block closes the stream before the command runs; until then the last byte
        // could still be in the stream's buffer and the size on disk be wrong.
        std::ofstream big(workDir.path() / "big.txt", std::ios::binary);
        // Seeking past the end and writing one byte gives the file its full size, 104857599 + 1 =
        // 104857600 bytes, without writing the bytes between.
        big.seekp(100 * 1024 * 1024 - 1);
        big.put('\n');
    }
    EXPECT_EQ(run({"import", "big.txt", "21"}), 1);
    EXPECT_EQ(err.str(),
              "vek: big.txt: the file holds 100 MB (104857600 bytes), more than the 16 MB an "
              "import takes\n");
    EXPECT_EQ(names(), std::vector<std::string>{"big.txt"});
}

// 25 items from unit 19 need one new unit and one that exists. Without --yes the existing one
// stops the import as a whole, so FR19.DAT must not appear either.
TEST_F(ImportCommandTest, AnExistingUnitIsReplacedOnlyWithYes)
{
    copyBundled("FR2");  // FR2.DAT and FR20.DAT
    const std::string old = workDir.readFile("FR20.DAT");
    workDir.writeFile("words.txt", wordList(25));
    EXPECT_EQ(run({"import", "words.txt", "19"}), 1);
    EXPECT_EQ(err.str(), "vek: FR20.DAT in " + folder() +
                             ": the unit exists; --yes replaces it\n"
                             "vek: import: nothing written\n");
    EXPECT_EQ(workDir.readFile("FR20.DAT"), old);
    // The extra parentheses keep the commas of the braced list from being taken as separators
    // between the macro's arguments.
    EXPECT_EQ(names(), (std::vector<std::string>{"FR2.DAT", "FR20.DAT", "words.txt"}));

    // The same import with the short form of --yes. Only the unit that existed is reported as
    // replaced.
    EXPECT_EQ(run({"import", "words.txt", "19", "-y"}), 0) << err.str();
    EXPECT_EQ(out.str(), "words.txt: fields taken as separated by tabs (no #separator: line)\n"
                         "words.txt: fields: column 1 as French, column 2 as phonetic, column 3 "
                         "as English\n"
                         "words.txt: 25 items into FR19.DAT to FR20.DAT in " +
                             folder() +
                             "\n"
                             "FR20.DAT: items 6 to 20 are empty: the lesson asks them with no "
                             "question\n"
                             "FR19.DAT: 20 items\n"
                             "FR20.DAT: 5 items and 15 empty places (replaced)\n"
                             "set1.FRN: titles of units 19 to 20\n");
    // Word 21 opens the second unit, so the bundled text of FR20.DAT is gone.
    EXPECT_EQ(unitLines("FR20.DAT")[0], "the word 21");
    EXPECT_EQ(unitLines("FR19.DAT")[0], "the word 1");
}

// 30 items make units 24 and 25, places 4 and 5 of the list. The title comes from the file name
// without its ending, with a part number because there are two units. There is no --yes: an
// existing title list, unlike an existing unit, is updated without it.
TEST_F(ImportCommandTest, TitlesTakeTheirPlacesAndTheOthersStay)
{
    const std::string titles = oldTitlesOfSetTwo();
    workDir.writeFile("set2.FRN", titles);
    workDir.writeFile("My words.txt", wordList(30));
    ASSERT_EQ(run({"import", "My words.txt", "24", "--columns", "f-e", "--phonetic", "none"}), 0)
        << err.str();
    const TitleReading reading = readTitleFile(disk, "set2.FRN");
    // Places 3 and 6, the neighbours on either side, must keep their old titles, unpadded as they
    // were.
    EXPECT_EQ(reading.titles[2], "23  old title");
    EXPECT_EQ(reading.titles[3], padded("24  My words part 1"));
    EXPECT_EQ(reading.titles[4], padded("25  My words part 2"));
    EXPECT_EQ(reading.titles[5], "26  old title");
    EXPECT_EQ(unitLines("FR24.DAT")[2], "") << "the phonetic column was skipped";
}

// Unit 40 is the last of set 2 and unit 41 the first of set 3. Such an import writes the units
// alone and creates no title list for either set.
TEST_F(ImportCommandTest, UnitsAcrossTwoSetsGetNoTitles)
{
    workDir.writeFile("words.txt", wordList(30));
    EXPECT_EQ(run({"import", "words.txt", "40"}), 0) << err.str();
    EXPECT_EQ(names(), (std::vector<std::string>{"FR40.DAT", "FR41.DAT", "words.txt"}));
}

TEST_F(ImportCommandTest, LinesTheRulesFlagAreListedWithBothLines)
{
    workDir.writeFile("words.txt", "# header\nle cafe'\tle sha\tthe cat\none's\t\tcelui\n");
    // Written, and the findings make the status 1.
    EXPECT_EQ(run({"import", "words.txt", "30", "--columns", "fpe"}), 1) << err.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("FR30.DAT:2: item 1, French never matches"), std::string::npos) << text;
    EXPECT_NE(text.find("(words.txt line 2)"), std::string::npos) << text;
    EXPECT_NE(text.find("FR30.DAT:5: item 2, French never matches"), std::string::npos) << text;
    EXPECT_NE(text.find("(words.txt line 3)"), std::string::npos) << text;
    EXPECT_EQ(text.find("FR30.DAT:7:"), std::string::npos) << "empty places are no warning";
}

// What the reader guessed, and every item it made of several lines, is said
// before the summary; a file whose headers say it all has no such line.
TEST_F(ImportCommandTest, WhatTheReaderGuessedIsSaidBeforeTheSummary)
{
    struct Case {
        std::string name;
        std::string bytes;  // of list.txt
        std::vector<std::string> notes;
        // French before English for each item, the other way round from the unit file, so the
        // checks below cross the indexes over.
        std::vector<std::string> frenchAndEnglish;  // of items 1 and 2
    };
    // A line end inside a quoted field becomes a comma and a space, since an item has one line for
    // each text: "le chat" and "noir" give "le chat, noir". Quotes that cover only part of a field
    // are kept as text.
    const Case cases[] = {
        {"semicolons and no header",
         "le chat;the cat\nle chien;the dog\n",
         {"fields taken as separated by semicolons (no #separator: line)"},
         {"le chat", "the cat", "le chien", "the dog"}},
        {"a quoted field over two lines",
         "\"le chat\nnoir\"\tthe black cat\nle chien\tthe dog\n",
         {"fields taken as separated by tabs (no #separator: line)",
          "lines 1 to 2 are one item: a quoted field holds their line ends"},
         {"le chat, noir", "the black cat", "le chien", "the dog"}},
        {"quotes that do not hold the whole field",
         "\"Allo\" dit-il\thello, he said\nle chien\tthe dog\n",
         {"fields taken as separated by tabs (no #separator: line)"},
         {"\"Allo\" dit-il", "hello, he said", "le chien", "the dog"}},
        {"a header that says it all",
         "#separator:tab\nle chat\tthe cat\nle chien\tthe dog\n",
         {},
         {"le chat", "the cat", "le chien", "the dog"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        workDir.writeFile("list.txt", c.bytes);
        // --yes is needed from the second round on, when FR21.DAT is there from the round before.
        // --phonetic none keeps notes about phonetic lines out of the text compared here.
        ASSERT_EQ(run({"import", "list.txt", "21", "--yes", "--phonetic", "none"}), 0) << err.str();
        std::string expected;
        for (const std::string& note : c.notes)
            expected += "list.txt: " + note + "\n";
        expected += "list.txt: fields: column 1 as French, column 2 as English\n";
        expected += "list.txt: 2 items into FR21.DAT in " + folder() + "\n";
        // Comparing from the very start of the output also proves absence: with no notes expected,
        // the line on the fields has to come first.
        EXPECT_TRUE(out.str().starts_with(expected)) << out.str();
        const std::vector<std::string> lines = unitLines("FR21.DAT");
        EXPECT_EQ(lines[1], c.frenchAndEnglish[0]);
        EXPECT_EQ(lines[0], c.frenchAndEnglish[1]);
        EXPECT_EQ(lines[4], c.frenchAndEnglish[2]);
        EXPECT_EQ(lines[3], c.frenchAndEnglish[3]);
    }
}

// Every file is written whole before any is put in place: a full disk on
// the way writes nothing at all, and says so without promising an old file
// to a unit that had none.
TEST_F(ImportCommandTest, AFullDiskOnTheWayWritesNothing)
{
    copyBundled("FR2");  // FR2.DAT and FR20.DAT
    const std::string old = workDir.readFile("FR20.DAT");
    workDir.writeFile("words.txt", wordList(25));
    // Three files are on their way, FR19.DAT, FR20.DAT and set1.FRN, so the faults strike after
    // work on earlier files has begun. The first entry spells out std::pair to give the list its
    // type; the others follow it.
    for (const auto& [operation, occurrence] : {std::pair{FileOperation::Write, 2},
                                                {FileOperation::Sync, 3},
                                                {FileOperation::CreateExclusive, 3}}) {
        SCOPED_TRACE(operationName(operation));
        FaultFileSystem faulty(disk);
        // The numbered call of that operation fails, counted from 1, as if the disk had just
        // filled up.
        faulty.failAt(operation, ENOSPC, occurrence);
        std::ostringstream quiet;
        // runTool is called directly with the shared err, so the text of the round before is
        // cleared by hand.
        err.str({});
        EXPECT_EQ(runTool({"import", "words.txt", "19", "--yes"}, faulty, clock, quiet, err), 1);
        EXPECT_EQ(quiet.str(), "");
        // The start of the message is left open, as the file it names depends on where the fault
        // struck.
        EXPECT_TRUE(err.str().ends_with(" in " + folder() +
                                        ": could not be written (a full or write-protected "
                                        "disk, or a read-only file); nothing was written\n"))
            << err.str();
        EXPECT_EQ(err.str().find("old file"), std::string::npos) << err.str();
        // No rename was even tried, which is what makes "nothing was written" true: renaming is
        // the step that puts a finished file in its place.
        EXPECT_EQ(faulty.count(FileOperation::Rename), 0u);
        // This also shows that the half-made files are cleared away after the failure.
        EXPECT_EQ(names(), (std::vector<std::string>{"FR2.DAT", "FR20.DAT", "words.txt"}));
        EXPECT_EQ(workDir.readFile("FR20.DAT"), old);
    }
}

// Should a rename fail half-way, the units before it are whole and named, and
// the unit it failed at keeps its old bytes.
TEST_F(ImportCommandTest, ARenameThatFailsNamesWhatWasWrittenAndKeepsTheOldUnit)
{
    copyBundled("FR2");  // FR2.DAT and FR20.DAT
    // Bare names work here because the test folder is the current directory. The import then meets
    // an old unit at its second place, 22, and a free one at 21.
    std::filesystem::rename("FR20.DAT", "FR22.DAT");
    const std::string old = workDir.readFile("FR22.DAT");
    FaultFileSystem faulty(disk);
    // The renames go in the order FR21.DAT, FR22.DAT, set2.FRN, so the second one leaves one file
    // done and two undone.
    faulty.failAt(FileOperation::Rename, EIO, 2);
    workDir.writeFile("words.txt", wordList(40));
    std::ostringstream quiet;
    EXPECT_EQ(runTool({"import", "words.txt", "21", "--yes"}, faulty, clock, quiet, err), 1);
    EXPECT_EQ(quiet.str(), "");
    // The message sorts all three files into written and not written. Units already in place are
    // not taken back.
    EXPECT_EQ(err.str(), "vek: FR22.DAT in " + folder() +
                             ": could not be written (a full or write-protected disk, or a "
                             "read-only file); FR21.DAT was written, not FR22.DAT and set2.FRN\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"FR2.DAT", "FR21.DAT", "FR22.DAT", "words.txt"}));
    EXPECT_EQ(unitLines("FR21.DAT").size(), 60u);
    EXPECT_EQ(workDir.readFile("FR22.DAT"), old);
}

// The title list is written last: a full disk on its way writes nothing, and a
// rename that fails there leaves the units in place and the old titles whole.
TEST_F(ImportCommandTest, ATitleListThatCannotBeWrittenKeepsTheOldOne)
{
    const std::string titles = oldTitlesOfSetTwo();
    workDir.writeFile("set2.FRN", titles);
    workDir.writeFile("words.txt", wordList(3));
    struct Case {
        FileOperation operation;
        int occurrence;  // the title list's: the unit's comes first
        std::string says;
        std::vector<std::string> left;
    };
    // One unit and one title list are written, so call 2 of each operation is the title list's. A
    // failed write or sync comes before any rename and leaves no unit; the failed rename comes
    // after FR21.DAT is in place.
    const Case cases[] = {
        {FileOperation::Write, 2, "nothing was written", {"set2.FRN", "words.txt"}},
        {FileOperation::Sync, 2, "nothing was written", {"set2.FRN", "words.txt"}},
        {FileOperation::Rename,
         2,
         "FR21.DAT was written, not set2.FRN",
         {"FR21.DAT", "set2.FRN", "words.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(operationName(c.operation));
        // The command runs without --yes, so a unit left by another round would be refused before
        // the fault was reached. remove() does not mind when there is none.
        std::filesystem::remove("FR21.DAT");
        FaultFileSystem faulty(disk);
        faulty.failAt(c.operation, ENOSPC, c.occurrence);
        std::ostringstream quiet;
        err.str({});
        EXPECT_EQ(runTool({"import", "words.txt", "21"}, faulty, clock, quiet, err), 1);
        EXPECT_EQ(quiet.str(), "");
        EXPECT_EQ(err.str(), "vek: set2.FRN in " + folder() +
                                 ": could not be written (a full or write-protected disk, or a "
                                 "read-only file); " +
                                 c.says + "\n")
            << faulty.logText();
        EXPECT_EQ(names(), c.left);
        // The old list must be whole after each fault, so it is never opened for writing in place.
        EXPECT_EQ(workDir.readFile("set2.FRN"), titles);
    }
}

// The list is read from wherever its path points from the caller's folder;
// the units still go to the data folder.
TEST_F(ImportCommandTest, TheListIsReadFromWhereThePathPoints)
{
    std::filesystem::create_directories("home/Downloads");
    workDir.writeFile("home/Downloads/words.txt", wordList(3));
    const std::string downloads = folder() + "/home/Downloads";
    // The first pair needs a real std::string as its second half: a plain literal would make it a
    // pointer, and the joined paths below would not fit. In the last pair the folder x does not
    // exist, so ".." has to be taken off the text of the path, not followed through the disk.
    for (const auto& [caller, typed] : {std::pair{downloads, std::string("words.txt")},
                                        {folder() + "/home", "Downloads/words.txt"},
                                        {"/", downloads + "/words.txt"},
                                        {downloads + "/x", "../words.txt"}}) {
        SCOPED_TRACE(caller + " " + typed);
        EXPECT_EQ(runFrom(caller, {"import", typed, "21", "--yes"}), 0) << err.str();
        // The report repeats the path as it was typed, while the folder it names is still the data
        // folder.
        EXPECT_NE(out.str().find("\n" + typed + ": 3 items into FR21.DAT in " + folder() + "\n"),
                  std::string::npos)
            << out.str();
        EXPECT_EQ(names(), (std::vector<std::string>{"FR21.DAT", "home", "set2.FRN"}));
        // Titled by the list's own name, whatever path led to it.
        EXPECT_TRUE(workDir.readFile("set2.FRN").starts_with("\"" + padded("21  words") + "\""));
    }
    // A list that is not in the caller's folder is reported by the typed name alone.
    EXPECT_EQ(runFrom(downloads, {"import", "lost.txt", "21"}), 1);
    EXPECT_EQ(err.str(), "vek: lost.txt: there is no such file\n");
}

// Titles the writer could not make (a quote, a NUL, a lone CR) stand in the
// list already: the import writes them back as they were, and its own.
TEST_F(ImportCommandTest, TitlesOfTheListThatNoFieldCouldHoldStay)
{
    using namespace std::string_literals;
    // The s suffix keeps the length of the literal; without it the string would end at the NUL.
    // Only CR LF ends a line here, so these are three titles, places 1 to 3, and the lone CR is
    // part of the third.
    const std::string kept = "The \"Big\" Day\r\nNul\0here\r\nLone\rCR\r\n"s;
    workDir.writeFile("set2.FRN", kept);
    workDir.writeFile("words.txt", wordList(3));
    EXPECT_EQ(run({"import", "words.txt", "24"}), 0) << err.str();
    EXPECT_TRUE(out.str().ends_with("set2.FRN: title of unit 24\n")) << out.str();
    // Unit 24 is place 4, right behind the kept titles. The short list is then filled up to 20
    // places with empty lines, one for each of places 5 to 20.
    std::string expected = kept + "\"" + padded("24  words") + "\"\r\n";
    for (int place = 5; place <= 20; ++place)
        expected += "\r\n";
    EXPECT_EQ(workDir.readFile("set2.FRN"), expected);
}

TEST_F(ImportCommandTest, ATwoColumnListGetsItsPhoneticLinesFromTheSpeechEngine)
{
    workDir.writeFile("two.txt", "bonjour\thello\nle vin\twine\nmerci\tthanks\tmer-see\n");
    // A phonetic line the list gives is kept; the others come from the engine.
    struct Case {
        std::string_view name;
        std::vector<std::string> options;
        bool withEngine;
        std::string_view note;  // empty: none
        // Of item 1, as it is stored in the unit file; empty when no line could be or should be
        // made.
        std::string_view firstPhonetic;
    } const cases[] = {
        {"the engine",
         {},
         true,
         "two.txt: 2 phonetic lines made by the speech engine\n",
         "bo\xA4-zhUr"},
        {"--phonetic none", {"--phonetic", "none"}, true, "", ""},
        {"no library",
         {},
         false,
         "two.txt: 2 phonetic lines left empty: the speech engine is not installed (the package "
         "libespeak-ng1)\n",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        // A machine without the speech library skips the cases that need it; the case with no
        // library runs everywhere.
        if (c.withEngine && !SpeechEngine().available()) continue;
        // The loader without the speech library stands for a machine where it is not installed.
        // The import still succeeds and leaves the lines empty.
        libraries = c.withEngine ? LibraryLoader() : LibraryLoader::without({Library::Speech});
        out.str("");
        std::vector<std::string> arguments = {"import", "two.txt",   "21",
                                              "--yes",  "--columns", "fep"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(run(arguments), 0) << err.str();
        const std::string said = out.str();
        const std::string summary = "two.txt: 3 items into FR21.DAT";
        ASSERT_NE(said.find(summary), std::string::npos) << said;
        // The note stands with the reader's, before the summary.
        const std::string notes = said.substr(0, said.find(summary));
        // An empty note means that phonetic lines must not be mentioned at all, not merely that
        // the note may differ.
        EXPECT_EQ(notes.find("phonetic line") != std::string::npos, !c.note.empty()) << notes;
        if (!c.note.empty()) {
            EXPECT_TRUE(notes.ends_with(c.note)) << notes;
        }
        const std::vector<std::string> lines = unitLines("FR21.DAT");
        EXPECT_EQ(lines[2], c.firstPhonetic);
        // Items 1 and 2 both lack a phonetic line in the list, so they are either both filled or
        // both empty. Item 3 brings its own and keeps it in every case, even with --phonetic none.
        EXPECT_EQ(lines[5].empty(), c.firstPhonetic.empty());
        EXPECT_EQ(lines[8], "mer-see");
    }
    // An unknown value for --phonetic is a wrong command line, so it gives status 2.
    EXPECT_EQ(run({"import", "two.txt", "21", "--yes", "--phonetic", "espeak"}), 2);
}

}  // namespace
}  // namespace vek::test
