#include "console/size_notice.hpp"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace vek {

std::vector<std::string> sizeNoticeRows(int rows, int columns)
{
    const std::string text = "VEK needs a terminal of 80 x 25; this one is " +
                             std::to_string(columns) + " x " + std::to_string(rows) +
                             ". Make it larger, or press Ctrl-C to leave.";
    std::vector<std::string> shown;
    if (rows <= 0 || columns <= 0) return shown;
    const auto width = static_cast<std::size_t>(columns);
    std::string_view left = text;
    while (!left.empty() && std::ssize(shown) < rows) {
        std::size_t length = std::min(width, left.size());
        // Break at the last blank that fits; a word longer than the row is cut.
        if (length < left.size() && left[length] != ' ') {
            const auto blank = left.substr(0, length).find_last_of(' ');
            if (blank != std::string_view::npos && blank > 0) length = blank;
        }
        shown.emplace_back(left.substr(0, length));
        left.remove_prefix(length);
        while (!left.empty() && left.front() == ' ')
            left.remove_prefix(1);
    }
    return shown;
}

}  // namespace vek
