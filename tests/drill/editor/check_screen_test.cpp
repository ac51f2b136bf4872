/*
 * Drives the editor's check of the unit files with typed lines and compares the screens it leaves,
 * row by row. Each test fills the temporary folder first, runs the whole drill with runEditor and
 * then reads the recorded prompts by number. Prompt 0 is the title, 1 the menu and 2 the editor
 * menu, so the check's first page stands at prompt 3.
 */
#include "drill/editor/editor_fixture.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::fileOf;
using test::madeUpUnit;
using test::trimmedRow;

class CheckScreenTest : public test::EditorTest {};

TEST_F(CheckScreenTest, TheBundledSetIsCleanInOneLine)
{
    // EditorTest has already put a Vek.dat in the folder, and a plain copy onto an existing file
    // would throw.
    for (const auto& entry : std::filesystem::directory_iterator(VEK_DATA_DIR))
        std::filesystem::copy(entry.path(), workDir.path() / entry.path().filename(),
                              std::filesystem::copy_options::overwrite_existing);
    runEditor({"3", ""});
    const VirtualScreen& screen = console.screenAtPrompt(3);
    EXPECT_EQ(trimmedRow(screen, 2), "                                CHECK THE UNITS");
    EXPECT_EQ(trimmedRow(screen, 4),
              "   Nothing found: every unit file and title list here reads as a lesson needs.");
    EXPECT_EQ(trimmedRow(screen, 5), "");
    EXPECT_EQ(trimmedRow(screen, 24), "               Press ENTER to Return to the Editor Menu");
    EXPECT_TRUE(shows(console.screenAtPrompt(4), "1 = EDIT A UNIT"));
}

TEST_F(CheckScreenTest, FindingsComeFileByFileOnPagesTurnedWithEnter)
{
    // Phonetic lines of the key alone, so that the English lines and the
    // line count are all there is to find.
    std::vector<std::string> lines = madeUpUnit("A");
    // An item is three lines, English, French and phonetic, so item * 3 is its English line. The
    // e' in "one's" is what the check finds.
    for (std::size_t item = 0; item < 20; ++item) {
        lines[item * 3] = "one's " + std::to_string(item + 1);
        lines[item * 3 + 2] = "luh";
    }
    workDir.writeFile("FR1.DAT", fileOf(lines));
    std::vector<std::string> shortUnit = madeUpUnit("B", 10);
    for (std::size_t item = 0; item < 10; ++item)
        shortUnit[item * 3 + 2] = "luh";
    workDir.writeFile("FR2.DAT", fileOf(shortUnit));
    runEditor({"3", "", ""});

    const VirtualScreen& first = console.screenAtPrompt(3);
    EXPECT_EQ(trimmedRow(first, 2),
              "                                CHECK THE UNITS                   Page 1 of 2");
    EXPECT_EQ(trimmedRow(first, 4), "   FR1.DAT");
    EXPECT_EQ(trimmedRow(first, 5),
              "      line   1  item 1, English never matches: holds e' (typed, it gives \x82)");
    EXPECT_EQ(trimmedRow(first, 22).substr(0, 17), "      line  52  i");
    EXPECT_EQ(trimmedRow(first, 24), "                      Press ENTER for the Next Page");
    const VirtualScreen& second = console.screenAtPrompt(4);
    EXPECT_EQ(trimmedRow(second, 4).substr(0, 17), "      line  55  i");
    EXPECT_EQ(trimmedRow(second, 6), "   FR2.DAT");
    EXPECT_EQ(trimmedRow(second, 7),
              "                30 lines: the lesson asks 10 items and 10 empty");
    EXPECT_TRUE(shows(console.screenAtPrompt(5), "1 = EDIT A UNIT"));
}

}  // namespace
}  // namespace vek
