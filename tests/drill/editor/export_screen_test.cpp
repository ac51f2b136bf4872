/*
 * Exports units to text files through the editor's screens and checks both what the prompts say
 * and what lies on disk afterwards. A run types 5 for the export, then the unit, then the target's
 * path, with a Y more where a file is to be replaced. The tests change where the path points,
 * whether its name is allowed and which file operation fails. HOME matters throughout, since the
 * screens shorten a path below it to "~/".
 */
#include "drill/editor/editor_fixture.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::trimmedRow;

class ExportScreenTest : public test::EditorTest {
  protected:
    // Searches the screens of all prompts of the run, so a message that is gone by the next prompt
    // is found without counting prompts. It tells nothing about the order of messages.
    bool anyPromptShows(std::string_view text) const
    {
        for (const VirtualScreen& screen : console.terminal.screensAtPrompts)
            if (shows(screen, text)) return true;
        return false;
    }
};

TEST_F(ExportScreenTest, ExportWritesTheUnitAndAsksBeforeReplacing)
{
    std::filesystem::copy(std::filesystem::path(VEK_DATA_DIR) / "FR1.DAT",
                          workDir.path() / "FR1.DAT");
    workDir.writeFile("out.txt", "mine");
    // With the home outside the working folder the data folder's path is not shortened to "~/",
    // and the whole path can be expected below.
    const test::OutsideHome home;
    // S7 is no set and is asked again, 1 takes FR1.DAT. ENTER at the first question about out.txt
    // stops that export; the second one gets as far and is answered with y.
    runEditor({"5", "S7", "1", "out.txt", "", "5", "1", "out.txt", "y", ""});
    EXPECT_TRUE(anyPromptShows("   A set is S and a number from 1 to 5."));
    EXPECT_TRUE(anyPromptShows("   out.txt exists. Enter Y to replace it, ENTER to stop"));
    // A name alone is written in the data folder, and its whole path said.
    EXPECT_TRUE(anyPromptShows("   Written: " + (workDir.path() / "out.txt").string() +
                               ", 20 items from FR1.DAT"));
    // The order is French, phonetic, English with tabs between, in UTF-8: 0xC3 0xB1 is the n with
    // a tilde.
    EXPECT_TRUE(workDir.readFile("out.txt").starts_with("Bonjour\tbo\xC3\xB1-zhUr\tHello"));
}

// A path goes where it points from the data folder, "~/" from the home; the
// screen says where it wrote as "~/...".
TEST_F(ExportScreenTest, APathIsWrittenWhereItPoints)
{
    std::filesystem::copy(std::filesystem::path(VEK_DATA_DIR) / "FR1.DAT",
                          workDir.path() / "FR1.DAT");
    const test::OutsideHome home;
    std::filesystem::create_directory(home.path() / "lists");
    // The home lies outside the working folder, so this path climbs out with ".." first. The
    // screen has to show it resolved, as ~/lists/rel.txt.
    const std::string relative =
        std::filesystem::relative(home.path() / "lists", workDir.path()).string() + "/rel.txt";
    // Three exports. In the last one the folder ~/lost does not exist, so the path is asked again
    // and the absolute one typed next is taken.
    runEditor({"5", "1", "~/out.txt", "", "5", "1", relative, "", "5", "1", "~/lost/x.txt",
               (home.path() / "abs.txt").string(), ""});
    EXPECT_TRUE(anyPromptShows("   Written: ~/out.txt, 20 items from FR1.DAT"));
    EXPECT_TRUE(anyPromptShows("   Written: ~/lists/rel.txt, 20 items from FR1.DAT"));
    EXPECT_TRUE(anyPromptShows("   There is no folder ~/lost."));
    EXPECT_TRUE(anyPromptShows("   Written: ~/abs.txt, 20 items from FR1.DAT"));
    for (const char* name : {"out.txt", "lists/rel.txt", "abs.txt"}) {
        std::ifstream file(home.path() / name, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        EXPECT_TRUE(text.starts_with("Bonjour\tbo\xC3\xB1-zhUr\tHello")) << name;
    }
    // "~/" must not be dropped and the bare name written into the data folder.
    EXPECT_FALSE(std::filesystem::exists(workDir.path() / "out.txt"));
}

// Every name the drill reads or writes, in any letter case and at the end of
// any path, is refused with its reason and asked again: no failure screen, and
// the file is as it was.
TEST_F(ExportScreenTest, TheDrillsOwnNamesAreRefusedAndAskedAgain)
{
    std::filesystem::copy(std::filesystem::path(VEK_DATA_DIR) / "FR1.DAT",
                          workDir.path() / "FR1.DAT");
    workDir.writeFile("FR2.DAT", "unit two");
    const std::vector<std::string> refused = {"FR2.DAT", "fr77.dat",    "set1.FRN", "VEK.DAT",
                                              "GO.DAT",  "./Coach.dat", "~/FR3.DAT"};
    // All the refused names follow a single 5 and 1: each refusal has to ask for the path again,
    // or the next name would be typed at some other prompt.
    std::vector<std::string> lines = {"5", "1"};
    lines.insert(lines.end(), refused.begin(), refused.end());
    lines.insert(lines.end(), {"", ""});
    runEditor(lines);
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(anyPromptShows("   " + name +
                                   ": the drill uses names like this for its own files (FR*.DAT,"));
    }
    EXPECT_TRUE(anyPromptShows("   set*.FRN, Vek.dat and others); type another name."));
    EXPECT_FALSE(anyPromptShows("Suspect Bad Data File"));
    EXPECT_TRUE(shows(lastPrompt(), "5 = EXPORT"));
    EXPECT_EQ(workDir.readFile("FR2.DAT"), "unit two");
    // Both spellings of unit 77 are looked for, as a file system that tells letter cases apart
    // could hold either.
    for (const char* name : {"fr77.dat", "FR77.DAT", "GO.DAT", "Coach.dat"})
        EXPECT_FALSE(std::filesystem::exists(workDir.path() / name)) << name;
}

