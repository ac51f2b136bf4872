/*
 * Runs the word listing on a scripted console and compares the screens captured at each ENTER with
 * the stored word list. Replies are queued first, then the listing is called, and afterwards the
 * captured screens and the unread keys show how far it got. The first two tests call
 * showCommonWords directly; the last reaches it through runDrill, so its screen numbers also count
 * the title and the menu.
 */
#include "console/run_failure.hpp"
#include "drill/extras/common_word_list.hpp"
#include "drill/extras/common_words.hpp"
#include "drill/frame/frame_fixture.hpp"
#include "drill/frame/run_drill.hpp"
#include "drill/state/next_screen.hpp"
#include "support/screen_rows.hpp"
#include "support/test_console.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::stripped;
using test::TestConsole;
using test::trimmedRow;

constexpr int pages = 3;

// The words a page shows, read down its four columns of 20 cells.
std::vector<std::string> wordsOn(const VirtualScreen& screen)
{
    std::vector<std::string> words;
    // Each column is read to its foot before the next, so 4 columns of 16 rows give at most 64
    // words a page. A row has 80 cells, which leaves 18 for the slice that starts at column 63.
    for (const int column : {3, 23, 43, 63})
        for (int row = 7; row <= 22; ++row) {
            const std::string cells = screen.rowText(row).substr(column - 1, 20);
            // A word that filled its slice would run into the next column, so the last cell has to
            // be blank.
            EXPECT_EQ(cells.back(), ' ') << "row " << row << " column " << column;
            if (const std::string word = stripped(cells); !word.empty()) words.push_back(word);
        }
    return words;
}

TEST(CommonWords, ShowsEveryWordInOrderPageByPageThenReturns)
{
    TestConsole console;
    // Any reply but X and M pages on.
    console.typeLines({"", "next", " 7 "});
    showCommonWords(console);
    // Three lines for three pages: a key left over would mean that the listing returned early.
    EXPECT_TRUE(console.terminal.keys.empty());

    std::vector<std::string> shown;
    for (int page = 0; page < pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        const VirtualScreen& screen = console.screenAtEnter(static_cast<std::size_t>(page));
        EXPECT_EQ(screen.rowText(2).substr(34, 12), "COMMON WORDS");
        EXPECT_EQ(stripped(screen.rowText(2).substr(66)),
                  "Page " + std::to_string(page + 1) + " of 3");
        EXPECT_EQ(screen.cursorRow(), 24);
        const std::string prompt = page + 1 < pages
                                       ? "                      Press ENTER for the Next Page   "
                                       : "                    Press ENTER to Return to the Menu   ";
        // The reply is echoed after the prompt, so the comparison stops at the prompt's length.
        EXPECT_EQ(screen.rowText(24).substr(0, prompt.size()), prompt);
        for (const std::string& word : wordsOn(screen))
            shown.push_back(word);
    }
    const std::vector<std::string> expected(commonWords.begin(), commonWords.end());
    // Comparing the whole lists catches a word that is lost, repeated or moved at a page break.
    EXPECT_EQ(shown, expected);
}

TEST(CommonWords, XLeavesAndMGoesToTheMenuFromEveryPage)
{
    for (int page = 0; page < pages; ++page)
        for (const std::string letter : {"x", "X", "m", "M"}) {
            SCOPED_TRACE("page " + std::to_string(page + 1) + ", " + letter);
            TestConsole console;
            for (int i = 0; i < page; ++i)
                console.typeLines({""});
            console.typeLines({letter});
            // Were the letter taken as a reply, these would page on to the end and return.
            console.typeLines({"", "", ""});
            if (letter == "x" || letter == "X") {
                EXPECT_THROW(showCommonWords(console), LeaveProgram);
                EXPECT_EQ(trimmedRow(console.screen(), 2), "");
                EXPECT_EQ(trimmedRow(console.screen(), 24), "");
            } else {
                EXPECT_THROW(showCommonWords(console), ReturnToMenu);
            }
            // One screen is captured per ENTER: leaving from page 3 takes two blank replies and
            // the letter, which makes 3.
            EXPECT_EQ(console.terminal.screensAtKeys.size(), static_cast<std::size_t>(page + 1));
            // An empty line is a single key, ENTER, so the three spare lines count as three keys.
            EXPECT_EQ(console.terminal.keys.size(), 3u);
        }
}

class CommonWordsFromTheMenu : public test::FrameTest {};

TEST_F(CommonWordsFromTheMenu, ItemThreeShowsTheListingAndItsLastPageGivesTheMenuBack)
{
    writeSettings("7,0,50,33,\"E\"\r\n");
    // Title screen, menu item 3, three pages, then X at the menu.
    console.typeLines({"", "3", "", "", "", "x"});
    EXPECT_EQ(runDrill(console, state), 0);
    // ENTER 0 is at the title and 1 at the menu, so the pages are 2 to 4 and the menu is back at
    // 5.
    EXPECT_EQ(console.screenAtEnter(2).rowText(2).substr(34, 12), "COMMON WORDS");
    EXPECT_EQ(console.screenAtEnter(4).rowText(7).substr(2, 12), "le parachute");
    const std::string_view menuLine = "                              Select by Number";
    EXPECT_EQ(console.screenAtEnter(5).rowText(17).substr(0, menuLine.size()), menuLine);
}

}  // namespace
}  // namespace vek
