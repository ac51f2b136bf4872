#include "drill/editor/editor_fixture.hpp"

#include <filesystem>
#include <string>

namespace vek {
namespace {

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

}  // namespace
}  // namespace vek
