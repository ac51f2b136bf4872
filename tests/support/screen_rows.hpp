#pragma once

#include "console/virtual_screen.hpp"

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

}  // namespace vek::test
