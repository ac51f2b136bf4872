#include "material/exchange/import_items.hpp"

#include "console/ascii.hpp"
#include "material/counted_text.hpp"
#include "material/exchange/import_plan.hpp"
#include "material/exchange/ipa_respelling.hpp"
#include "material/exchange/package_table.hpp"
#include "material/exchange/reading_notes.hpp"

#include <algorithm>
#include <charconv>

namespace vek {

namespace {

std::optional<std::size_t> countFrom(std::string_view digits)
{
    if (digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), isAsciiDigit))
        return std::nullopt;
    std::size_t number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

std::size_t respellIpa(ExchangeTable& table, const ColumnOrder& given)
{
    const bool byLineCount = readsByLineCount(table, given);
    std::size_t respelled = 0;
    for (ExchangeRecord& record : table.records) {
        const ColumnOrder order =
            byLineCount ? lineColumnOrder(table, record.fields.size()) : given;
        for (std::size_t column = 0; column < order.size() && column < record.fields.size();
             ++column) {
            if (order[column] != ColumnRole::Phonetic) continue;
            std::string& field = record.fields[column];
            if (!looksLikeIpa(field)) continue;
            if (auto spelled = respelledIpa(field)) {
                field = std::move(*spelled);
                ++respelled;
            }
        }
    }
    return respelled;
}

}  // namespace

std::optional<ItemSlice> itemSliceFrom(std::string_view text)
{
    const auto dash = text.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const auto first = countFrom(text.substr(0, dash));
    const auto last = countFrom(text.substr(dash + 1));
    if (!first || !last || *first < 1 || *first > *last) return std::nullopt;
    return ItemSlice{*first, *last};
}

std::size_t itemsThatFit(int firstUnit)
{
    if (firstUnit < 1 || firstUnit > lastUnitNumber) return 0;
    return static_cast<std::size_t>(lastUnitNumber - firstUnit + 1) * itemsPerUnit;
}

std::variant<ImportItems, ExchangeProblem> importItems(ExchangeTable table,
                                                       const ImportChoices& choices)
{
    ColumnRoles roles = choices.order ? givenRoles(table, *choices.order) : columnRoles(table);
    if (!roles.clear)
        return ExchangeProblem{0,
                               "which column is French and which English cannot be told from "
                               "their names or values: give their order, such as " +
                                   suggestedOrder(table),
                               0, columnPreview(table)};
    const ColumnOrder order = orderOf(roles);
    ImportItems result;
    result.roles = std::move(roles);
    if (!choices.keepIpa) result.respelled = respellIpa(table, order);
    // Kept, IPA is refused at its line as any sign the code page lacks.
    auto reading = readItems(table, order, table.package && !choices.keepIpa);
    if (auto* problem = std::get_if<ExchangeProblem>(&reading)) return std::move(*problem);
    ItemReading& read = std::get<ItemReading>(reading);
    result.listItems = read.items.size();
    result.skipped = read.skipped;
    result.firstSkipped = std::move(read.firstSkipped);
    result.pastColumns = read.pastColumns;
    result.firstPastColumns = read.firstPastColumns;
    result.items = std::move(read.items);
    if (choices.slice) {
        const ItemSlice slice = *choices.slice;
        if (slice.last > result.items.size())
            return ExchangeProblem{0, "the slice " + std::to_string(slice.first) + "-" +
                                          std::to_string(slice.last) + " goes past the end: the " +
                                          "list holds " + counted(result.items.size(), "item")};
        result.items.erase(result.items.begin() + static_cast<long>(slice.last),
                           result.items.end());
        result.items.erase(result.items.begin(),
                           result.items.begin() + static_cast<long>(slice.first - 1));
        result.slice = slice;
    }
    return result;
}

std::vector<std::string> importNotes(const ExchangeTable& table, const ImportItems& items)
{
    std::vector<std::string> notes;
    if (table.package) notes = packageNotes(*table.package);
    if (items.skipped > 0) {
        std::string line = counted(items.skipped, "note") + " skipped: cannot be written in a unit";
        if (items.firstSkipped)
            line += " (the first, note " + std::to_string(items.firstSkipped->line) + ": " +
                    items.firstSkipped->message + ")";
        notes.push_back(line);
    }
    if (items.pastColumns > 0)
        notes.push_back(counted(items.pastColumns, "item") +
                        " hold fields past the columns read, left out (the first at line " +
                        std::to_string(items.firstPastColumns) + ")");
    if (items.respelled > 0)
        notes.push_back(counted(items.respelled, "phonetic line") +
                        " respelled from IPA in the guide's letters");
    if (items.slice)
        notes.push_back("items " + std::to_string(items.slice->first) + " to " +
                        std::to_string(items.slice->last) + " of " +
                        std::to_string(items.listItems) + " taken");
    return notes;
}

std::vector<std::string> importReport(const ExchangeTable& table, const ImportItems& items)
{
    std::vector<std::string> report = readingNotes(table);
    for (std::string& note : importNotes(table, items))
        report.push_back(std::move(note));
    report.push_back(fieldsLine(items.roles));
    return report;
}

}  // namespace vek
