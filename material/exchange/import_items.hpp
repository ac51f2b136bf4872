#pragma once

#include "material/exchange/column_order.hpp"
#include "material/exchange/exchange_items.hpp"
#include "material/exchange/exchange_table.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vek {

// Items FIRST to LAST of a list, counted from 1 in the list's order.
struct ItemSlice {
    std::size_t first = 1;
    std::size_t last = 1;
};

// "FIRST-LAST", digits only, 1 <= FIRST <= LAST; nothing otherwise.
std::optional<ItemSlice> itemSliceFrom(std::string_view text);

// How many items fit in the units from firstUnit to the last one.
std::size_t itemsThatFit(int firstUnit);

// What the learner chose for an import beyond the file: the column order,
// whether IPA stays as it is (and is then refused as any sign the code page
// lacks), and the slice.
struct ImportChoices {
    // None: the one the file gives. The letters go over the columns no header
    // line reserves.
    std::optional<ColumnOrder> order;
    bool keepIpa = false;
    std::optional<ItemSlice> slice;
};

struct ImportItems {
    std::vector<ExchangeItem> items;  // the slice, when there is one
    std::size_t listItems = 0;        // before the slice
    std::size_t respelled = 0;        // phonetic lines turned from IPA into the guide's letters
    std::size_t skipped = 0;          // notes of a package that cannot be written
    std::optional<ExchangeProblem> firstSkipped;
    std::optional<ItemSlice> slice;
    ColumnRoles roles;                 // which field became what
    std::vector<std::string> reading;  // what the reader guessed, a package's reading
    std::size_t pastColumns = 0;       // items with fields the order does not read
    int firstPastColumns = 0;
    std::size_t onlyPicture = 0;  // notes with a side that is only a picture, left out
};

// The items of a table as the learner chose: IPA in the phonetic column
// respelled, the records folded (a package's notes that cannot be written
// skipped, unless IPA is kept), the slice taken. A slice past the end is
// refused, and so are columns whose roles neither their names nor their values
// tell, with a preview of them.
std::variant<ImportItems, ExchangeProblem> importItems(ExchangeTable table,
                                                       const ImportChoices& choices);

// Why a file gives no items: "the file holds no items: 10 notes skipped as
// cloze deletions, 2 holding characters a unit cannot hold (U+0259)". The
// items are those read, when the reading got that far.
std::string noItemsReason(const ExchangeTable& table, const ImportItems* items = nullptr);

// The lines the summary adds for a package, the IPA respelled, the notes
// skipped and the slice.
std::vector<std::string> importNotes(const ExchangeTable& table, const ImportItems& items);

// The whole report of a reading, for the command line and the import screen
// alike: what the reader guessed, then the notes, then which field became
// what. It needs no table, which the items may have taken up.
std::vector<std::string> importReport(const ImportItems& items);

}  // namespace vek
