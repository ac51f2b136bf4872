#pragma once

namespace vek {

class Console;

void showTitleScreen(Console& console);

}  // namespace vek
