/*
 * Lists the findings of a folder check on numbered screen rows, page by page. runCheckScreen()
 * checks the folder once, before the first page, and rowsOf() flattens the findings into ready
 * rows. showPages() gets the page count and a callback that draws one page out of those rows, so
 * turning a page does not read the files again.
 */
#include "drill/editor/check_screen.hpp"

#include "console/console.hpp"
#include "drill/editor/editor_rows.hpp"
#include "drill/state/paged_list.hpp"
#include "material/rules/folder_check.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

namespace {

// Row 2, the findings on rows 4 to 22 (a file's name, then its findings
// below it), the prompt on row 24.
constexpr std::string_view title = "CHECK THE UNITS";
constexpr std::string_view cleanRow =
    "   Nothing found: every unit file and title list here reads as a lesson needs.";
constexpr std::string_view lineLead = "      line ";
constexpr std::string_view fileLead = "   ";
constexpr std::string_view nextPagePrompt =
    "                      Press ENTER for the Next Page   ";
constexpr std::string_view lastPagePrompt =
    "               Press ENTER to Return to the Editor Menu   ";

constexpr int firstRow = 4;
constexpr std::size_t rowsPerPage = 19;

std::string findingRow(const Finding& finding)
{
    std::string number = finding.lineNumber == 0 ? "" : std::to_string(finding.lineNumber);
    number = std::string(3 - std::min<std::size_t>(3, number.size()), ' ') + number;
    const std::string lead = finding.lineNumber == 0 ? std::string(lineLead.size() + 3, ' ')
                                                     : std::string(lineLead) + number;
    return cutToWidth(lead + "  " + finding.text, 79);
}

std::vector<std::string> rowsOf(const std::vector<Finding>& findings)
{
    std::vector<std::string> rows;
    const std::string* file = nullptr;
    for (const Finding& finding : findings) {
        // Only the finding before is compared, so a file's findings must stand together or its
        // name is listed again. The pointer stays good because findings is not changed here.
        if (!file || *file != finding.fileName)
            rows.push_back(std::string(fileLead) + finding.fileName);
        file = &finding.fileName;
        rows.push_back(findingRow(finding));
    }
    // With this row the list is never empty, so there is at least one page to show.
    if (rows.empty()) rows.emplace_back(cleanRow);
    return rows;
}

}  // namespace

void runCheckScreen(Console& console)
{
    const std::vector<Finding> findings = checkFolder(console.fileSystem());
    const std::vector<std::string> rows = rowsOf(findings);
    // Rounds up: 19 rows fill one page, and 20 rows give 38 / 19 = 2.
    const std::size_t pageCount = (rows.size() + rowsPerPage - 1) / rowsPerPage;
    showPages(console, {title, nextPagePrompt, lastPagePrompt, /*numberedWhenAlone=*/false},
              pageCount, [&](std::size_t page) {
                  for (std::size_t row = 0; row < rowsPerPage; ++row) {
                      const std::size_t index = page * rowsPerPage + row;
                      // The last page may be short: with 20 rows, page 1 (counted from 0) draws
                      // index 19 and stops at 20.
                      if (index >= rows.size()) break;
                      console.locate(firstRow + static_cast<int>(row), 1);
                      console.printText(rows[index]);
                  }
              });
}

}  // namespace vek
