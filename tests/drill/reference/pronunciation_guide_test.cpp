/*
 * Drives the five-page pronunciation guide through a test console and checks what it shows and how
 * it ends. Replies are queued before the guide starts, and the console keeps a copy of the screen
 * at each ENTER, so the expectations look at those copies once the guide has finished. The tests
 * of page content share one helper that walks all five pages with blank replies. The remaining
 * tests queue their own replies and look at the number of captured screens, and at whether the
 * guide returned or threw LeaveProgram or ReturnToMenu.
 */
#include "console/run_failure.hpp"
#include "drill/reference/pronunciation_guide.hpp"
#include "drill/state/next_screen.hpp"
#include "support/screen_rows.hpp"
#include "support/test_console.hpp"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::trimmed;

// The screen at each ENTER of a walk through the guide from page 1 to page 5.
std::vector<VirtualScreen> walkThroughTheGuide()
{
    test::TestConsole console;
    // One blank reply for each page: four turn the pages and the fifth ends page 5. They must be
    // queued before the call, because the guide reads them while it runs.
    console.typeLines({"", "", "", "", ""});
    showPronunciationGuide(console);
    return console.terminal.screensAtKeys;
}

// Builds the whole expected screen in memory and compares it cell by cell, so a stray character in
// an otherwise blank place fails as well.
TEST(PronunciationGuide, PageOneIsTheKeyWithItsMarginWordAndNotes)
{
    // One entry a row from row 1 on, so the order of the entries is the order on the screen. Read
    // downwards, the margin letters spell the words beside the key.
    struct KeyRow {
        char margin;            // column 4
        std::string_view text;  // from column 9
    };
    const KeyRow keyRows[] = {
        {' ', "LEARN THESE KEYS WELL!"},
        {' ', "A, E, I, O, U = the A, E, I, O, U in the ENGLISH Alphabet."},
        {'P', "a = a as in cat."},
        {'H', "ah = ah as in ah ha with mouth open."},
        {'O', "e = e as in bet."},
        {'N', "uh = e as in the."},
        {'E', "euh = u = between uh and E0  (~u in fur)"},
        {'T', "E0 = E with mouth in O position (a U sound)."},
        {'I', "e\xa4 = e nazalized"},
        {'C', "a\xa4 = the a in rang without the ng and nasalized."},
        {' ', "ah\xa4 = ah nazalized."},
        {'G', "o\xa4 = the o in long without the ng and nasalized."},
        {'U', "uh\xa4 = UH with mouth rounded and nazalized."},
        {'I', "zh = the 2nd g in garage."},
        {'D', "o = the o in ought, mouth rounded."},
        {'E', "r is made in back of throat, a bit like gargling."},
        {' ', "y = y in yet when preceeding another vowel, otherwise y = E."},
        {' ', "Make the other sounds as you would in English. Note: Even a short"},
        {' ', "travel tape is invaluable to learn the correct sounds at the start."},
    };
    // Text that stands beside or below the key. Row and column count from 1, as on the screen.
    struct Note {
        int row;
        int column;
        std::string_view text;
    };
    const Note notes[] = {
        {4, 53, "Do NOT trail sounds!"},
        {5, 53, "Make them SHORT & clean!"},
        {8, 59, "| PRACTICE"},
        {9, 59, "|  THESE"},
        {10, 59, "|"},
        {11, 59, "|"},
        {12, 59, "|   NEW"},
        {13, 59, "|  SOUNDS"},
        {20, 14, "Press ENTER for more or Enter R to Return to Program"},
    };
    // Entry 0 stays unused so that a screen row from 1 to 25 can serve as the index.
    std::array<std::string, 26> expected;
    expected.fill(std::string(80, ' '));
    // Columns count from 1 and string positions from 0, hence 3 for column 4 and 8 for column 9.
    // Entry 2, for example, puts P in column 4 of row 3 and its text from column 9. The 19 entries
    // fill rows 1 to 19 and leave row 20 to the prompt.
    for (std::size_t i = 0; i < std::size(keyRows); ++i) {
        expected[i + 1][3] = keyRows[i].margin;
        expected[i + 1].replace(8, keyRows[i].text.size(), keyRows[i].text);
    }
    // Each replacement takes out as many characters as it puts in, so a row stays 80 wide and can
    // be compared with the full screen row.
    for (const auto& note : notes)
        expected[static_cast<std::size_t>(note.row)].replace(
            static_cast<std::size_t>(note.column - 1), note.text.size(), note.text);

    // Position 0 is page 1, captured while its prompt was waiting.
    const VirtualScreen screen = walkThroughTheGuide().at(0);
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(screen.rowText(row), expected[static_cast<std::size_t>(row)]) << "row " << row;
    EXPECT_EQ(screen.cursorRow(), 20);
    // The prompt starts in column 14 and is 52 characters long, so its text ends in column 65.
    // Three blanks follow and typing starts in column 69. The row comparison can't tell those
    // blanks from an empty screen, but the cursor can.
    EXPECT_EQ(screen.cursorColumn(), 14 + 52 + 3);
}

