/*
 * Turns a table read from a file into the items of an import, and words what was read, changed or
 * left out. importItems runs its steps in a fixed order: it settles which column is what, takes
 * the reader's notes, respells IPA inside the table, then gives the table up to readItems and cuts
 * the slice from what comes back. The counts gathered on the way stay in ImportItems, where the
 * note and report functions find them. noItemsReason uses the same counts to explain a list that
 * came out empty.
 */
#include "material/exchange/import_items.hpp"

#include "console/ascii.hpp"
#include "console/numbers.hpp"
#include "console/utf8_text.hpp"
#include "material/counted_text.hpp"
#include "material/exchange/import_plan.hpp"
#include "material/exchange/ipa_respelling.hpp"
#include "material/exchange/package_table.hpp"
#include "material/exchange/reading_notes.hpp"

#include <algorithm>
#include <utility>

namespace vek {

namespace {

// Past what any list holds, a slice is no slice.
constexpr std::size_t largestCount = 999'999'999;

// Both ends of a slice pass through here, so one limit holds for the two; an end that plainNumber
// refuses makes itemSliceFrom refuse the whole text.
std::optional<std::size_t> countFrom(std::string_view digits)
{
    return plainNumber(digits, largestCount);
}

// A package's field named for the pronunciation holds IPA even where a
// value shows no sign only IPA has ("kafe", "vu").
bool namesIpa(std::string_view name)
{
    std::string lower;
    // Blanks go and case is levelled before the tests, so "IPA (UK)" becomes "ipa(uk)" and passes,
    // while "IPA UK" becomes "ipauk" and does not. The longer words count anywhere in the name.
    for (const char c : name)
        if (c != ' ') lower += lowerAscii(c);
    return lower == "ipa" || lower.starts_with("ipa(") ||
           lower.find("pronunciation") != std::string::npos ||
           lower.find("prononciation") != std::string::npos;
}

// Rewrites phonetic fields in place and returns how many changed. A field is tried when its column
// is named for IPA or its own value looks like it; one that respelledIpa gives nothing for stays
// as read and is not counted.
std::size_t respellIpa(ExchangeTable& table, const ColumnOrder& given)
{
    const bool byLineCount = readsByLineCount(table, given);
    // Sized by the column names, which need not be as many as a record's fields; hence the bounds
    // test on column below. Without a package the flags stay false and the values alone decide.
    std::vector<bool> namedIpa(table.columnNames.size(), false);
    if (table.package)
        for (std::size_t c = 0; c < table.columnNames.size(); ++c)
            namedIpa[c] = namesIpa(table.columnNames[c]);
    std::size_t respelled = 0;
    for (ExchangeRecord& record : table.records) {
        // Where the order depends on how many fields a line has, it is worked out anew for each
        // record, so a column can be phonetic in one record and something else in the next.
        const ColumnOrder order =
            byLineCount ? lineColumnOrder(table, record.fields.size(), given) : given;
        for (std::size_t column = 0; column < order.size() && column < record.fields.size();
             ++column) {
            if (order[column] != ColumnRole::Phonetic) continue;
            const std::string_view field = record.fields[column];
            const bool ipaColumn = column < namedIpa.size() && namedIpa[column];
            if (field.empty() || (!ipaColumn && !looksLikeIpa(field))) continue;
            // field is a view, so it must not be read once replace has changed the record.
            if (auto spelled = respelledIpa(field)) {
                record.fields.replace(column, *spelled);
                ++respelled;
            }
        }
    }
    return respelled;
}

}  // namespace

std::optional<ItemSlice> itemSliceFrom(std::string_view text)
{
    // The first dash splits the text: "5-12" gives items 5 to 12 and "7-7" a single item, while
    // "0-5" and "9-3" fail the range test.
    const auto dash = text.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const auto first = countFrom(text.substr(0, dash));
    const auto last = countFrom(text.substr(dash + 1));
    if (!first || !last || *first < 1 || *first > *last) return std::nullopt;
    return ItemSlice{*first, *last};
}

std::size_t itemsThatFit(int firstUnit)
{
    // The range test comes before the cast: for a firstUnit two past lastUnitNumber the sum would
    // be -1, a huge count once unsigned.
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
    // Drawn from roles before they are moved into the result.
    const ColumnOrder order = orderOf(roles);
    ImportItems result;
    result.roles = std::move(roles);
    // Said while the table is as read: a caller may give it up to this call.
    result.reading = readingNotes(table);
    // The package's notes are added here so that importReport can work from the items alone.
    if (table.package) {
        for (std::string& note : packageNotes(*table.package))
            result.reading.push_back(std::move(note));
    }
    // The respelling edits the table's records, so it has to be done before readItems takes them.
    if (!choices.keepIpa) result.respelled = respellIpa(table, order);
    // Kept, IPA is refused at its line as any sign the code page lacks.
    const bool skipping = table.package && !choices.keepIpa;
    auto reading = readItems(std::move(table), order, skipping);
    if (auto* problem = std::get_if<ExchangeProblem>(&reading)) return std::move(*problem);
    ItemReading& read = std::get<ItemReading>(reading);
    // The full length is kept before the slice cuts the list: itemNotes needs it for "items 3 to 5
    // of 8 taken".
    result.listItems = read.items.size();
    result.skipped = read.skipped;
    result.firstSkipped = std::move(read.firstSkipped);
    result.pastColumns = read.pastColumns;
    result.firstPastColumns = read.firstPastColumns;
    result.onlyPicture = read.onlyPicture;
    result.items = std::move(read.items);
    // Tested ahead of the slice, so an empty list is refused for its own reason and not as a slice
    // past the end.
    if (result.items.empty()) return ExchangeProblem{0, noItemsReason(table, &result)};
    if (choices.slice) {
        const ItemSlice slice = *choices.slice;
        // Checking last is enough, as a slice from itemSliceFrom has a first no greater than its
        // last.
        if (slice.last > result.items.size())
            return ExchangeProblem{0, "the slice " + std::to_string(slice.first) + "-" +
                                          std::to_string(slice.last) + " goes past the end: the " +
                                          "list holds " + counted(result.items.size(), "item")};
        // The tail goes first, while positions still match the list's numbering. For 3-5 of 8
        // items, erasing from index 5 leaves five, and erasing the first two then leaves items 3,
        // 4 and 5. The other way round, last would reach two items too far.
        result.items.erase(result.items.begin() + static_cast<long>(slice.last),
                           result.items.end());
        result.items.erase(result.items.begin(),
                           result.items.begin() + static_cast<long>(slice.first - 1));
        result.slice = slice;
    }
    return result;
}

// Pairs each count with its wording, then strings together those above zero. When no count is
// above zero the text stays at the bare "the file holds no items".
std::string noItemsReason(const ExchangeTable& table, const ImportItems* items)
{
    std::vector<std::pair<std::size_t, std::string>> reasons;
    if (table.package) {
        const PackageReading& reading = *table.package;
        reasons = {{reading.cloze, "as cloze deletions"},
                   {reading.empty, "as empty"},
                   {reading.notUtf8, "holding bytes that are not UTF-8 text"},
                   {reading.nulByte, "holding a NUL byte"},
                   {reading.tooLong, "holding a field of more than 16 MB"}};
    }
    if (items) {
        reasons.emplace_back(items->onlyPicture, "with a side that is only a picture");
        // The wording follows the first skipped note: a nonzero character is shown by its code,
        // otherwise that note's message replaces the general phrase. The count beside it still
        // covers the later notes, whatever stopped them.
        std::string cannot = "holding characters a unit cannot hold";
        if (items->firstSkipped && items->firstSkipped->character != 0)
            cannot += " (" + characterCode(items->firstSkipped->character) + ")";
        else if (items->firstSkipped)
            cannot = "that cannot be written in a unit (" + items->firstSkipped->message + ")";
        reasons.emplace_back(items->skipped, cannot);
    }
    std::string text = "the file holds no items";
    bool first = true;
    for (const auto& [count, why] : reasons) {
        if (count == 0) continue;
        // Only the first clause says "skipped"; later ones lean on it. With counts of 10, 0 and 2,
        // the zero is passed over and the 2 follows a comma.
        text += first ? ": " + counted(count, "note") + " skipped " + why
                      : ", " + std::to_string(count) + " " + why;
        first = false;
    }
    return text;
}

namespace {

// What the items' reading left out and changed.
std::vector<std::string> itemNotes(const ImportItems& items)
{
    std::vector<std::string> notes;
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
    if (items.onlyPicture > 0)
        notes.push_back(counted(items.onlyPicture, "note") + " skipped: only a picture");
    if (items.respelled > 0)
        notes.push_back(counted(items.respelled, "phonetic line") +
                        " respelled from IPA in the guide's letters");
    // The list has been cut by now, so the total comes from listItems.
    if (items.slice)
        notes.push_back("items " + std::to_string(items.slice->first) + " to " +
                        std::to_string(items.slice->last) + " of " +
                        std::to_string(items.listItems) + " taken");
    return notes;
}

}  // namespace

// Takes the package's notes from the table. importReport already has them through items.reading,
// so showing both would repeat them.
std::vector<std::string> importNotes(const ExchangeTable& table, const ImportItems& items)
{
    std::vector<std::string> notes;
    if (table.package) notes = packageNotes(*table.package);
    for (std::string& note : itemNotes(items))
        notes.push_back(std::move(note));
    return notes;
}

std::vector<std::string> importReport(const ImportItems& items)
{
    std::vector<std::string> report = items.reading;
    for (std::string& note : itemNotes(items))
        report.push_back(std::move(note));
    report.push_back(fieldsLine(items.roles));
    return report;
}

}  // namespace vek
