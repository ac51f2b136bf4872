/*
 * Turns a screen of coloured character cells into SVG text. Each row is cut into runs of cells
 * with equal colours, and each run appends its background, its block shapes and its text, in that
 * order, because later elements cover earlier ones. Rows and columns count from 1, so one is taken
 * off before they become pixels. The string grows from call to call and is complete only when the
 * last element is closed.
 */
#include "support/svg_picture.hpp"

#include "console/cp437.hpp"

#include <array>
#include <string_view>
#include <vector>

namespace vek::test {

namespace {

constexpr int cellWidth = 10;
constexpr int cellHeight = 20;
constexpr int baseline = 15;  // from the top of a cell

// The PC's colours, then their bright forms, as a VGA card shows them.
constexpr std::array<std::string_view, 16> palette = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
};

// The remainder keeps numbers from 16 up inside the palette: 17 gives colour 1.
std::string_view colourOf(std::uint8_t number)
{
    return palette[number % palette.size()];
}

// The result is placed in XML text, so the characters that would be read as markup are escaped.
std::string glyphOf(std::uint8_t byte)
{
    if (byte == 0) return " ";  // shown as a blank, as the terminal shows it
    switch (const char32_t glyph = cp437ToUnicode(byte)) {
    case U'&':
        return "&amp;";
    case U'<':
        return "&lt;";
    case U'>':
        return "&gt;";
    default:
        return utf8Of(glyph);
    }
}

std::string number(int value)
{
    return std::to_string(value);
}

// The block and shade characters as rectangles of the cell, so that a chart's
// bars meet from row to row, which no font's glyphs do.
struct Block {
    // Byte 220 has top 5 and height 5, the lower half: in a cell 20 high it starts 10 down and is
    // 10 high.
    std::uint8_t byte;
    int left, top, width, height;  // in tenths of the cell
    std::string_view opacity;
};
constexpr Block blocks[] = {
    {176, 0, 0, 10, 10, "0.25"}, {177, 0, 0, 10, 10, "0.5"}, {178, 0, 0, 10, 10, "0.75"},
    {219, 0, 0, 10, 10, "1"},    {220, 0, 5, 10, 5, "1"},    {221, 0, 0, 5, 10, "1"},
    {222, 5, 0, 5, 10, "1"},     {223, 0, 0, 10, 5, "1"},
};

// Null means that the byte is drawn as a glyph. Otherwise the pointer leads into the constant
// table and stays valid.
const Block* blockOf(std::uint8_t byte)
{
    for (const Block& block : blocks)
        if (block.byte == byte) return &block;
    return nullptr;
}

void drawBlock(std::string& svg, int row, int column, const Block& block, std::string_view colour)
{
    // Multiplying before dividing keeps the halves exact: byte 222 in column 3 starts at 20 + 5 *
    // 10 / 10 = 25.
    const int x = (column - 1) * cellWidth + block.left * cellWidth / 10;
    const int y = (row - 1) * cellHeight + block.top * cellHeight / 10;
    svg += "<rect x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" +
           number(block.width * cellWidth / 10) + "\" height=\"" +
           number(block.height * cellHeight / 10) + "\" fill=\"" + std::string(colour) + "\"" +
           (block.opacity == "1" ? "" : " fill-opacity=\"" + std::string(block.opacity) + "\"") +
           "/>\n";
}

// One run of cells of the same colours: its background, then its glyphs, each
// placed at its own cell whatever the widths of the font that draws them.
void drawRun(std::string& svg, int row, int first, const Cell& cell,
             const std::vector<std::uint8_t>& bytes)
{
    const int count = static_cast<int>(bytes.size());
    const int y = (row - 1) * cellHeight;
    // Background 0 needs no rectangle, as the whole picture has been filled with that colour
    // already.
    if (cell.background % palette.size() != 0)
        svg += "<rect x=\"" + number((first - 1) * cellWidth) + "\" y=\"" + number(y) +
               "\" width=\"" + number(count * cellWidth) + "\" height=\"" + number(cellHeight) +
               "\" fill=\"" + std::string(colourOf(cell.background)) + "\"/>\n";
    std::vector<std::string> glyphs;
    for (int i = 0; i < count; ++i) {
        if (const Block* block = blockOf(bytes[i])) {
            drawBlock(svg, row, first + i, *block, colourOf(cell.foreground));
            // The blank keeps one entry per cell, so that an index in the list still gives the
            // column.
            glyphs.emplace_back(" ");
        } else {
            glyphs.push_back(glyphOf(bytes[i]));
        }
    }
    // Blanks at both ends are dropped, but those between glyphs stay, because each has a position
    // in the list below. A run of blanks and blocks alone writes no text.
    int from = 0;
    while (from < count && glyphs[from] == " ")
        ++from;
    int to = count;
    while (to > from && glyphs[to - 1] == " ")
        --to;
    if (from == to) return;
    std::string places;
    std::string text;
    for (int i = from; i < to; ++i) {
        if (!places.empty()) places += ' ';
        // With first = 3, the glyph at index 1 belongs to column 4 and gets x = (3 - 1 + 1) * 10 =
        // 30. An escaped character counts as one glyph for the viewer, so positions and glyphs
        // stay in step.
        places += number((first - 1 + i) * cellWidth);
        text += glyphs[i];
    }
    svg += "<text x=\"" + places + "\" y=\"" + number(y + baseline) + "\" fill=\"" +
           std::string(colourOf(cell.foreground)) + "\">" + text + "</text>\n";
}

}  // namespace