// Checks the layout of the later pages rather than their full wording: the first line, the column
// where each row starts, the margin word, the prompt and the blank rows below it.
TEST(PronunciationGuide, PagesTwoToFiveKeepTheirRowsMarginsAndPrompts)
{
    struct Page {
        int number;
        std::string_view firstLine;  // from column 9
        int marginColumn;            // 0: no margin word
        std::string_view margin;     // one letter a row, blank for none
        // The number of entries also fixes the prompt row, so adding or removing one moves the row
        // where the prompt is expected.
        std::vector<int> columns;    // where each row's text starts
        std::string_view prompt;     // on the row after the last line
    };
    const Page pages[] = {
        {2,
         "d is quite often mute in ..ied endings.  d = t in linking.",
         5,
         " SILENT LETTERS      ",
         {9, 9, 11, 11, 9, 11, 9, 9, 9, 9, 9, 9, 9, 11, 9, 11, 9, 11, 9, 9, 11},
         "           Press ENTER for more or Enter R to Return to Program"},
        {3,
         "a = a (a in cat) except for following:",
         5,
         " NON SILENT         ",
         {9, 9, 9, 9, 9, 9, 9, 9, 9, 16, 9, 16, 16, 9, 9, 9, 9, 9, 9, 9},
         "           Press ENTER for more or Enter R to Return to Program"},
        {4,
         "ai and ay = e as in bet except as follows:",
         0,
         "",
         {9, 19, 19, 9, 9, 9, 24, 9, 17, 9, 21, 9, 9, 9, 9, 9, 9, 9, 9, 9},
         "           Press ENTER for more or Enter R to Return to Program"},
        {5,
         "g = g when followed by a, o or u.",
         0,
         "",
         {9, 9, 9, 9, 9, 9, 9, 9, 9, 15, 15, 9, 15, 9, 9, 9, 9, 9, 9, 9},
         "                 END          Press ENTER to Return to Program"},
    };
    const std::vector<VirtualScreen> screens = walkThroughTheGuide();
    // Stops the test here if a page is missing, since the loop below indexes the screens by page
    // number.
    ASSERT_EQ(screens.size(), 5u);
    for (const auto& page : pages) {
        SCOPED_TRACE("page " + std::to_string(page.number));
        const VirtualScreen& screen = screens[static_cast<std::size_t>(page.number - 1)];
        // Page 2 lists 21 rows, so its prompt is expected on row 22. Pages 3 to 5 list 20, which
        // gives row 21.
        const int promptRow = static_cast<int>(page.columns.size()) + 1;
        if (page.marginColumn != 0) {
            // The margin is read with the same row index as the columns, so a shorter margin word
            // would be read past its end.
            ASSERT_EQ(page.margin.size(), page.columns.size());
        }
        // The eight leading blanks put the line in column 9. They also hold on pages 2 and 3, as
        // the margin word there has a blank on row 1.
        EXPECT_EQ(trimmed(screen.rowText(1)), std::string(8, ' ') + std::string(page.firstLine));
        for (int row = 1; row < promptRow; ++row) {
            SCOPED_TRACE(row);
            // A copy, because the margin letter is blanked out of it below.
            std::string text = screen.rowText(row);
            if (page.marginColumn != 0) {
                const char letter = page.margin[static_cast<std::size_t>(row - 1)];
                EXPECT_EQ(text[static_cast<std::size_t>(page.marginColumn - 1)], letter);
                // Without this the search for the first character would stop at the margin letter
                // in column 5 and not at the text of the row.
                text[static_cast<std::size_t>(page.marginColumn - 1)] = ' ';
            }
            // The position from 0 becomes a column from 1. A blank row gives npos, which turns
            // into -1 and then column 0, a value that no page lists, so a missing row fails.
            EXPECT_EQ(static_cast<int>(text.find_first_not_of(' ')) + 1,
                      page.columns[static_cast<std::size_t>(row - 1)]);
        }
        EXPECT_EQ(trimmed(screen.rowText(promptRow)), page.prompt);
        EXPECT_EQ(screen.cursorRow(), promptRow);
        // The prompt string includes its leading blanks, so its size is the column of its last
        // character. On page 2 that is 11 + 52 = 63, then come three blanks, and the cursor stands
        // in column 67.
        EXPECT_EQ(screen.cursorColumn(), static_cast<int>(page.prompt.size()) + 4);
        for (int row = promptRow + 1; row <= 25; ++row)
            EXPECT_EQ(trimmed(screen.rowText(row)), "") << "row " << row;
    }
}

