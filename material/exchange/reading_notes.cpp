/*
 * Words what an ExchangeTable records about its own reading, without changing the table.
 * readingNotes goes through the guesses in a fixed order, adding a line only for those that are
 * set, then names the records that run over several lines.
 */
#include "material/exchange/reading_notes.hpp"

#include "material/counted_text.hpp"
#include "material/exchange/column_order.hpp"

#include <algorithm>

namespace vek {

namespace {

// Each joined item is named up to this many; the rest are counted.
constexpr std::size_t joinedNamed = 3;

// Tabs, commas and semicolons get a word, as a tab could not be seen between quotes; another
// separator is shown as it is, quoted.
std::string separatorsName(std::string_view separator)
{
    if (separator == "\t") return "tabs";
    if (separator == ",") return "commas";
    if (separator == ";") return "semicolons";
    return "\"" + std::string(separator) + "\"";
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
    // Windows-1252 has no byte order mark, so it needs a wording apart from the encodings that a
    // mark announces.
    if (guessed.convertedFrom == "Windows-1252")
        notes.push_back("read as Windows-1252 text, as a spreadsheet saves it: it is not UTF-8");
    else if (!guessed.convertedFrom.empty())
        notes.push_back("read as " + std::string(guessed.convertedFrom) +
                        " text, as its byte order mark says");
    if (guessed.markdown)
        notes.push_back("read as a Markdown table: cells between bars, the rule row passed over");
    if (guessed.itemSeparator)
        notes.push_back("items taken as ended by " + separatorsName(table.itemSeparator) +
                        ", fields by tabs (cards one after the other on a line)");
    if (guessed.separator)
        notes.push_back("fields taken as separated by " + separatorsName(table.separator) +
                        " (no #separator: line)");
    if (guessed.htmlFields > 0)
        notes.push_back(counted(guessed.htmlFields, "field") +
                        " read as HTML for their tags or entities, from line " +
                        std::to_string(guessed.firstHtmlLine) + " (no #html: line)");
    if (guessed.columnNamesLine > 0)
        notes.push_back("line " + std::to_string(guessed.columnNamesLine) +
                        " names the columns and is no item");
    if (guessed.soundsDropped > 0)
        notes.push_back(counted(static_cast<std::size_t>(guessed.soundsDropped), "sound") +
                        " dropped: a unit has no sound");
    // Counts on past the naming limit so that the rest can be summed up: with five such records,
    // three are named and the last note says 2 more.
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
