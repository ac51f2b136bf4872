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

// Without column names, the file's own order is the layout of each line by
// its own count of fields, so that a two-field line of a file whose widest
// line has three is still French and English. True when the order is that
// one; an order the learner gives otherwise applies to every line.
bool readsByLineCount(const ExchangeTable& table, const ColumnOrder& order);
ColumnOrder lineColumnOrder(const ExchangeTable& table, std::size_t fieldCount);

// Names of columns, in English or French, any case ("Fran\xC3\xA7ais",
// "Front", "Prononciation", "Tags"); fields that all are such names and name
// French or English, none twice, make a line of column names.
bool isColumnName(std::string_view text);
bool namesColumns(const std::vector<std::string>& fields);

}  // namespace vek
