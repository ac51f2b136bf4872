#pragma once

namespace vek {

class Console;

// Menu item 3: words written alike in English and French, page by page.
void showCommonWords(Console& console);

}  // namespace vek
