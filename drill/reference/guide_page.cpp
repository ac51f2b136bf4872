/*
 * Turns a page of row data into printed lines and returns the learner's reply, leaving the caller
 * to decide what it means.
 */
#include "drill/reference/guide_page.hpp"

#include "console/console.hpp"
#include "drill/state/escape_check.hpp"

namespace vek {

namespace {

// The row as printed, from column 1.
std::string guideLine(const GuidePage& page, const GuideRow& row)
{
    // Columns count from 1, so column 9 needs 8 spaces.
    std::string line(static_cast<std::size_t>(row.column - 1), ' ');
    if (row.margin != ' ') line[static_cast<std::size_t>(page.marginColumn - 1)] = row.margin;
    line += row.text;
    if (!row.note.empty()) {
        // Pads up to the note, but would cut a text that reaches past noteColumn - 1.
        line.resize(static_cast<std::size_t>(row.noteColumn - 1), ' ');
        line += row.note;
    }
    return line;
}

}  // namespace

std::string showGuidePage(Console& console, const GuidePage& page)
{
    console.clearScreen();
    for (const auto& row : page.rows)
        console.printLine(guideLine(page, row));
    std::string typed = console.promptInput(page.prompt, /*withQuestionMark=*/false);
    EscapeCheck(console, typed);
    return typed;
}

}  // namespace vek