std::string svgPicture(const VirtualScreen& screen)
{
    const int columns = screen.width();
    // Forty columns are as wide as eighty, each cell twice as wide.
    const int scale = VirtualScreen::maxColumns / columns;
    const int width = VirtualScreen::maxColumns * cellWidth;
    const int height = VirtualScreen::rows * cellHeight;
    // At 40 columns the scale is 2: the view box is half as wide as the picture but just as high.
    // Without preserveAspectRatio set to none, a viewer would keep the proportions and leave the
    // sides empty instead of stretching the cells.
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(width) +
                      "\" height=\"" + number(height) + "\" viewBox=\"0 0 " +
                      number(width / scale) + " " + number(height) + "\"" +
                      (scale > 1 ? " preserveAspectRatio=\"none\"" : "") + ">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"" + std::string(colourOf(0)) + "\"/>\n";
    svg += "<g font-family=\"DejaVu Sans Mono, Consolas, monospace\" font-size=\"16\" "
           "xml:space=\"preserve\">\n";
    for (int row = 1; row <= VirtualScreen::rows; ++row) {
        int first = 1;
        while (first <= columns) {
            const Cell& start = screen.cellAt(row, first);
            std::vector<std::uint8_t> bytes;
            int last = first;
            // The first cell always matches itself, so a run holds at least one cell and the outer
            // loop moves on. A row in one colour pair is a single run.
            for (; last <= columns; ++last) {
                const Cell& cell = screen.cellAt(row, last);
                if (cell.foreground != start.foreground || cell.background != start.background)
                    break;
                bytes.push_back(cell.byte);
            }
            drawRun(svg, row, first, start, bytes);
            first = last;
        }
    }
    svg += "</g>\n";
    // The cursor is drawn last so that it lies over the cell, in that cell's foreground colour. In
    // row 1 it starts at 20 - 3 = 17 and is 2 high, just above the cell's lower edge.
    const Cell& under = screen.cellAt(screen.cursorRow(), screen.cursorColumn());
    svg += "<rect x=\"" + number((screen.cursorColumn() - 1) * cellWidth) + "\" y=\"" +
           number(screen.cursorRow() * cellHeight - 3) + "\" width=\"" + number(cellWidth) +
           "\" height=\"2\" fill=\"" + std::string(colourOf(under.foreground)) + "\"/>\n";
    svg += "</svg>\n";
    return svg;
}

}  // namespace vek::test