// Guards the bytes of the page texts: plain ASCII plus a short list of accented letters and the
// nasal mark.
TEST(PronunciationGuide, ThePagesSpeakTheNotationOfTheKey)
{
    const std::vector<VirtualScreen> screens = walkThroughTheGuide();
    // Pages 3 and 4 are indexed directly below, so the walk must have captured them.
    ASSERT_EQ(screens.size(), 5u);
    // Code page 437 letters only: a text saved as UTF-8 would show two odd glyphs.
    const std::string allowed = "\x82\x83\x85\x87\x88\x8a\x8c\x93\x96\x97\xa4";
    for (std::size_t page = 0; page < screens.size(); ++page) {
        for (int row = 1; row <= 25; ++row) {
            for (const char c : screens[page].rowText(row)) {
                // Where char is signed, the accented letters are negative. The cast makes the
                // message show \x82 as 130.
                const auto byte = static_cast<unsigned char>(c);
                EXPECT_TRUE((byte >= 32 && byte < 127) || allowed.find(c) != std::string::npos)
                    << "page " << page + 1 << ", row " << row << ": byte " << int{byte};
            }
        }
    }
    // Page 3 points to the silent e from column 38 of its row 7.
    const std::string pointerRow = screens[2].rowText(7);
    // String position 36 is column 37. The blank there, with a character right after it, shows
    // that the pointer starts exactly in column 38.
    EXPECT_EQ(pointerRow[36], ' ');
    EXPECT_NE(pointerRow[37], ' ');
    // The nasal rows of page 4 write the nasals with the mark of the key.
    const std::pair<int, std::string_view> nasals[] = {
        {10, "ah\xa4"}, {11, "a\xa4"}, {12, "a\xa4"}, {13, "uh\xa4"}, {14, "o\xa4"}};
    // The mark must follow its letters directly: a search for a and the mark doesn't match ah and
    // the mark, because the h comes between them.
    for (const auto& [row, nasal] : nasals)
        EXPECT_NE(screens[3].rowText(row).find(nasal), std::string::npos) << "row " << row;
}

// A lone R in either case, with or without blanks around it, ends the guide from pages 1 to 4.
// Other words turn the page even if they begin with R, as RR and rules do. On page 5 the blank, R
// and S replies all return.
TEST(PronunciationGuide, ROnPagesOneToFourAndAnythingOnPageFiveLeadBack)
{
    struct Case {
        std::vector<std::string_view> replies;
        // Equals the number of replies in each case, since one reply is read for each page shown.
        std::size_t pagesShown;
    };
    const Case cases[] = {
        {{"r"}, 1},
        {{"", "R"}, 2},
        {{"", "", "  r  "}, 3},
        {{"RR", "S", "rules", "R"}, 4},
        {{"", "", "", "", ""}, 5},
        {{"", "", "", "", "R"}, 5},
        {{"", "", "", "", "S"}, 5},
    };
    constexpr std::string_view firstLines[] = {"LEARN THESE KEYS WELL!", "d is quite often mute",
                                               "a = a (a in cat)", "ai and ay = e",
                                               "g = g when followed"};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.replies));
        test::TestConsole console;
        for (const auto reply : c.replies)
            console.typeLines({reply});
        EXPECT_NO_THROW(showPronunciationGuide(console));
        // An empty queue proves that the guide read every reply. A guide that returned too early
        // would leave some behind.
        EXPECT_TRUE(console.terminal.keys.empty());
        // Must hold before the loop below asks for the screens by index.
        ASSERT_EQ(console.terminal.screensAtKeys.size(), c.pagesShown);
        for (std::size_t page = 0; page < c.pagesShown; ++page)
            EXPECT_EQ(console.screenAtEnter(page).rowText(1).substr(8, firstLines[page].size()),
                      firstLines[page])
                << "page " << page + 1;
    }
}

// X and M leave by exception instead of by a normal return, and this has to work from each of the
// five pages.
TEST(PronunciationGuide, XAndMAtAnyPageLeaveTheGuide)
{
    for (std::size_t page = 1; page <= 5; ++page) {
        SCOPED_TRACE(page);
        {
            test::TestConsole console;
            // Blank replies turn the pages before the one under test: for page 3 two of them are
            // queued, and the X is then read on page 3.
            for (std::size_t before = 1; before < page; ++before)
                console.typeLines({""});
            console.typeLines({"x"});
            EXPECT_THROW(showPronunciationGuide(console), LeaveProgram);
            // As many screens as the page number means that the guide stopped at this page and
            // asked nothing more.
            EXPECT_EQ(console.terminal.screensAtKeys.size(), page);
            EXPECT_EQ(trimmed(console.screen().rowText(1)), "") << "the screen is cleared";
        }
        {
            // A fresh console, so that the count of captured screens starts again from zero.
            test::TestConsole console;
            for (std::size_t before = 1; before < page; ++before)
                console.typeLines({""});
            console.typeLines({"M"});
            EXPECT_THROW(showPronunciationGuide(console), ReturnToMenu);
            EXPECT_EQ(console.terminal.screensAtKeys.size(), page);
        }
    }
}

}  // namespace
}  // namespace vek
