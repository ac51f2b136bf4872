#pragma once

namespace vek {

class Console;

void showLoadingScreen(Console& console);

}  // namespace vek
