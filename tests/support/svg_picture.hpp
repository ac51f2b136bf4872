#pragma once

#include "console/virtual_screen.hpp"

#include <string>

namespace vek::test {

// The screen as an SVG picture: a cell 10 by 20 pixels, the eight PC colours,
// each byte drawn as its code page 437 glyph, and the cursor as a bar under
// its cell. The same screen always gives the same bytes.
std::string svgPicture(const VirtualScreen& screen);

}  // namespace vek::test
