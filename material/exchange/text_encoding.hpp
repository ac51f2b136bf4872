#pragma once

#include "material/exchange/exchange_table.hpp"

#include <string>
#include <string_view>
#include <variant>

namespace vek {

// A file's bytes as UTF-8 for the reader, and what they were.
struct DecodedText {
    std::string utf8;
    std::string_view convertedFrom;  // "UTF-16LE", "UTF-16BE", "Windows-1252"; empty for UTF-8
    bool asItIs = false;             // the bytes need no converting: utf8 is left empty
};

// UTF-16 with its byte-order mark is converted; UTF-16 without one and UTF-32
// are refused (line 0), as is a broken UTF-16 character (with its line). A
// file that is not UTF-8 and holds no UTF-8 character is read as Windows-1252,
// unless the learner said UTF-8; a byte Windows-1252 leaves undefined refuses
// it at its line. Every other file is passed on as it is: the reader checks it
// is UTF-8, line by line.
std::variant<DecodedText, ExchangeProblem> decodeImportBytes(std::string_view bytes);
std::variant<DecodedText, ExchangeProblem> decodeImportBytes(std::string_view bytes,
                                                             TextChoices::Encoding encoding);

// The bytes of a file to import decoded and read, the encoding noted in the
// table's guesses.
std::variant<ExchangeTable, ExchangeProblem> readImportText(std::string_view bytes);
std::variant<ExchangeTable, ExchangeProblem> readImportText(std::string_view bytes,
                                                            const TextChoices& choices);

}  // namespace vek
