/*
 * Gathers escape sequences and text in out_, which send() passes on and empties. moveTo and
 * setColors compare the request with the remembered cursor and colours and add nothing when they
 * match. A remembered -1 matches no real position or colour, so the next request is sent in full.
 * Callers set the colours and the place before put or eraseToEnd, since both work from that state.
 */
#include "console/terminal_painter.hpp"

#include "console/terminal_output.hpp"

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <ncursesw/curses.h>

namespace vek {

namespace {

std::string parameterized(const char* name, int value)
{
    // A capability the terminal lacks becomes an empty string, so a colour change on it adds no
    // bytes.
    const char* const format = terminalString(name);
    if (format == nullptr) return {};
    const char* const text = tiparm(format, value);
    return text == nullptr ? std::string() : std::string(text);
}

bool flag(const char* name)
{
    // tigetflag gives 0 for an absent flag and -1 for a name that is no flag, so only a positive
    // answer counts.
    return tigetflag(name) > 0;
}

}  // namespace

TerminalPainter::TerminalPainter(bool colors, int rows, int columns)
    : colors_(colors), rows_(rows), columns_(columns),
      lastCellScrolls_(flag("am") && !flag("xenl")), place_(terminalString("cup")),
      erase_(terminalString("el")), clear_(terminalString("clear"))
{
    if (!colors_) return;
    // Made once: a screen of the drill uses a few of them many times.
    for (int color = 0; color < 8; ++color) {
        foregrounds_[static_cast<std::size_t>(color)] = parameterized("setaf", color);
        backgrounds_[static_cast<std::size_t>(color)] = parameterized("setab", color);
    }
}

void TerminalPainter::setSize(int rows, int columns)
{
    rows_ = rows;
    columns_ = columns;
    // The terminal may move its cursor when its size changes, so the old position cannot be relied
    // on.
    forget();
}

void TerminalPainter::clear()
{
    // The colours come first because many terminals fill erased cells with the current background.
    setColors(COLOR_WHITE, COLOR_BLACK);
    if (clear_ != nullptr) {
        out_ += clear_;
        row_ = 0;
        column_ = 0;
        return;
    }
    for (int row = 0; row < rows_; ++row) {
        moveTo(row, 0);
        eraseToEnd();
    }
    moveTo(0, 0);
}

void TerminalPainter::moveTo(int row, int column)
{
    if (row == row_ && column == column_) return;
    if (place_ == nullptr) return;  // refused at the start: no terminal without it
    if (const char* const text = tiparm(place_, row, column)) out_ += text;
    row_ = row;
    column_ = column;
}

void TerminalPainter::setColors(short foreground, short background)
{
    if (!colors_) return;
    // The mask keeps the index within the eight strings made by the constructor.
    if (foreground != foreground_) out_ += foregrounds_[static_cast<std::size_t>(foreground & 7)];
    if (background != background_) out_ += backgrounds_[static_cast<std::size_t>(background & 7)];
    foreground_ = foreground;
    background_ = background;
}

void TerminalPainter::put(std::string_view utf8)
{
    // With the cursor unknown the text is dropped, so a moveTo must come first.
    if (row_ < 0) return;
    if (lastCellScrolls_ && row_ == rows_ - 1 && column_ == columns_ - 1) {
        // This cell is left unwritten, as writing it would scroll the picture up. The unknown
        // column makes the next moveTo send a real move.
        column_ = -1;
        return;
    }
    out_ += utf8;
    ++column_;
    // At the last column the terminal waits to wrap: where the cursor is, is
    // its own affair.
    if (column_ >= columns_) column_ = row_ = -1;
}

void TerminalPainter::eraseToEnd()
{
    if (row_ < 0 || column_ < 0) return;
    if (erase_ != nullptr) {
        out_ += erase_;
        return;
    }
    // put ends this loop by making the position unknown at the row's end: from column 77 of 80 it
    // writes three spaces. The erase string above leaves the cursor where it was.
    while (row_ >= 0 && column_ >= 0)
        put(" ");
}

void TerminalPainter::forget()
{
    row_ = -1;
    column_ = -1;
    foreground_ = -1;
    background_ = -1;
}

void TerminalPainter::resetColors()
{
    if (const char* const plain = terminalString("sgr0")) out_ += plain;
    if (const char* const original = terminalString("op")) out_ += original;
    // These strings change the colours behind setColors, so its next call must send both again.
    foreground_ = -1;
    background_ = -1;
}

void TerminalPainter::send()
{
    if (out_.empty()) return;
    writeToTerminal(out_);
    out_.clear();
}

}  // namespace vek
