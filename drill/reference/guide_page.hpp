#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vek {

class Console;

// One row of a guide page: a letter of the margin word (blank for none), the
// text from its column, and a note further right on some rows of the key.
struct GuideRow {
    char margin;
    int column;
    std::string_view text;
    int noteColumn = 0;
    std::string_view note = {};
};

// The rows from row 1, then the prompt on the row after the last of them.
struct GuidePage {
    int marginColumn;  // 0 when the page has no margin word
    std::span<const GuideRow> rows;
    std::string_view prompt;
};

// Clears the screen, writes the page, reads its prompt and applies the X/M
// check; returns the reply.
std::string showGuidePage(Console& console, const GuidePage& page);

const GuidePage& phoneticKeyPage();
const GuidePage& silentLettersPage();
const GuidePage& soundedVowelsPage();
const GuidePage& vowelGroupsPage();
const GuidePage& consonantsPage();

}  // namespace vek
