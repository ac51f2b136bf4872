#include "drill/editor/progress_screen.hpp"

#include "console/clock.hpp"
#include "console/console.hpp"
#include "drill/state/drill_state.hpp"
#include "drill/state/escape_check.hpp"
#include "drill/state/paged_list.hpp"
#include "drill/state/review_request.hpp"
#include "material/counted_text.hpp"
#include "material/file_names.hpp"
#include "material/progress/local_time.hpp"
#include "material/progress/progress_folder.hpp"
#include "material/progress/progress_table.hpp"
#include "material/progress/review_choice.hpp"
#include "material/progress/schedule.hpp"
#include "material/progress/schedule_words.hpp"
#include "material/progress/score_chart.hpp"

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

namespace {

// The list of units: title on row 2, the units due today on row 3, column
// headings on row 4, a row for each direction of a unit from row 6 to row 21,
// a note on row 22, the prompt on row 24.
constexpr std::string_view listTitle = "PROGRESS";
constexpr std::string_view nextPagePrompt =
    "  Unit Number for its Chart, R for a Review, or ENTER for the Next Page  ";
constexpr std::string_view lastPagePrompt =
    "  Unit Number for its Chart, R for a Review, or ENTER for the Editor Menu  ";
constexpr std::string_view nothingYet =
    "   No unit files here and no passes in the log yet: a complete pass adds one.";
constexpr std::string_view nothingToReview =
    "   Nothing to review: no word of a unit here was missed in the last 30 days.";
constexpr std::string_view noReviewWithoutLog =
    "   No review: the words missed are in the log of passes, which cannot be read.";
constexpr std::string_view wordsPointer = "   H for what new, due and box mean";

// The page of the words: its title on row 2, its lines from row 5.
constexpr std::string_view wordsPagePrompt =
    "                       Press ENTER to Return to the List  ";

// The page of one unit: its name on row 2, its figures on rows 3 and 4, the
// chart from row 5 to row 16 (a chart for each direction, side by side, when
// both were drilled, named on row 17), the words missed most often from row 18
// to row 22.
constexpr std::string_view unitLabel = "Unit ";
constexpr std::string_view noMisses = "Nothing missed in any pass of this unit.";
constexpr std::string_view moreMissedStart = "and ";
constexpr std::string_view moreMissedEnd = " more, all listed by vek progress";
constexpr std::string_view unitPagePrompt =
    "                       Press ENTER to Return to the List  ";

constexpr int dueRow = 3;
constexpr int dueColumn = 4;
constexpr std::size_t dueWidth = 76;  // to column 79: nothing wraps
constexpr int headingRow = 4;
constexpr int firstUnitRow = 6;
constexpr std::size_t rowsPerPage = 16;
constexpr int noteRow = 22;
constexpr int pointerRow = 23;
constexpr int firstWordsRow = 5;
constexpr int promptRow = 24;
constexpr int unitColumn = 3;
constexpr int firstFiguresRow = 3;
constexpr int firstChartRow = 5;
constexpr int chartNameRow = 17;
constexpr std::size_t halfChartBars = 10;
constexpr int secondChartColumn = 41;
constexpr int missedHeadingRow = 18;
constexpr std::size_t missedRows = 4;
constexpr int moreMissedColumn = unitColumn + 7;  // under the French of the rows above

std::string badLinesNote(std::size_t badLines)
{
    return "   " + counted(badLines, "line") + " of the log could not be read and " +
           std::string(wasOrWere(badLines)) + " left out.";
}

std::string sentence(std::string_view note)
{
    std::string text(note);
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 32);
    return text + '.';
}

// The rows of every unit, a page's worth at a time; the two rows of one unit
// stay on one page.
std::vector<std::vector<std::string>> listPages(const FolderProgress& progress, UnitTitles& titles,
                                                std::string_view now, const UnitSchedule& schedule)
{
    std::vector<std::vector<std::string>> pages(1);
    for (const UnitProgress& unit : progress.units) {
        const auto rows = progressRows(unit, titles.of(unit.unitText), now, schedule);
        if (pages.back().size() + rows.size() > rowsPerPage) pages.emplace_back();
        pages.back().insert(pages.back().end(), rows.begin(), rows.end());
    }
    return pages;
}

// R at the list: the round, if anything was missed; it is run from the top, as
// a lesson is. Else the note that says why there is none.
std::string_view offerReview(Console& console, const FolderProgress& progress, CalendarDate today)
{
    if (progress.logUnreadable) return noReviewWithoutLog;
    auto items = reviewItems(console.fileSystem(), reviewCandidates(progress.passes, today));
    if (!items.empty()) throw StartReviewRound{std::move(items)};
    return nothingToReview;
}

void showWordsPage(Console& console)
{
    console.clearScreen();
    console.locate(2, (80 - static_cast<int>(scheduleWordsTitle.size())) / 2 + 1);
    console.printText(scheduleWordsTitle);
    for (std::size_t line = 0; line < scheduleWords.size(); ++line) {
        console.locate(firstWordsRow + static_cast<int>(line), 3);
        console.printText(scheduleWords[line]);
    }
    console.locate(promptRow, 1);
    const std::string typed = console.promptInput(wordsPagePrompt, /*withQuestionMark=*/false);
    EscapeCheck(console, typed);
}

