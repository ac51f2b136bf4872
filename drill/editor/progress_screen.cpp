#include "drill/editor/progress_screen.hpp"

#include "console/console.hpp"
#include "drill/state/drill_state.hpp"
#include "drill/state/escape_check.hpp"
#include "material/progress/local_time.hpp"
#include "material/progress/progress_folder.hpp"
#include "material/progress/progress_table.hpp"
#include "material/progress/score_chart.hpp"

#include <ctime>
#include <string>
#include <string_view>

namespace vek {

namespace {

// The list of units: title on row 2, column headings on row 4, a unit a row
// from row 6 to row 21, a note on row 22, the prompt on row 24.
constexpr std::string_view listTitle = "PROGRESS";
constexpr std::string_view nextPagePrompt =
    "  Enter a Unit Number for its Chart, or Press ENTER for the Next Page  ";
constexpr std::string_view lastPagePrompt =
    "  Enter a Unit Number for its Chart, or Press ENTER for the Editor Menu  ";
constexpr std::string_view nothingYet =
    "   No unit files here and no passes in the log yet: a complete pass adds one.";
constexpr std::string_view unreadableLog = "   The log of passes cannot be read.";

// The page of one unit: its name and figures on rows 2 and 3, the chart from
// row 5 to row 16, the words missed most often from row 18 to row 22.
constexpr std::string_view unitLabel = "Unit ";
constexpr std::string_view noMisses = "Nothing missed in any pass of this unit.";
constexpr std::string_view unitPagePrompt =
    "                       Press ENTER to Return to the List  ";

constexpr int titleColumn = 37;
constexpr int pageNumberColumn = 67;
constexpr int headingRow = 4;
constexpr int firstUnitRow = 6;
constexpr std::size_t rowsPerPage = 16;
constexpr int noteRow = 22;
constexpr int promptRow = 24;
constexpr int unitColumn = 3;
constexpr int firstChartRow = 5;
constexpr int missedHeadingRow = 18;
constexpr std::size_t missedShown = 4;

std::string badLinesNote(std::size_t badLines)
{
    return "   " + std::to_string(badLines) + (badLines == 1 ? " line" : " lines") +
           " of the log could not be read and " + (badLines == 1 ? "was" : "were") + " left out.";
}

void drawListPage(Console& console, const FolderProgress& progress, UnitTitles& titles,
                  std::string_view now, std::size_t page, std::size_t pageCount)
{
    console.clearScreen();
    console.locate(2, titleColumn);
    console.printText(listTitle);
    console.locate(2, pageNumberColumn);
    console.printLine("Page " + std::to_string(page + 1) + " of " + std::to_string(pageCount));
    console.locate(headingRow, 1);
    console.printLine(progressHeading());
    for (std::size_t row = 0; row < rowsPerPage; ++row) {
        const std::size_t index = page * rowsPerPage + row;
        if (index >= progress.units.size()) break;
        const UnitProgress& unit = progress.units[index];
        console.locate(firstUnitRow + static_cast<int>(row), 1);
        console.printText(progressRow(unit, titles.of(unit.unitText), now));
    }
    console.locate(noteRow, 1);
    if (progress.logUnreadable)
        console.printText(unreadableLog);
    else if (progress.units.empty())
        console.printText(nothingYet);
    else if (progress.badLines > 0)
        console.printText(badLinesNote(progress.badLines));
}

void showUnitPage(Console& console, const FolderProgress& progress, UnitTitles& titles,
                  std::string_view now, const std::string& unitText)
{
    const UnitProgress unit = unitNamed(progress, unitText);

    console.clearScreen();
    console.locate(2, unitColumn);
    console.printText(std::string(unitLabel) + unit.unitText + "   " + titles.of(unit.unitText));
    console.locate(3, unitColumn);
    console.printText(unitFigures(unit, now));
    const auto chart = scoreChart(unit.scores);
    for (std::size_t row = 0; row < chart.size(); ++row) {
        console.locate(firstChartRow + static_cast<int>(row), unitColumn);
        console.printText(chart[row]);
    }
    const auto missed = mostMissed(progress.passes, unit.unitFile);
    console.locate(missedHeadingRow, unitColumn);
    if (missed.empty() && !unit.scores.empty()) console.printText(noMisses);
    if (!missed.empty()) console.printText(missedHeading());
    for (std::size_t i = 0; i < missed.size() && i < missedShown; ++i) {
        console.locate(missedHeadingRow + 1 + static_cast<int>(i), unitColumn);
        console.printText(missedRow(missed[i]));
    }
    console.locate(promptRow, 1);
    const std::string typed = console.promptInput(unitPagePrompt, /*withQuestionMark=*/false);
    EscapeCheck(console, typed);
}

}  // namespace

void runProgressScreen(Console& console, DrillState& state)
{
    // A failure here (the folder cannot be listed) leads back to the menu.
    state.fileContext = FileContext::None;
    const FolderProgress progress = readFolderProgress(console.fileSystem());
    const std::string now = localTimeText(std::time(nullptr));
    UnitTitles titles(console.fileSystem());
    const std::size_t pageCount =
        std::max<std::size_t>(1, (progress.units.size() + rowsPerPage - 1) / rowsPerPage);
    for (std::size_t page = 0; page < pageCount;) {
        drawListPage(console, progress, titles, now, page, pageCount);
        console.locate(promptRow, 1);
        const bool lastPage = page + 1 == pageCount;
        const std::string typed = console.promptInput(lastPage ? lastPagePrompt : nextPagePrompt,
                                                      /*withQuestionMark=*/false);
        EscapeCheck(console, typed);
        if (typed.empty())
            ++page;
        else
            showUnitPage(console, progress, titles, now, typed);  // then this page again
    }
}

}  // namespace vek
