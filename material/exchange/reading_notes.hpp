#pragma once

#include "material/exchange/exchange_table.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace vek {

// What the reader decided by itself about a file, one plain ASCII line each,
// for the command line and the import screen to show before the summary: the
// encoding it converted, the separator, the fields it read as HTML and the
// line of column names it guessed, and the lines a quoted field joined into one
// item. Nothing for a file whose headers said it all.
std::vector<std::string> readingNotes(const ExchangeTable& table);

// The records that a quoted field spread over more than one line.
std::size_t joinedRecords(const ExchangeTable& table);

}  // namespace vek
