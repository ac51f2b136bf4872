#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vek {

class Console;

// A list shown a page at a time: its title centred on row 2 with "Page n of m"
// at the right, the page's own rows below, and on row 24 the prompt that turns
// the page, the last page's leading back.
struct PageFrame {
    std::string_view title;
    std::string_view nextPagePrompt;
    std::string_view lastPagePrompt;
    bool numberedWhenAlone = true;  // "Page 1 of 1" above a list of one page
};

// Shows the pages in turn; `drawPage` puts up the rows of one page. A reply
// other than ENTER goes to `onReply` when there is one, and the same page is
// shown again; without it, any reply turns the page. X and M leave.
void showPages(Console& console, const PageFrame& frame, std::size_t pageCount,
               const std::function<void(std::size_t page)>& drawPage,
               const std::function<void(const std::string& reply)>& onReply = nullptr);

}  // namespace vek
