/*
 * Keeps a grid of coloured cells and a cursor in memory. write() hands each byte to put(), which
 * fills the cell under the cursor and steps on, with nextRow() scrolling at the bottom. A full row
 * wraps at once, and justWrapped_ remembers this for endLine() until the cursor next moves. The
 * grid keeps 80 columns at either width; width_ only limits the cursor and rowText().
 */
#include "console/virtual_screen.hpp"

#include <algorithm>

namespace vek {

VirtualScreen::VirtualScreen()
{
    clear();
}

const Cell& VirtualScreen::cellAt(int row, int column) const
{
    // Row or column 0 turns into a huge index, which at() refuses with an exception.
    return cells_.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(column - 1));
}

std::string VirtualScreen::rowText(int row) const
{
    std::string text;
    for (int column = 1; column <= width_; ++column)
        text += static_cast<char>(cellAt(row, column).byte);
    return text;
}

void VirtualScreen::clear()
{
    // Blanks take the current colours, so a colour change must come before the clear that should
    // show it.
    for (auto& row : cells_)
        row.fill(blank());
    cursorRow_ = 1;
    cursorColumn_ = 1;
    justWrapped_ = false;
}

void VirtualScreen::setWidth(int columns)
{
    width_ = columns == 40 ? 40 : 80;
    clear();
}

void VirtualScreen::setColors(std::uint8_t foreground, std::uint8_t background)
{
    foreground_ = foreground;
    background_ = background;
}

void VirtualScreen::moveCursor(int row, int column)
{
    cursorRow_ = std::clamp(row, 1, rows);
    cursorColumn_ = std::clamp(column, 1, width_);
    justWrapped_ = false;
}

void VirtualScreen::write(std::string_view text)
{
    for (const char c : text)
        put(static_cast<std::uint8_t>(c));
}

void VirtualScreen::endLine()
{
    // 80 characters from column 1 of row 3 leave the cursor on row 4 already; the first endLine()
    // stays there, a second goes to row 5.
    if (!justWrapped_) nextRow();
    justWrapped_ = false;
}

void VirtualScreen::eraseBack()
{
    if (cursorColumn_ > 1) {
        --cursorColumn_;
    } else if (cursorRow_ > 1) {
        --cursorRow_;
        cursorColumn_ = width_;
    } else {
        return;
    }
    cells_[cursorRow_ - 1][cursorColumn_ - 1] = blank();
    justWrapped_ = false;
}

void VirtualScreen::put(std::uint8_t byte)
{
    cells_[cursorRow_ - 1][cursorColumn_ - 1] = Cell{byte, foreground_, background_};
    if (cursorColumn_ < width_) {
        ++cursorColumn_;
        justWrapped_ = false;
    } else {
        nextRow();
        justWrapped_ = true;
    }
}

void VirtualScreen::nextRow()
{
    cursorColumn_ = 1;
    if (cursorRow_ < rows) {
        ++cursorRow_;
        return;
    }
    ++scrolls_;
    std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
    cells_.back().fill(blank());
}

}  // namespace vek
