#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vek {

// Delimited text from another vocabulary tool, as read: one record per item
// line with its fields (UTF-8, references already read), and what the header
// lines said about the columns.
struct ExchangeRecord {
    int line = 0;      // where the record starts, counted from 1
    int lastLine = 0;  // where it ends: later than line when a quoted field holds line ends
    std::vector<std::string> fields;
};

// What the reader chose by itself where the file has no header line to say
// it, so that the summary can tell the learner.
struct ExchangeGuesses {
    bool separator = false;          // no "#separator:": chosen from the first lines
    int htmlFields = 0;              // no "#html:": fields read as HTML for their tags or entities
    int firstHtmlLine = 0;           // the line of the first of them
    int columnNamesLine = 0;         // no "#columns:": a first line of column names, not an item
    std::string_view convertedFrom;  // "UTF-16LE" or "UTF-16BE" when the file was not UTF-8
};

struct ExchangeTable {
    std::vector<ExchangeRecord> records;
    std::vector<std::string>
        columnNames;                   // from "#columns:" or the first line, if the file has them
    std::vector<int> reservedColumns;  // "#tags column:3" and the like, counted from 1
    char separator = '\t';
    bool html = false;  // "#html:true"
    ExchangeGuesses guessed;
};

// Why a file cannot be read, and where.
struct ExchangeProblem {
    int line = 0;            // 0: the file as a whole
    std::string message;     // plain ASCII, so that a screen can show it
    char32_t character = 0;  // the one that cannot be written, if that is the trouble
};

}  // namespace vek
