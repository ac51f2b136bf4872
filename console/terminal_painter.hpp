#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vek {

// The bytes that take the terminal from one picture to the next, made from the
// capabilities of its description and sent in one write. It keeps where the
// cursor stands and which colours are set, so that a typed key costs its own
// bytes and nothing more. Valid once curses has loaded the description.
// Rows and columns count from 0; colours are the terminal's numbers.
class TerminalPainter {
  public:
    TerminalPainter(bool colors, int rows, int columns);

    void setSize(int rows, int columns);
    // The whole screen blank in white on black, the cursor at the top left.
    void clear();
    void moveTo(int row, int column);
    void setColors(short foreground, short background);
    // One cell's character at the cursor; the cursor moves on by one.
    void put(std::string_view utf8);
    // The rest of the row blank in the colours set.
    void eraseToEnd();
    // Someone else wrote to the terminal: the cursor and colours are not known.
    void forget();
    // The colours the terminal had before the drill: for curses and the shell.
    void resetColors();
    void send();

  private:
    bool colors_;
    int rows_;
    int columns_;
    // Terminals that scroll as soon as the last cell is written.
    bool lastCellScrolls_;
    const char* place_;
    const char* erase_;
    const char* clear_;
    std::array<std::string, 8> foregrounds_;
    std::array<std::string, 8> backgrounds_;
    std::string out_;
    int row_ = -1;  // -1: not known
    int column_ = -1;
    short foreground_ = -1;
    short background_ = -1;
};

}  // namespace vek