void drawListPage(Console& console, const FolderProgress& progress, const UnitSchedule& schedule,
                  const std::vector<std::string>& rows, std::string_view reviewNote)
{
    console.locate(dueRow, dueColumn);
    console.printText(dueTodayLine(schedule, dueWidth));
    console.locate(headingRow, 1);
    console.printLine(progressHeading());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        console.locate(firstUnitRow + static_cast<int>(row), 1);
        console.printText(rows[row]);
    }
    console.locate(pointerRow, 1);
    console.printText(wordsPointer);
    console.locate(noteRow, 1);
    if (!reviewNote.empty())
        console.printText(reviewNote);
    else if (progress.logUnreadable)
        console.printText("   " + sentence(logUnreadableNote));
    else if (progress.units.empty())
        console.printText(nothingYet);
    else if (progress.badLines > 0)
        console.printText(badLinesNote(progress.badLines));
}

void drawChart(Console& console, const std::vector<std::string>& chart, int column)
{
    for (std::size_t row = 0; row < chart.size(); ++row) {
        console.locate(firstChartRow + static_cast<int>(row), column);
        console.printText(chart[row]);
    }
}

void drawCharts(Console& console, const UnitProgress& unit)
{
    const auto drilled = unit.directionsDrilled();
    if (drilled.size() < 2) {
        drawChart(
            console,
            scoreChart(drilled.empty() ? std::vector<int>{} : unit.in(drilled.front()).scores()),
            unitColumn);
        return;
    }
    // Both directions, apart: the last ten passes of each.
    const int columns[] = {unitColumn, secondChartColumn};
    for (std::size_t i = 0; i < drilled.size(); ++i) {
        drawChart(console, scoreChart(unit.in(drilled[i]).scores(), halfChartBars), columns[i]);
        console.locate(chartNameRow, columns[i] + static_cast<int>(chartFirstBarColumn));
        console.printText(directionName(drilled[i]));
    }
}

void drawMissed(Console& console, const UnitProgress& unit)
{
    const auto& missed = unit.missed;
    console.locate(missedHeadingRow, unitColumn);
    if (missed.empty()) {
        if (unit.passes() > 0) console.printText(noMisses);
        return;
    }
    console.printText(missedHeading());
    // When they do not all fit, the last row says how many more there are.
    const std::size_t shown = missed.size() <= missedRows ? missed.size() : missedRows - 1;
    for (std::size_t i = 0; i < shown; ++i) {
        console.locate(missedHeadingRow + 1 + static_cast<int>(i), unitColumn);
        console.printText(missedRow(missed[i]));
    }
    if (shown < missed.size()) {
        console.locate(missedHeadingRow + static_cast<int>(missedRows), moreMissedColumn);
        console.printText(std::string(moreMissedStart) + std::to_string(missed.size() - shown) +
                          std::string(moreMissedEnd));
    }
}

void showUnitPage(Console& console, const FolderProgress& progress, UnitTitles& titles,
                  std::string_view now, const std::string& unitText)
{
    const UnitProgress unit = unitNamed(progress, unitText);

    console.clearScreen();
    console.locate(2, unitColumn);
    console.printText(std::string(unitLabel) + unit.unitText + "   " + titles.of(unit.unitText));
    const auto figures =
        isKnownUnit(unit) ? unitFigures(unit, now) : std::vector{sentence(unknownUnitNote(unit))};
    for (std::size_t row = 0; row < figures.size(); ++row) {
        console.locate(firstFiguresRow + static_cast<int>(row), unitColumn);
        console.printText(figures[row]);
    }
    drawCharts(console, unit);
    drawMissed(console, unit);
    console.locate(promptRow, 1);
    const std::string typed = console.promptInput(unitPagePrompt, /*withQuestionMark=*/false);
    EscapeCheck(console, typed);
}

}  // namespace

void runProgressScreen(Console& console, DrillState& state)
{
    // A failure here (the folder cannot be listed) leads back to the menu.
    state.fileContext = FileContext::None;
    const std::time_t moment = console.clock().now();
    const CalendarDate today = localDateOf(moment);
    // A long log holds many missed words: the list keeps those a review looks at.
    const FolderProgress progress =
        readFolderProgress(console.fileSystem(), today, missedItemsForReview(today));
    const std::string now = localTimeText(moment);
    const UnitSchedule schedule = scheduleOf(progress.units, today, progress.logUnreadable);
    UnitTitles titles(console.fileSystem());
    const auto pages = listPages(progress, titles, now, schedule);
    std::string_view reviewNote;
    showPages(
        console, {listTitle, nextPagePrompt, lastPagePrompt}, pages.size(),
        [&](std::size_t page) {
            // The answer to R stands until the next reply.
            drawListPage(console, progress, schedule, pages[page], reviewNote);
            reviewNote = {};
        },
        [&](const std::string& typed) {
            if (typed == "R" || typed == "r") {
                reviewNote = offerReview(console, progress, schedule.today);
            } else if (typed == "H" || typed == "h") {
                showWordsPage(console);
            } else if (isUnitNumberText(typed)) {  // else out of range: this page again
                showUnitPage(console, progress, titles, now, typed);
            }
        });
}

}  // namespace vek
