#pragma once

#include "console/virtual_screen.hpp"

#include <algorithm>
#include <string>
#include <string_view>

namespace vek::test {

// A row without its trailing blanks, as the expected rows of the tests are written.
inline std::string trimmed(std::string_view row)
{
    return std::string(row.substr(0, row.find_last_not_of(' ') + 1));
}

inline std::string trimmedRow(const VirtualScreen& screen, int row)
{
    return trimmed(screen.rowText(row));
}

// Cells without the blanks on either side, as a centred or padded text is read.
inline std::string stripped(std::string_view cells)
{
    const std::string text = trimmed(cells);
    return text.substr(std::min(text.size(), text.find_first_not_of(' ')));
}

}  // namespace vek::test