TEST_F(ExportScreenTest, AMissingUnitIsAskedAgain)
{
    runEditor({"5", "9", "", ""});
    EXPECT_TRUE(anyPromptShows("   FR9.DAT: there is no such unit"));
    EXPECT_TRUE(shows(lastPrompt(), "5 = EXPORT"));
}

TEST_F(ExportScreenTest, AFailedSaveSaysWhichFileAndKeepsTheOldOne)
{
    struct Case {
        std::string label;
        std::string target;
        test::FileOperation operation;
        int error;
        std::vector<std::string> lines;
        std::string lastRow;
    };
    const Case cases[] = {
        {"a full disk, over an old file",
         "out.txt",
         test::FileOperation::Write,
         ENOSPC,
         {"5", "1", "out.txt", "y", ""},
         "   read-only file); the old file is as it was."},
        {"a read-only folder, a new file",
         "new.txt",
         test::FileOperation::CreateExclusive,
         EROFS,
         {"5", "1", "new.txt", ""},
         "   read-only file)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        test::TempWorkDir dir;
        // The folder is made the home as well, so that the message reads "~/" and the name,
        // whatever the temporary folder is called and however long its path is.
        const test::HomeAt home(dir.path());
        dir.writeFile("Vek.dat", test::englishToFrench);
        std::filesystem::copy(std::filesystem::path(VEK_DATA_DIR) / "FR1.DAT",
                              dir.path() / "FR1.DAT");
        dir.writeFile("out.txt", "mine");
        test::TestConsole faulty;
        faulty.files.failAt(c.operation, c.error);
        faulty.typeLines({"", "5"});
        faulty.typeLines(c.lines);
        DrillState faultyState;
        runDrill(faulty, faultyState);
        // Prompts 0 and 1 take the two lines before c.lines, so the last line of the case answers
        // prompt size + 1: with five lines that is prompt 6, the failure screen.
        const VirtualScreen& failed = faulty.terminal.screensAtPrompts.at(c.lines.size() + 1);
        // Looks for the message's row instead of fixing it. The search stops at 25, so a message
        // that is not there fails the comparison below rather than running off the screen.
        int row = 1;
        while (row < 25 && !failed.rowText(row).starts_with("   ~/" + c.target + " could not"))
            ++row;
        EXPECT_EQ(trimmedRow(failed, row),
                  "   ~/" + c.target +
                      " could not be written (a full or write-protected disk, or a");
        EXPECT_EQ(trimmedRow(failed, row + 1), c.lastRow);
        EXPECT_EQ(trimmedRow(failed, row + 3), "   Press ENTER for the Editor Menu");
        EXPECT_EQ(dir.readFile("out.txt"), "mine");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                std::filesystem::directory_iterator{}),
                  3);  // Vek.dat, FR1.DAT, out.txt: no new or temporary file
    }
}

}  // namespace
}  // namespace vek
