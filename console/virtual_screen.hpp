#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vek {

// The screen the learner sees: 25 rows of 80 (or 40) cells, each a code page
// 437 byte in a foreground and background colour, and one cursor. Rows and
// columns count from 1. Output wraps at the last column and scrolls the whole
// screen up when a line ends on the bottom row.
struct Cell {
    std::uint8_t byte = ' ';
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    bool operator==(const Cell&) const = default;
};

class VirtualScreen {
  public:
    static constexpr int rows = 25;
    static constexpr int maxColumns = 80;

    VirtualScreen();

    int width() const { return width_; }
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }
    std::uint8_t foreground() const { return foreground_; }
    std::uint8_t background() const { return background_; }
    // How often the screen has scrolled up: a typed line being edited follows
    // its own characters up the screen by it.
    long scrolls() const { return scrolls_; }

    const Cell& cellAt(int row, int column) const;
    // A whole row at once, for the terminal that compares every cell each frame.
    const std::array<Cell, maxColumns>& cells(int row) const
    {
        return cells_.at(static_cast<std::size_t>(row - 1));
    }
    // The bytes of a row, all its columns, trailing blanks included.
    std::string rowText(int row) const;

    void clear();
    void setWidth(int columns);  // 40 or 80; clears
    void setColors(std::uint8_t foreground, std::uint8_t background);
    void moveCursor(int row, int column);

    // Writes at the cursor and moves it on, wrapping and scrolling.
    void write(std::string_view text);
    // Ends the line: column 1 of the next row, scrolling at the bottom. A line
    // whose last character just wrapped the cursor is not ended twice.
    void endLine();
    // Takes back the last character written on the row or the row before:
    // the backspace of a typed line.
    void eraseBack();

  private:
    void put(std::uint8_t byte);
    void nextRow();
    Cell blank() const { return Cell{' ', foreground_, background_}; }

    std::array<std::array<Cell, maxColumns>, rows> cells_;
    int width_ = 80;
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    std::uint8_t foreground_ = 7;
    std::uint8_t background_ = 0;
    bool justWrapped_ = false;
    long scrolls_ = 0;
};

}  // namespace vek
