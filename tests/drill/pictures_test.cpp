// The pictures of README are the drill's own screens, played from fixed keys
// with the test doubles and drawn from the virtual screen; a picture that no
// longer matches its screen fails here.
#include "data/material.hpp"
#include "drill/editor/progress_screen.hpp"
#include "drill/frame/run_drill.hpp"
#include "drill/state/drill_state.hpp"
#include "material/progress/local_time.hpp"
#include "material/progress/pass_log.hpp"
#include "support/set_clock.hpp"
#include "support/svg_picture.hpp"
#include "support/temp_work_dir.hpp"
#include "support/test_console.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace vek {
namespace {

namespace fs = std::filesystem;

const fs::path picturesFolder = VEK_PICTURES_DIR;
constexpr std::string_view regenerate =
    "VEK_WRITE_PICTURES=1 build/vek_tests --gtest_filter='Pictures.*'";

// Looks at one row at a time, counting from 1, so a text that wraps onto the next row is not
// found.
bool shows(const VirtualScreen& screen, std::string_view text)
{
    for (int row = 1; row <= VirtualScreen::rows; ++row)
        if (screen.rowText(row).find(text) != std::string::npos) return true;
    return false;
}

// The first prompt's screen that shows the text.
VirtualScreen promptShowing(const test::TestConsole& console, std::string_view text)
{
    // Later prompts that repeat the text are passed over. When none shows it, the throw fails the
    // test instead of letting some other screen be pictured.
    for (const VirtualScreen& screen : console.terminal.screensAtPrompts)
        if (shows(screen, text)) return screen;
    throw std::runtime_error("no prompt showed " + std::string(text));
}

// The bundled material in a fresh folder: a fresh learner's first run.
struct BundledRun {
    // The folder must exist before the console is built and the material copied; the constructor's
    // body runs after all three members are ready.
    test::TempWorkDir workDir;
    test::TestConsole console;
    DrillState state;

