#include "drill/editor/editor_fixture.hpp"

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::trimmedRow;

class ExportScreenTest : public test::EditorTest {
  protected:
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
    runEditor({"5", "S7", "1", "out.txt", "", "5", "1", "out.txt", "y", ""});
    EXPECT_TRUE(anyPromptShows("   A set is S and a number from 1 to 5."));
    EXPECT_TRUE(anyPromptShows("   out.txt exists. Enter Y to replace it, ENTER to stop"));
    EXPECT_TRUE(anyPromptShows("   Written: out.txt, 20 items from FR1.DAT"));
    EXPECT_TRUE(workDir.readFile("out.txt").starts_with("Bonjour\tbo\xC3\xB1-zhUr\tHello"));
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
         "   file); the old file is as it was."},
        {"a read-only folder, a new file",
         "new.txt",
         test::FileOperation::CreateExclusive,
         EROFS,
         {"5", "1", "new.txt", ""},
         "   file)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        test::TempWorkDir dir;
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
        const VirtualScreen& failed = faulty.terminal.screensAtPrompts.at(c.lines.size() + 1);
        int row = 1;
        while (row < 25 && !failed.rowText(row).starts_with("   " + c.target + " could not"))
            ++row;
        EXPECT_EQ(trimmedRow(failed, row),
                  "   " + c.target +
                      " could not be written (a full or write-protected disk, or a read-only");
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
