#pragma once

#include "material/exchange/column_order.hpp"
#include "material/exchange/exchange_table.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vek {

// One item of an import in the code page of the unit files, with the line of
// the file it came from.
struct ExchangeItem {
    int line = 0;
    std::string english;
    std::string french;
    std::string phonetic;
};

// The items of the records in the given order: a note goes after the English
// line in parentheses, every character is folded into the code page as the
// keyboard folds it, and records with nothing in them are left out. The first
// character that has no form there refuses the whole file.
//
// In the file's own order (none given, or the one defaultColumnOrder gives
// for a file without column names) each line is read by its own count of
// fields, and a line of one field, or of two with the French one empty, is
// refused at its line.
std::variant<std::vector<ExchangeItem>, ExchangeProblem> exchangeItems(const ExchangeTable& table,
                                                                       const ColumnOrder& order);
std::variant<std::vector<ExchangeItem>, ExchangeProblem> exchangeItems(const ExchangeTable& table);

// The same, and when skipping, a record that cannot be written is left out
// and counted, with the first reason kept, instead of refusing the list: a
// shared deck is the typing of many hands.
struct ItemReading {
    std::vector<ExchangeItem> items;
    std::size_t skipped = 0;
    std::optional<ExchangeProblem> firstSkipped;
    std::size_t pastColumns = 0;  // items with fields beyond the order, left out of them
    int firstPastColumns = 0;
    std::size_t onlyPicture = 0;  // a package's notes with a side that is only a picture, left out
};
std::variant<ItemReading, ExchangeProblem> readItems(const ExchangeTable& table,
                                                     const ColumnOrder& order, bool skipping);
// The same from a table given up: each record's fields go once its item is
// made, so that a long list is not held twice.
std::variant<ItemReading, ExchangeProblem> readItems(ExchangeTable&& table,
                                                     const ColumnOrder& order, bool skipping);

// A field in the code page for showing, whatever it holds: '?' for what
// cannot be folded.
std::string shownInCodePage(std::string_view utf8);

}  // namespace vek
