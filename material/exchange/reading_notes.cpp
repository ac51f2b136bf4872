#include "material/exchange/reading_notes.hpp"

#include "material/exchange/column_order.hpp"

#include <algorithm>

namespace vek {

namespace {

// Each joined item is named up to this many; the rest are counted.
constexpr std::size_t joinedNamed = 3;

std::string separatorsName(char separator)
{
    switch (separator) {
    case '\t':
        return "tabs";
    case ',':
        return "commas";
    case ';':
        return "semicolons";
    default:
        return std::string("'") + separator + "'";
    }
}

}  // namespace

std::size_t joinedRecords(const ExchangeTable& table)
{
    return static_cast<std::size_t>(
        std::count_if(table.records.begin(), table.records.end(),
                      [](const ExchangeRecord& record) { return record.lastLine > record.line; }));
}

std::vector<std::string> readingNotes(const ExchangeTable& table)
{
    std::vector<std::string> notes;
    const ExchangeGuesses& guessed = table.guessed;
    if (!guessed.convertedFrom.empty())
        notes.push_back("read as " + std::string(guessed.convertedFrom) +
                        " text, as its byte order mark says");
    if (guessed.separator)
        notes.push_back("fields taken as separated by " + separatorsName(table.separator) +
                        " (no #separator: line)");
    if (guessed.htmlFields > 0)
        notes.push_back(std::to_string(guessed.htmlFields) +
                        (guessed.htmlFields == 1 ? " field" : " fields") +
                        " read as HTML for their tags or entities, from line " +
                        std::to_string(guessed.firstHtmlLine) + " (no #html: line)");
    if (guessed.columnNamesLine > 0)
        notes.push_back("line " + std::to_string(guessed.columnNamesLine) + " names the columns (" +
                        columnOrderText(defaultColumnOrder(table)) + ") and is no item");
    std::size_t joined = 0;
    for (const ExchangeRecord& record : table.records) {
        if (record.lastLine == record.line) continue;
        if (++joined <= joinedNamed)
            notes.push_back("lines " + std::to_string(record.line) + " to " +
                            std::to_string(record.lastLine) +
                            " are one item: a quoted field holds their line ends");
    }
    if (joined > joinedNamed)
        notes.push_back(std::to_string(joined - joinedNamed) +
                        " more items are each made of several lines");
    return notes;
}

}  // namespace vek