    BundledRun() { test::copyMaterialHere(); }
};

VirtualScreen titleScreen()
{
    // No lines are typed, since the picture is of the very first prompt.
    BundledRun run;
    runDrill(run.console, run.state);
    return run.console.screenAtPrompt(0);
}

// Unit 1 with the coach on: every answer right but the seventh, typed without
// its circumflex.
struct LessonScreens {
    VirtualScreen coached;
    VirtualScreen score;
};

LessonScreens lessonScreens()
{
    BundledRun run;
    run.workDir.writeFile("Coach.dat", "on\r\n");
    const std::vector<std::string> lines = test::unitLines(1);
    // These four lines get from the title to item 1. All the input is queued before runDrill
    // starts, so the number of lines must match the prompts exactly.
    run.console.typeLines({"", "1", "", "1"});
    for (int item = 1; item <= 20; ++item) {
        if (item == 7) {
            // The wrong answer takes a second, empty line before item 8 begins; without it the
            // later answers would be off by one prompt.
            run.console.typeLines({"S'il vous plait", ""});
            continue;
        }
        // The unit has three lines to an item, and the answer is the middle one: item 1 is at
        // index 1, item 7 at 19 and item 20 at 58.
        run.console.typeLines({lines[static_cast<std::size_t>(3 * (item - 1) + 1)]});
    }
    runDrill(run.console, run.state);
    return {promptShowing(run.console, "Accents differ"),
            promptShowing(run.console, "Votre marque est")};
}

// A week of passes of the first units, the last today.
std::string weekOfPasses(std::time_t today)
{
    struct Pass {
        int daysAgo;
        int unit;
        int score;
    };
    // Oldest first, from nine days ago to today, so the rows are added in order of time. The three
    // passes of today get the same time.
    const Pass passes[] = {{9, 1, 11}, {8, 1, 14}, {7, 2, 9},  {6, 1, 16}, {5, 2, 13}, {4, 3, 17},
                           {3, 1, 18}, {2, 2, 15}, {1, 3, 19}, {0, 1, 20}, {0, 2, 17}, {0, 4, 12}};
    const std::vector<std::string> unit1 = test::unitLines(1);
    std::string log = passLogHeader();
    for (const Pass& pass : passes) {
        std::vector<MissedItem> missed;
        // Index 19 is the answer to item 7, the same one lessonScreens gets wrong. One missed item
        // is logged whatever the score, so a pass of 11 does not list nine.
        if (pass.unit == 1 && pass.score < 20)
            missed.push_back({7, unit1[19], unit1[19], "S'il vous plait"});
        log += passLogRows({localTimeText(today - pass.daysAgo * test::secondsPerDay),
                            test::unitFileName(pass.unit), PassDirection::EnglishToFrench,
                            pass.score, missed});
    }
    return log;
}

struct ProgressScreens {
    VirtualScreen list;
    VirtualScreen chart;
};

ProgressScreens progressScreens()
{
    BundledRun run;
    // The log is dated from the console's own clock, so "today" in the rows is also today for the
    // screen, whatever the real date.
    run.workDir.writeFile(std::string(passLogName), weekOfPasses(run.console.testClock.now()));
    run.console.typeLines({"1", "", "", ""});  // the chart, then both pages of the list
    runProgressScreen(run.console, run.state);
    // Prompt 0 is the list as it opens, before the "1" is read; prompt 1 is the chart that the "1"
    // brings up.
    return {run.console.screenAtPrompt(0), run.console.screenAtPrompt(1)};
}

// French, pronunciation and English by tabs, as another trainer exports them.
constexpr std::string_view fruitList = "la pomme\tlah pom\tthe apple\n"
                                       "la poire\tlah pwar\tthe pear\n"
                                       "la p\xc3\xaa"
                                       "che\tlah pesh\tthe peach\n"
                                       "l'abricot\tlah-bree-kO\tthe apricot\n"
                                       "la cerise\tlah suh-rEz\tthe cherry\n"
                                       "la fraise\tlah frez\tthe strawberry\n"
                                       "la framboise\tlah fram-bwaz\tthe raspberry\n"
                                       "le citron\tluh sE-troñ\tthe lemon\n"
                                       "l'orange\tlo-rañzh\tthe orange\n"
                                       "la banane\tlah bah-nan\tthe banana\n"
                                       "l'ananas\tlah-nah-nah\tthe pineapple\n"
                                       "le raisin\tluh ray-zañ\tthe grape\n"
                                       "la prune\tlah prUn\tthe plum\n"
                                       "la figue\tlah fEg\tthe fig\n"
                                       "le melon\tluh muh-loñ\tthe melon\n"
                                       "la noix\tlah nwah\tthe walnut\n"
                                       "la noisette\tlah nwah-zet\tthe hazelnut\n"
                                       "la ch\xc3\xa2taigne\tlah shah-ten-yuh\tthe chestnut\n"
                                       "la myrtille\tlah mEr-tEy\tthe blueberry\n"
                                       "la groseille\tlah gro-zay\tthe redcurrant\n"
                                       "le cassis\tluh kah-sEs\tthe blackcurrant\n"
                                       "la mangue\tlah mañg\tthe mango\n"
                                       "la datte\tlah dat\tthe date\n";

VirtualScreen importPlan()
{
    BundledRun run;
    // The list is UTF-8. Its literal is broken before "che" because a hex escape takes in every
    // hex digit that follows, and the c would become part of it.
    run.workDir.writeFile("fruit.txt", fruitList);
    // None of these lines is a Y: the picture needs only the plan shown at the prompt that asks
    // for one.
    run.console.typeLines({"", "5", "4", "fruit.txt", "21", ""});
    runDrill(run.console, run.state);
    return promptShowing(run.console, "Enter Y to import");
}

std::string fileBytes(const fs::path& path)
{
    // Binary mode keeps line ends as they are. A missing file gives an empty string, so a picture
    // not yet drawn fails the comparison and its message names the path.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void expectPicture(std::string_view name, const VirtualScreen& screen)
{
    const fs::path path = picturesFolder / (std::string(name) + ".svg");
    const std::string drawn = test::svgPicture(screen);
    // Only the variable's presence counts, not its value. The comparison below still runs after
    // writing, so a picture that could not be saved is reported.
    if (std::getenv("VEK_WRITE_PICTURES") != nullptr) {
        fs::create_directories(picturesFolder);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before it is read back.
        std::ofstream(path, std::ios::binary) << drawn;
    }
    EXPECT_TRUE(fileBytes(path) == drawn)
        << path.string() << " is not the screen the drill shows now; draw the pictures again with "
        << regenerate;
}

TEST(Pictures, ReadmePicturesAreTheScreensOfToday)
{
    // A stale picture does not end the test, so one run names all that differ.
    expectPicture("title", titleScreen());
    const LessonScreens lesson = lessonScreens();
    expectPicture("coach", lesson.coached);
    expectPicture("score", lesson.score);
    const ProgressScreens progress = progressScreens();
    expectPicture("progress", progress.list);
    expectPicture("chart", progress.chart);
    expectPicture("import", importPlan());
}

TEST(Pictures, ACellIsDrawnInItsColoursAsItsGlyph)
{
    VirtualScreen screen;
    screen.moveCursor(2, 3);
    screen.setColors(4, 1);
    // Seven cells from column 3. In code page 437, 0x82 is é, 0xdb a full block, 0xdc a lower half
    // block and 0x01 a smiling face.
    screen.write("<&>\x82\xdb\xdc\x01");
    screen.setColors(7, 0);
    // Built from a counted string because a literal that begins with NUL would be measured as
    // empty.
    screen.write(std::string(1, '\0') + "ok");
    const std::string svg = test::svgPicture(screen);
    const auto expectHolds = [&svg](std::string_view part) {
        EXPECT_NE(svg.find(part), std::string::npos) << part << " in\n" << svg;
    };
    // The run of red on blue: its background from column 3 of row 2, then its
    // glyphs at their cells, escaped for XML; the blocks are rectangles.
    expectHolds("<rect x=\"20\" y=\"20\" width=\"70\" height=\"20\" fill=\"#0000aa\"/>");
    // Cells are 10 wide and 20 high, so column 3 starts at x = 20. The two blocks keep their
    // places in the text as spaces.
    expectHolds("<text x=\"20 30 40 50 60 70 80\" y=\"35\" fill=\"#aa0000\">"
                "&lt;&amp;&gt;\xc3\xa9  \xe2\x98\xba</text>");
    // The full block is in column 7, at x = 60. The half block beside it starts at y = 30, halfway
    // down the row.
    expectHolds("<rect x=\"60\" y=\"20\" width=\"10\" height=\"20\" fill=\"#aa0000\"/>");
    expectHolds("<rect x=\"70\" y=\"30\" width=\"10\" height=\"10\" fill=\"#aa0000\"/>");
    // NUL as a blank, which no glyph shows; black needs no rectangle of its own.
    expectHolds("<text x=\"100 110\" y=\"35\" fill=\"#aaaaaa\">ok</text>");
    // The search starts at the first group, so a black rectangle before it does not count.
    EXPECT_EQ(svg.find("fill=\"#000000\"/>", svg.find("<g")), std::string::npos) << svg;
    // The cursor: a bar under the cell after "ok".
    expectHolds("<rect x=\"120\" y=\"37\" width=\"10\" height=\"2\" fill=\"#aaaaaa\"/>");
}

}  // namespace
}  // namespace vek
