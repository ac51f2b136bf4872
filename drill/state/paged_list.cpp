/*
 * Redraws the whole screen for each prompt and lets the reply decide whether the page index moves.
 * The caller's callbacks supply the rows and may act on a reply, while the frame, the prompt and
 * the turning stay here.
 */
#include "drill/state/paged_list.hpp"

#include "console/console.hpp"
#include "drill/state/escape_check.hpp"

namespace vek {

namespace {

constexpr int screenWidth = 80;
constexpr int titleRow = 2;
constexpr int pageNumberColumn = 67;
constexpr int promptRow = 24;

}  // namespace

void showPages(Console& console, const PageFrame& frame, std::size_t pageCount,
               const std::function<void(std::size_t page)>& drawPage,
               const std::function<void(const std::string& reply)>& onReply)
{
    // The index advances only in the reply branch below; with no pages, nothing is drawn or asked.
    for (std::size_t page = 0; page < pageCount;) {
        console.clearScreen();
        // A 20-character title starts at column (80 - 20) / 2 + 1 = 31.
        console.locate(titleRow, (screenWidth - static_cast<int>(frame.title.size())) / 2 + 1);
        console.printText(frame.title);
        if (pageCount > 1 || frame.numberedWhenAlone) {
            console.locate(titleRow, pageNumberColumn);
            console.printText("Page " + std::to_string(page + 1) + " of " +
                              std::to_string(pageCount));
        }
        drawPage(page);
        console.locate(promptRow, 1);
        const bool lastPage = page + 1 == pageCount;
        const std::string typed =
            console.promptInput(lastPage ? frame.lastPagePrompt : frame.nextPagePrompt,
                                /*withQuestionMark=*/false);
        // Comes before onReply, so the handler never receives a lone X or M.
        EscapeCheck(console, typed);
        if (typed.empty() || !onReply)
            ++page;
        else
            onReply(typed);  // then this page again
    }
}

}  // namespace vek
