#pragma once

#include "material/exchange/exchange_table.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

enum class ColumnRole { French, Phonetic, English, Note, Skipped };

// What each column of the file holds, first column first; columns past the
// end are skipped. Written as one letter a column: f French, p phonetic,
// e English, n a note, - skipped ("fpe", "fe", "--fpe").
using ColumnOrder = std::vector<ColumnRole>;

// Nothing when the text is no order: unknown letters, a role twice, or
// neither French nor English.
std::optional<ColumnOrder> columnOrderFrom(std::string_view text);
std::string columnOrderText(const ColumnOrder& order);

// The order a file gives by itself: its column names when they name French
// or English, else the usual layout of its widest line (two fields French,
// English; three French, phonetic, English; a fourth a note), the reserved
// columns (tags and the like) skipped either way.
ColumnOrder defaultColumnOrder(const ExchangeTable& table);

}  // namespace vek
