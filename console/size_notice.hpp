#pragma once

#include <string>
#include <vector>

namespace vek {

// What a terminal too small for the screen shows instead: how large it must be
// and how to leave, word-wrapped over the rows and columns there are. Whatever
// still does not fit is cut off at the bottom.
std::vector<std::string> sizeNoticeRows(int rows, int columns);

}  // namespace vek
