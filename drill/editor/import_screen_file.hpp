#pragma once

#include "drill/editor/import_screen_parts.hpp"

#include <optional>

namespace vek {

class Console;

// The first screen: what an import takes, then the file until one reads;
// nothing for ENTER alone.
std::optional<ChosenList> askList(Console& console);

// The first unit the items fill, asked until it is one.
int askFirstUnit(Console& console);

}  // namespace vek
