#pragma once

#include <string>
#include <vector>

namespace vek {

// Delimited text from another vocabulary tool, as read: one record per item
// line with its fields (UTF-8, references already read), and what the header
// lines said about the columns.
struct ExchangeRecord {
    int line = 0;  // where the record starts, counted from 1
    std::vector<std::string> fields;
};

struct ExchangeTable {
    std::vector<ExchangeRecord> records;
    std::vector<std::string> columnNames;  // from "#columns:", if the file has it
    std::vector<int> reservedColumns;      // "#tags column:3" and the like, counted from 1
    char separator = '\t';
    bool html = false;
};

// Why a file cannot be read, and where.
struct ExchangeProblem {
    int line = 0;            // 0: the file as a whole
    std::string message;     // plain ASCII, so that a screen can show it
    char32_t character = 0;  // the one that cannot be written, if that is the trouble
};

}  // namespace vek
