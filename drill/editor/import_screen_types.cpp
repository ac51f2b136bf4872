#include "drill/editor/import_screen_types.hpp"

#include "console/console.hpp"
#include "drill/editor/editor_rows.hpp"
#include "drill/state/escape_check.hpp"
#include "material/counted_text.hpp"
#include "material/exchange/exchange_items.hpp"
#include "material/exchange/import_source.hpp"

#include <algorithm>
#include <string>
#include <string_view>

namespace vek {

namespace {

// Title on row 2, the types from row 6, the prompt below.
constexpr std::string_view typesLead = "   The package holds notes of ";
constexpr std::string_view typesTail = " types; the items are the notes of one.";
constexpr std::string_view typePrompt = "   Enter the Number of the Type, or ENTER for 1  ";
constexpr std::string_view typeRefused = "   The type is one of the numbers above.";

constexpr std::size_t shownTypes = 14;

}  // namespace

bool askNoteType(Console& console, ChosenList& list)
{
    const PackageReading reading = *list.table.package;
    const std::size_t shown = std::min<std::size_t>(reading.noteTypes.size(), shownTypes);
    bool refused = false;
    for (;;) {
        drawTitle(console, planTitle(list.shown));
        console.locate(importFirstRow, 1);
        console.printLine(std::string(typesLead) + std::to_string(reading.noteTypes.size()) +
                          std::string(typesTail));
        console.printLine();
        for (std::size_t t = 0; t < shown; ++t) {
            std::string row = "   " + std::to_string(t + 1);
            row.resize(7, ' ');
            const std::size_t notes = reading.noteTypeNotes[t];
            console.printLine(cutToWidth(row + shownInCodePage(reading.noteTypes[t]) + "  (" +
                                             counted(notes, "note") + ")",
                                         importRowWidth));
        }
        if (refused) {
            console.printLine();
            console.printLine(typeRefused);
        }
        console.locate(importPromptRow, 1);
        const std::string typed = console.promptInput(typePrompt, /*withQuestionMark=*/false);
        EscapeCheck(console, typed);
        if (typed.empty()) return true;
        const auto number = placeIndexFrom(typed);
        refused = !number || *number >= shown;
        if (refused) continue;
        if (*number == 0) return true;
        auto table = readList(console, list.name, PackageRequest{reading.noteTypes[*number], {}});
        if (auto* read = std::get_if<ExchangeTable>(&table)) {
            list.table = std::move(*read);
            return true;
        }
        showRefusal(console, list.shown, std::get<ExchangeProblem>(table));
        return false;
    }
}

}  // namespace vek
