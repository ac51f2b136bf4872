/*
 * Turns a grid of code page 437 cells into UTF-8 lines, first finding the last row with content,
 * then converting and trimming each row up to it.
 */
#include "console/parting_picture.hpp"

#include "console/cp437.hpp"
#include "console/cp437_utf8.hpp"

#include <cstddef>

namespace vek {

std::string partingPicture(const ShownCells& shown, int width)
{
    const auto columns = static_cast<std::size_t>(width);
    std::size_t lastRow = 0;
    for (std::size_t row = 0; row < shown.size(); ++row)
        for (std::size_t column = 0; column < columns; ++column)
            if (shown[row][column].byte != ' ' && shown[row][column].byte != 0) lastRow = row + 1;
    std::string text;
    for (std::size_t row = 0; row < lastRow; ++row) {
        std::string line;
        for (std::size_t column = 0; column < columns; ++column)
            line += utf8Of(cp437ToUnicode(shown[row][column].byte));
        // In a row of blanks find_last_not_of gives npos; adding 1 wraps to 0, so only the newline
        // remains.
        text += line.substr(0, line.find_last_not_of(' ') + 1);
        text += '\n';
    }
    return text;
}

}  // namespace vek
