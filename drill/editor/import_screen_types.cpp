/*
 * Narrows a package to the notes of one type and, if wanted, of one deck. Both questions fill a
 * Numbered and share askNumbered for paging and input; a choice that differs from the reading in
 * hand goes through readAgain, which replaces the table in the list. The type comes first, because
 * the decks offered are those of the reading it leaves. False means that a refusal has been shown
 * and the import is over.
 */
#include "drill/editor/import_screen_types.hpp"

#include "console/console.hpp"
#include "console/terminal_text.hpp"
#include "drill/editor/editor_rows.hpp"
#include "drill/state/escape_check.hpp"
#include "material/counted_text.hpp"
#include "material/exchange/exchange_items.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

namespace {

// Title on row 2, the lead on row 4, the choices from row 6 (14 a page), the
// page's row and the prompt below.
constexpr std::string_view typesLead = "   The package holds notes of ";
constexpr std::string_view typesTail = " types; the items are the notes of one.";
constexpr std::string_view clozeTail = ", cloze deletions: skipped";
constexpr std::string_view typePrompt = "   Enter the Number of the Type, or ENTER for 1  ";
constexpr std::string_view typePagedPrompt =
    "   Enter the Number of the Type, N for the Next Page, or ENTER for 1  ";
constexpr std::string_view typeRefused = "   The type is one of the numbers above.";
constexpr std::string_view typesName = "Types";

constexpr std::string_view decksLead = "   The notes of type ";
constexpr std::string_view decksMiddle = " lie in ";
constexpr std::string_view decksTail = " decks; the items may be those of one.";
constexpr std::string_view deckPrompt =
    "   Enter the Number of the Deck, or ENTER for Every Deck  ";
constexpr std::string_view deckPagedPrompt =
    "   Enter the Number of the Deck, N for the Next Page, or ENTER for Every Deck  ";
constexpr std::string_view deckRefused = "   The deck is one of the numbers above.";
constexpr std::string_view decksName = "Decks";

constexpr std::string_view pageTail = "; N shows the next page.";

// Fourteen choices fill rows 6 to 19; a blank, the page's row and a refusal then take rows 20 to
// 22, just above the prompt.
constexpr std::size_t shownChoices = 14;

// A name from the package, as the screen can hold it: control characters
// shown as such, the length bounded.
std::string shownName(std::string_view name)
{
    return shownInCodePage(terminalSafe(name));
}

// "   3   Basic  (12 notes)", numbered from 1.
std::string choiceRow(std::size_t index, std::string_view name, std::size_t notes,
                      std::string_view tail = {})
{
    std::string row = "   " + std::to_string(index + 1);
    // Names line up after the number, with a blank before them for numbers up to 999.
    row.resize(7, ' ');
    // The tail goes inside the brackets, as in \"(12 notes, cloze deletions: skipped)\".
    return cutToWidth(row + shownName(name) + "  (" + counted(notes, "note") + std::string(tail) +
                          ")",
                      importRowWidth);
}

// What one question needs. The lead and the rows are built for it and owned; the other texts are
// views and must outlive it, as the constants above do.
struct Numbered {
    std::string lead;
    std::vector<std::string> rows;
    std::string_view name;  // of the choices, for the page's row
    std::string_view prompt;
    std::string_view pagedPrompt;
    std::string_view refused;
};

// One of the numbered rows, in pages of 14: its index, or nothing for ENTER
// alone. N turns the page, and a number of any page is taken.
std::optional<std::size_t> askNumbered(Console& console, const ChosenList& list,
                                       const Numbered& choices)
{
    const std::size_t count = choices.rows.size();
    const bool paged = count > shownChoices;
    // Index of the first row on the page; it moves in steps of 14 and survives a refusal, so a
    // wrong number does not turn back the page.
    std::size_t first = 0;
    bool refused = false;
    for (;;) {
        drawTitle(console, planTitle(list.shown));
        console.locate(importFirstRow, 1);
        console.printLine(choices.lead);
        console.printLine();
        // One past the last index shown, which is also the last number counted from 1: with 20
        // rows, the second page has first 14 and last 20 and reads \"15 to 20 of 20\".
        const std::size_t last = std::min(count, first + shownChoices);
        for (std::size_t c = first; c < last; ++c)
            console.printLine(choices.rows[c]);
        if (paged) {
            console.printLine();
            console.printLine("   " + std::string(choices.name) + " " + std::to_string(first + 1) +
                              " to " + std::to_string(last) + " of " + std::to_string(count) +
                              std::string(pageTail));
        }
        if (refused) {
            // The page's row already has a blank above it; without pages the refusal needs its
            // own.
            if (!paged) console.printLine();
            console.printLine(choices.refused);
        }
        console.locate(importPromptRow, 1);
        const std::string typed = console.promptInput(paged ? choices.pagedPrompt : choices.prompt,
                                                      /*withQuestionMark=*/false);
        EscapeCheck(console, typed);
        // What ENTER stands for is left to the caller: the first type for one question, every deck
        // for the other.
        if (typed.empty()) return std::nullopt;
        if (paged && (typed == "N" || typed == "n")) {
            // After the last page comes the first again: 30 rows start at 0, 14, 28 and then 0.
            first = last < count ? last : 0;
            refused = false;
            continue;
        }
        const auto number = placeIndexFrom(typed);
        // Compared with all the rows and not with those on the page, so number 3 can be given
        // while the second page is shown.
        refused = !number || *number >= count;
        if (!refused) return *number;
    }
}

// The package read again for the choice; false, the refusal shown, when it
// can no longer be read.
bool readAgain(Console& console, ChosenList& list, const PackageRequest& request)
{
    auto table = readList(console, list.name, request);
    if (auto* read = std::get_if<ExchangeTable>(&table)) {
        // The old table is replaced only when the new reading is complete. The request was made
        // from names in the old one, and references into it must not be used after this.
        list.table = std::move(*read);
        return true;
    }
    showRefusal(console, list.shown, std::get<ExchangeProblem>(table));
    return false;
}

bool askNoteType(Console& console, ChosenList& list)
{
    // Needs a list that was read from a package; the same holds for askDeck.
    const PackageReading& reading = *list.table.package;
    Numbered choices{std::string(typesLead) + std::to_string(reading.noteTypes.size()) +
                         std::string(typesTail),
                     {},
                     typesName,
                     typePrompt,
                     typePagedPrompt,
                     typeRefused};
    for (std::size_t t = 0; t < reading.noteTypes.size(); ++t) {
        // The cloze flags may be fewer than the types, and a type without one counts as not cloze.
        // The note counts are read without such a test and must match the types.
        const bool cloze = t < reading.noteTypeCloze.size() && reading.noteTypeCloze[t];
        choices.rows.push_back(choiceRow(t, reading.noteTypes[t], reading.noteTypeNotes[t],
                                         cloze ? clozeTail : std::string_view()));
    }
    const auto chosen = askNumbered(console, list, choices);
    // ENTER and number 1 both keep the reading in hand, which has to be that of the first type.
    if (!chosen || *chosen == 0) return true;
    // The deck is left empty, so that the notes of the type are not narrowed to one deck yet.
    return readAgain(console, list, PackageRequest{reading.noteTypes[*chosen], {}});
}

bool askDeck(Console& console, ChosenList& list)
{
    const PackageReading& reading = *list.table.package;
    Numbered choices{std::string(decksLead) + "\"" + shownName(reading.noteType) + "\"" +
                         std::string(decksMiddle) + std::to_string(reading.decks.size()) +
                         std::string(decksTail),
                     {},
                     decksName,
                     deckPrompt,
                     deckPagedPrompt,
                     deckRefused};
    for (std::size_t d = 0; d < reading.decks.size(); ++d)
        choices.rows.push_back(choiceRow(d, reading.decks[d], reading.deckNotes[d]));
    const auto chosen = askNumbered(console, list, choices);
    // ENTER keeps the notes of every deck, which the table already holds.
    if (!chosen) return true;
    // The type is given again with the deck, since each reading starts from the request alone.
    return readAgain(console, list, PackageRequest{reading.noteType, reading.decks[*chosen]});
}

}  // namespace

bool askPackageChoices(Console& console, ChosenList& list)
{
    if (list.table.package->noteTypes.size() > 1 && !askNoteType(console, list)) return false;
    // Fetched only now, because askNoteType may have replaced the table and its package with it.
    const PackageReading& reading = *list.table.package;
    // A deck that is already set, or a single one, leaves nothing to choose.
    if (reading.deck.empty() && reading.decks.size() > 1 && !askDeck(console, list)) return false;
    return true;
}

}  // namespace vek
