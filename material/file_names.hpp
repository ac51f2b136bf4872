#pragma once

#include <string>
#include <string_view>

namespace vek {

// Names are built from the text as typed, not from its value: unit text 3
// names FR3.DAT, 03 another file, FR03.DAT.
std::string unitFileName(std::string_view unitText);
std::string titleListFileName(std::string_view setText);

}  // namespace vek
