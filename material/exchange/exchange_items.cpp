#include "material/exchange/exchange_items.hpp"

#include "console/cp437.hpp"
#include "console/text_reader.hpp"
#include "console/utf8_text.hpp"

#include <algorithm>
#include <optional>
#include <type_traits>

namespace vek {

namespace {

std::optional<std::string> folded(char32_t character)
{
    // A tab or a line break a reference brought in is a blank, as in the file.
    if (character == U'\t' || character == U'\n' || character == U'\r') return " ";
    if (character >= U' ' && character < U'\x7F')
        return std::string(1, static_cast<char>(character));
    auto written = foldToCp437(character);
    // The glyphs of the line end bytes and of the end-of-file mark would end
    // the line, or the unit, when it is read back.
    if (written && written->find_first_of("\r\n\x1A") != std::string::npos) return std::nullopt;
    return written;
}

struct Folding {
    std::string text;
    char32_t failed = 0;
};

Folding foldedText(std::string_view utf8)
{
    Folding folding;
    for (const char32_t character : decodeUtf8(utf8)) {
        const auto written = folded(character);
        if (!written) {
            folding.failed = character;
            return folding;
        }
        folding.text += *written;
    }
    return folding;
}

std::string_view fieldAt(const ExchangeRecord& record, const ColumnOrder& order, ColumnRole role)
{
    for (std::size_t column = 0; column < order.size() && column < record.fields.size(); ++column)
        if (order[column] == role) return record.fields[column];
    return {};
}

// A side made of a picture alone: the column it is read from held one and
// nothing else, so there is nothing to ask or to type.
bool pictureSide(const ExchangeRecord& record, const ColumnOrder& order)
{
    for (const ColumnRole role : {ColumnRole::French, ColumnRole::English}) {
        const auto column = std::find(order.begin(), order.end(), role);
        if (column == order.end()) continue;
        const auto index = static_cast<std::size_t>(column - order.begin());
        if (std::find(record.onlyPicture.begin(), record.onlyPicture.end(), index) !=
            record.onlyPicture.end())
            return true;
    }
    return false;
}

std::string separatorName(std::string_view separator)
{
    if (separator == "\t") return "a tab";
    if (separator == ",") return "a comma";
    if (separator == ";") return "a semicolon";
    return "\"" + std::string(separator) + "\"";
}

// A line the file's own layout cannot read: one field (no separator in it),
// or two with the French one empty, which would put the English line first.
std::optional<ExchangeProblem> layoutProblem(const ExchangeTable& table,
                                             const ExchangeRecord& record, const ColumnOrder& order)
{
    const auto dataFields = std::count_if(
        order.begin(), order.end(), [](ColumnRole role) { return role != ColumnRole::Skipped; });
    const bool empty = std::all_of(record.fields.begin(), record.fields.end(),
                                   [](std::string_view field) { return field.empty(); });
    if (empty) return std::nullopt;
    if (record.fields.size() < 2)
        return ExchangeProblem{record.line, "the line holds one field only: the separator is " +
                                                separatorName(table.separator)};
    if (dataFields == 2 &&
        fieldAt(record, order, ColumnRole::French).find_first_not_of(' ') == std::string::npos)
        return ExchangeProblem{record.line,
                               "the first of its two fields, the French one, is empty"};
    return std::nullopt;
}

}  // namespace

std::variant<std::vector<ExchangeItem>, ExchangeProblem> exchangeItems(const ExchangeTable& table)
{
    return exchangeItems(table, defaultColumnOrder(table));
}

std::variant<std::vector<ExchangeItem>, ExchangeProblem> exchangeItems(const ExchangeTable& table,
                                                                       const ColumnOrder& given)
{
    auto reading = readItems(table, given, false);
    if (auto* problem = std::get_if<ExchangeProblem>(&reading)) return std::move(*problem);
    return std::move(std::get<ItemReading>(reading).items);
}

namespace {

// Gives up a record's fields once its item is made, when the caller gave the
// table up: a long list is then never held twice, as records and as items.
struct Released {
    ExchangeRecord* record;
    ~Released()
    {
        if (record) record->fields.release();
    }
};

template <typename Table>
std::variant<ItemReading, ExchangeProblem> itemsOf(Table& table, const ColumnOrder& given,
                                                   bool skipping)
{
    const bool byLineCount = readsByLineCount(table, given);
    ItemReading reading;
    // An item a record at most: room made once, never held twice as it grows.
    reading.items.reserve(table.records.size());
    for (auto& record : table.records) {
        const Released released{std::is_const_v<Table> ? nullptr
                                                       : const_cast<ExchangeRecord*>(&record)};
        const ColumnOrder order =
            byLineCount ? lineColumnOrder(table, record.fields.size(), given) : given;
        if (byLineCount && !skipping) {
            if (auto problem = layoutProblem(table, record, order)) return *problem;
        }
        if (!record.onlyPicture.empty() && pictureSide(record, order)) {
            ++reading.onlyPicture;
            continue;
        }
        std::string english(fieldAt(record, order, ColumnRole::English));
        const std::string_view note = fieldAt(record, order, ColumnRole::Note);
        if (!note.empty())
            english +=
                english.empty() ? "(" + std::string(note) + ")" : " (" + std::string(note) + ")";

        ExchangeItem item;
        item.line = record.line;
        std::optional<ExchangeProblem> problem;
        for (const auto& [utf8, line] :
             {std::pair<std::string_view, std::string*>{english, &item.english},
              {fieldAt(record, order, ColumnRole::French), &item.french},
              {fieldAt(record, order, ColumnRole::Phonetic), &item.phonetic}}) {
            Folding folding = foldedText(utf8);
            if (folding.failed != 0) {
                problem = ExchangeProblem{record.line,
                                          characterCode(folding.failed) +
                                              " cannot be written in a unit file",
                                          folding.failed};
                break;
            }
            if (folding.text.size() > TextReader::maxLineLength) {
                problem = ExchangeProblem{record.line,
                                          "a line of the item would be longer than " +
                                              std::to_string(TextReader::maxLineLength) + " bytes"};
                break;
            }
            // A blank a reference or a folded sign left at an end can never be typed.
            const std::size_t first = folding.text.find_first_not_of(' ');
            folding.text.erase(0, first == std::string::npos ? folding.text.size() : first);
            folding.text.erase(folding.text.find_last_not_of(' ') + 1);
            *line = std::move(folding.text);
        }
        if (problem) {
            if (!skipping) return *problem;
            if (reading.skipped == 0) reading.firstSkipped = *problem;
            ++reading.skipped;
            continue;
        }
        if (item.english.empty() && item.french.empty() && item.phonetic.empty()) continue;
        for (std::size_t column = order.size(); column < record.fields.size(); ++column) {
            if (record.fields[column].empty()) continue;
            if (reading.pastColumns++ == 0) reading.firstPastColumns = record.line;
            break;
        }
        reading.items.push_back(std::move(item));
    }
    return reading;
}

}  // namespace

std::variant<ItemReading, ExchangeProblem> readItems(const ExchangeTable& table,
                                                     const ColumnOrder& given, bool skipping)
{
    return itemsOf(table, given, skipping);
}

std::variant<ItemReading, ExchangeProblem> readItems(ExchangeTable&& table,
                                                     const ColumnOrder& given, bool skipping)
{
    return itemsOf(table, given, skipping);
}

std::string shownInCodePage(std::string_view utf8)
{
    std::string shown;
    for (const char32_t character : decodeUtf8(utf8))
        shown += folded(character).value_or("?");
    return shown;
}

}  // namespace vek
