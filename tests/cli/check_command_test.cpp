/*
 * Runs the check command in process on a temporary folder and compares its status and both output
 * streams. A test fills the folder with bundled files, bytes of its own or an imported list, runs
 * the command, then reads out and err. Findings are expected on standard output with status 1, a
 * folder that cannot be listed on standard error with status 1, and a wrong command line with
 * status 2.
 */
#include "cli_fixture.hpp"
#include "support/fault_file_system.hpp"

#include <cerrno>

namespace vek::test {
namespace {

using CheckCommandTest = CliTest;

TEST_F(CheckCommandTest, TheBundledFolderIsClean)
{
    // Every file name starts with the empty prefix, so this copies the whole bundled folder.
    copyBundled("");
    EXPECT_EQ(run({"check"}), 0);
    EXPECT_EQ(out.str(), "no problems found in " + folder() + "\n");
    EXPECT_EQ(err.str(), "");
}

// A unit a text editor saved as UTF-8 is named once, with what to do, and not
// taken apart line by line; one of code page 437 with its accents is none.
TEST_F(CheckCommandTest, AUnitSavedAsUtf8IsNamedWithWhatToDo)
{
    copyBundled("");  // clean, as the first test shows
    std::string utf8;
    // Twenty items of three lines make the full 60, so the length adds no finding to the one about
    // the encoding.
    for (int item = 1; item <= 20; ++item)
        utf8 += "the summer\r\nl'\xC3\xA9t\xC3\xA9\r\nlay-tay\r\n";
    workDir.writeFile("FR2.DAT", utf8);
    EXPECT_EQ(run({"check"}), 1);
    EXPECT_EQ(out.str(), "FR2.DAT is UTF-8 text; units are code page 437; `vek import` it\n"
                         "1 problem found in " +
                             folder() + "\n");
}

TEST_F(CheckCommandTest, ABrokenFolderGivesOneLineAFindingAndStatusOne)
{
    copyBundled("FR1.DAT");
    std::string titles = "One\r\nTwo\r\n";
    // Blank places fill the title list up to 20 lines; the loop below would fail on a finding
    // about set1.FRN.
    for (int place = 3; place <= 20; ++place)
        titles += "\r\n";
    workDir.writeFile("set1.FRN", titles);
    std::string unit = workDir.readFile("FR1.DAT");
    // The 7 is the length of the word replaced: the French line gains nothing but a blank at its
    // end.
    unit.replace(unit.find("Bonjour"), 7, "Bonjour ");
    workDir.writeFile("FR1.DAT", unit);
    workDir.writeFile("FR2.DAT", "one\r\nun\r\nuh\r\n");
    EXPECT_EQ(run({"check"}), 1);
    const std::string text = out.str();
    EXPECT_NE(text.find("FR1.DAT:2: item 1, French never matches"), std::string::npos) << text;
    EXPECT_NE(text.find("FR2.DAT: "), std::string::npos) << text;
    std::istringstream lines(text);
    std::string line;
    std::string last;
    while (std::getline(lines, line)) {
        // A line is checked once the next one has been read, so the closing count is left for the
        // check after the loop.
        if (!last.empty()) {
            EXPECT_TRUE(last.starts_with("FR1.DAT:") || last.starts_with("FR2.DAT:")) << last;
        }
        last = line;
    }
    EXPECT_TRUE(last.ends_with(" problems found in " + folder())) << last;
    EXPECT_EQ(err.str(), "");
}

TEST_F(CheckCommandTest, AUnitWhoseSetHasNoTitleListIsFound)
{
    copyBundled("FR1.DAT");
    std::filesystem::rename("FR1.DAT", "FR25.DAT");
    EXPECT_EQ(run({"check"}), 1);
    EXPECT_EQ(out.str(),
              "set2.FRN: unit 25 has no title (place 5)\n1 problem found in " + folder() + "\n");
}

// A short import's padding is one finding, as is each run of empty items.
TEST_F(CheckCommandTest, EmptyItemsAreOneFindingARun)
{
    workDir.writeFile("words.txt", wordList(5));
    ASSERT_EQ(run({"import", "words.txt", "1"}), 0) << err.str();
    std::string unit = workDir.readFile("FR1.DAT");
    const std::size_t second = unit.find("the word 2");
    // The length covers the item's three lines without the last line end, which stays and closes
    // the third empty line.
    unit.replace(second, std::string("the word 2\r\nle mot 2\r\nluh mO").size(), "\r\n\r\n");
    workDir.writeFile("FR1.DAT", unit);
    EXPECT_EQ(run({"check"}), 1);
    EXPECT_EQ(out.str(), "FR1.DAT:4: item 2 is empty: the lesson asks it with no question\n"
                         "FR1.DAT:16: items 6 to 20 are empty: the lesson asks them with no "
                         "question\n"
                         "2 problems found in " +
                             folder() + "\n");
}

TEST_F(CheckCommandTest, AFolderThatCannotBeListedIsSaidAndStatusOne)
{
    copyBundled("");
    FaultFileSystem faulty(disk);
    // The files are there and readable; the listing alone fails.
    faulty.failAt(FileOperation::ListNames, EACCES);
    EXPECT_EQ(runTool({"check"}, faulty, clock, out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "vek: check: the data folder " + folder() + " cannot be read\n");
}

TEST_F(CheckCommandTest, TakesNoArguments)
{
    EXPECT_EQ(run({"check", "now"}), 2);
    EXPECT_TRUE(err.str().starts_with("vek: check: it takes no arguments")) << err.str();
}

}  // namespace
}  // namespace vek::test
