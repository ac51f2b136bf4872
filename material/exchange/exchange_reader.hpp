#pragma once

#include "material/exchange/exchange_table.hpp"

#include <string_view>
#include <variant>

namespace vek {

// Reads the bytes of a whole file: a byte-order mark, CR LF or LF, blank
// lines and '#' lines (headers at the top, comments anywhere), fields split by
// the separator with double quotes around a field that holds one. The first
// line that is not UTF-8 or too long stops the reading.
// What the learner said (a separator, one between items) wins over the file's
// headers and the guesses.
std::variant<ExchangeTable, ExchangeProblem> readExchangeText(std::string_view bytes);
std::variant<ExchangeTable, ExchangeProblem> readExchangeText(std::string_view bytes,
                                                              const TextChoices& choices);

// The longest line a file may hold, the line end not counted; a unit line can
// be no longer either.
inline constexpr std::size_t maxExchangeLineLength = 64 * 1024;

// The most items a list may hold: five large shared decks, and far more than
// the units hold. A file of tiny lines would otherwise take up memory in the
// hundreds of megabytes before it is refused as too long.
inline constexpr std::size_t maxExchangeRecords = 100'000;

}  // namespace vek
