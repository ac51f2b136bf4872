// Delimited text from other vocabulary tools, read into items. Whatever the
// bytes, the items hold nothing a unit file cannot store, and writing them out
// for export and reading that back gives the same items.
#include "material/exchange/exchange_reader.hpp"

#include "fuzz_check.hpp"
#include "material/exchange/column_order.hpp"
#include "material/exchange/exchange_items.hpp"
#include "material/exchange/exchange_writer.hpp"
#include "material/exchange/reading_notes.hpp"
#include "material/exchange/text_encoding.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vek::fuzz {
namespace {

// No control code at all: not even the glyphs of those reach a unit line.
bool storable(const std::string& line)
{
    return line.size() <= maxExchangeLineLength &&
           std::none_of(line.begin(), line.end(), [](char c) {
               const auto byte = static_cast<unsigned char>(c);
               return byte < 0x20 || byte == 0x7F;
           });
}

// A list's "[sound:...]" is dropped as it is read, so a line that comes to
// hold one (a note put after "[sound:a" gives "[sound:a (])") cannot come back.
bool holdsSound(const ExchangeItem& item)
{
    constexpr std::string_view sound = "[sound:";
    return item.english.find(sound) != std::string::npos ||
           item.french.find(sound) != std::string::npos ||
           item.phonetic.find(sound) != std::string::npos;
}

void checkItems(const std::vector<ExchangeItem>& all)
{
    std::vector<ExchangeItem> items;
    for (const ExchangeItem& item : all)
        if (!holdsSound(item)) items.push_back(item);
    int previousLine = 0;
    std::string written;
    for (const ExchangeItem& item : all) {
        // Cards that end in a separator of their own share their line.
        require(item.line >= previousLine, "items come in the order of their lines");
        previousLine = item.line;
        require(!(item.english.empty() && item.french.empty() && item.phonetic.empty()),
                "empty records are left out");
        require(storable(item.english) && storable(item.french) && storable(item.phonetic),
                "every line can be stored in a unit file");
    }
    for (const ExchangeItem& item : items)
        written += exchangeLine(item.french, item.phonetic, item.english) + "\r\n";

    const auto reading = readExchangeText(written);
    require(std::holds_alternative<ExchangeTable>(reading), "an export reads back");
    const auto back = exchangeItems(std::get<ExchangeTable>(reading), *columnOrderFrom("fpe"));
    require(std::holds_alternative<std::vector<ExchangeItem>>(back), "an export folds back");
    const auto& again = std::get<std::vector<ExchangeItem>>(back);
    require(again.size() == items.size(), "an export gives back every item");
    for (std::size_t i = 0; i < items.size(); ++i)
        require(again[i].english == items[i].english && again[i].french == items[i].french &&
                    again[i].phonetic == items[i].phonetic,
                "an export gives back the same lines");
}

}  // namespace
}  // namespace vek::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vek;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto reading = readImportText(bytes);
    if (const auto* problem = std::get_if<ExchangeProblem>(&reading)) {
        // Line 0 only for what is wrong with the file as a whole: its encoding.
        fuzz::require(problem->line >= 0 && !problem->message.empty(), "a refusal names its line");
        return 0;
    }
    // Separators the learner names, of more than one character.
    TextChoices named;
    named.separator = " - ";
    named.itemSeparator = ";";
    const auto namedReading = readImportText(bytes, named);
    if (const auto* cards = std::get_if<ExchangeTable>(&namedReading)) {
        int previous = 0;
        for (const ExchangeRecord& record : cards->records) {
            fuzz::require(record.line >= previous && record.lastLine >= record.line,
                          "cards follow each other");
            previous = record.line;
        }
    }
    const auto& table = std::get<ExchangeTable>(reading);
    int previousEnd = 0;
    for (const ExchangeRecord& record : table.records) {
        const bool cards = !table.itemSeparator.empty();
        fuzz::require((cards ? record.line >= previousEnd : record.line > previousEnd) &&
                          record.lastLine >= record.line,
                      "records follow each other, each over its own lines");
        previousEnd = cards ? record.line : record.lastLine;
    }
    const auto notes = readingNotes(table);
    fuzz::require(joinedRecords(table) == 0 || std::any_of(notes.begin(), notes.end(),
                                                           [](const std::string& note) {
                                                               return note.starts_with("lines ");
                                                           }),
                  "lines joined into one item are never joined silently");
    for (const ExchangeRecord& record : table.records)
        for (const std::string_view field : record.fields)
            (void)shownInCodePage(field);
    // The order the file gives, and one that reads the columns backwards.
    for (const ColumnOrder& order : {defaultColumnOrder(table), *columnOrderFrom("nepf")}) {
        const auto items = exchangeItems(table, order);
        if (const auto* problem = std::get_if<ExchangeProblem>(&items)) {
            fuzz::require(problem->line >= 1, "a refusal names its line");
            continue;
        }
        fuzz::checkItems(std::get<std::vector<ExchangeItem>>(items));
    }
    (void)exchangeItems(table);
    return 0;
}
