#pragma once

#include <string_view>

namespace vek {

// The border and the empty inner row shared by the title screen and the menu.
constexpr std::string_view borderLine =
    "              FfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfF";
constexpr std::string_view frameBlankLine =
    "              Ff                                               fF";

static_assert(borderLine.size() == 65 && frameBlankLine.size() == 65);

}  // namespace vek
