#pragma once

#include <string>
#include <string_view>

namespace vek {

// Code page 437 text (unit lines, findings) as UTF-8 for a terminal or a
// script; control bytes as their glyphs, so that none reaches the terminal.
std::string utf8FromCp437(std::string_view text);

}  // namespace vek
