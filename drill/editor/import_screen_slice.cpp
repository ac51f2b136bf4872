/*
 * Asks which items to take from a list that is too long for the units from the first one on. Each
 * pass draws the whole screen again, with the refusal if the last answer was no usable slice, and
 * the loop ends with a valid slice or with ENTER for the first items that fit.
 */
#include "drill/editor/import_screen_slice.hpp"

#include "console/console.hpp"
#include "drill/editor/editor_rows.hpp"
#include "drill/state/escape_check.hpp"
#include "material/exchange/import_plan.hpp"

#include <string>
#include <string_view>

namespace vek {

namespace {

// Title on row 2, rows 4 and 5, the prompt below.
constexpr std::string_view sliceLead = "   The list holds ";
constexpr std::string_view sliceRow =
    "   Take a slice: the items FIRST-LAST, counted in the list's order.";
constexpr std::string_view slicePromptLead = "   Enter the Items to Take, or ENTER for 1-";
constexpr std::string_view sliceRefused =
    "   That is no slice: FIRST-LAST within the list, no more items than fit.";

}  // namespace

ItemSlice askSlice(Console& console, const ChosenList& list, std::size_t count, int firstUnit)
{
    // The bound for the whole screen: it is told in the lead, offered for ENTER and tested against
    // each typed slice.
    const std::size_t fit = itemsThatFit(firstUnit);
    bool refused = false;
    for (;;) {
        drawTitle(console, planTitle(list.shown));
        console.locate(importFirstRow, 1);
        console.printLine(std::string(sliceLead) + std::to_string(count) + " items; from unit " +
                          std::to_string(firstUnit) + " to unit " + std::to_string(lastUnitNumber) +
                          ", " + std::to_string(fit) + " fit.");
        console.printLine(sliceRow);
        if (refused) {
            console.printLine();
            console.printLine(sliceRefused);
        }
        console.locate(importPromptRow, 1);
        const std::string typed = console.promptInput(
            std::string(slicePromptLead) + std::to_string(fit) + "  ", /*withQuestionMark=*/false);
        EscapeCheck(console, typed);
        // Not tested against the count, so this relies on the list holding more items than fit,
        // the case in which the question is asked.
        if (typed.empty()) return ItemSlice{1, fit};
        const auto slice = itemSliceFrom(typed);
        // The missing slice is tested first, as the other tests read it. Both ends belong to the
        // slice, hence the 1: if 40 fit, 41-80 is taken and 41-81, with 41 items, is refused.
        refused = !slice || slice->last > count || slice->last - slice->first + 1 > fit;
        if (!refused) return *slice;
    }
}

}  // namespace vek
