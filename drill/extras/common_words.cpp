/*
 * Shows a fixed word list in pages of four columns. The number of pages is worked out from the
 * list's length at compile time, so a longer list needs no change here. showPages gets the title,
 * the two prompts and a callback, and drawPage fills the body of the page whose number it is
 * given.
 */
#include "drill/extras/common_words.hpp"

#include "console/console.hpp"
#include "drill/extras/common_word_list.hpp"
#include "drill/state/paged_list.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vek {

namespace {

// Row 2, then rows 4 and 5; the words fill rows 7 to 22 down four columns; the
// prompt stands on row 24.
constexpr std::string_view title = "COMMON WORDS";
constexpr std::array<std::string_view, 2> introduction = {
    "   These words are written the same in English and in French, or differ only",
    "   by their accents. Learn each with its article, and say it the French way.",
};
constexpr std::string_view nextPagePrompt =
    "                      Press ENTER for the Next Page   ";
constexpr std::string_view lastPagePrompt =
    "                    Press ENTER to Return to the Menu   ";

constexpr int firstWordRow = 7;
constexpr std::size_t rowsPerPage = 16;
constexpr std::array<int, 4> columnStarts = {3, 23, 43, 63};
constexpr std::size_t wordsPerPage = rowsPerPage * columnStarts.size();
// Rounds up, so that a rest of words gets a page of its own: at 64 words a page, 128 words make 2
// pages and 130 make 3.
constexpr std::size_t pageCount = (commonWords.size() + wordsPerPage - 1) / wordsPerPage;

void drawPage(Console& console, std::size_t page)
{
    console.locate(4, 1);
    for (const auto line : introduction)
        console.printLine(line);
    // Down each column first, so that the alphabet reads as in a dictionary.
    for (std::size_t column = 0; column < columnStarts.size(); ++column)
        for (std::size_t row = 0; row < rowsPerPage; ++row) {
            // Page and column count from 0: row 5 of column 2 on page 1 is word 64 + 32 + 5 = 101.
            const std::size_t index = page * wordsPerPage + column * rowsPerPage + row;
            // The index grows with each step, so the first one past the end finishes the whole
            // page, not just the column.
            if (index >= commonWords.size()) return;
            console.locate(firstWordRow + static_cast<int>(row), columnStarts[column]);
            console.printText(commonWords[index]);
        }
}

}  // namespace

void showCommonWords(Console& console)
{
    showPages(console, {title, nextPagePrompt, lastPagePrompt}, pageCount,
              [&console](std::size_t page) { drawPage(console, page); });
}

}  // namespace vek
