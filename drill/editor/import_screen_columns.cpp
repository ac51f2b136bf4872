/*
 * Shows the first records of a list as a column order reads them, and repeats until ENTER takes
 * the order shown. Each pass works the order out from the table in hand and draws the records with
 * it, so that the rows and the letters in the prompt agree. A typed order only changes the next
 * pass, while a new separator reads the list again and replaces the caller's table and choices.
 * The list is therefore both input and result.
 */
#include "drill/editor/import_screen_columns.hpp"

#include "console/console.hpp"
#include "drill/editor/editor_rows.hpp"
#include "drill/state/escape_check.hpp"
#include "material/exchange/exchange_items.hpp"
#include "material/exchange/import_source.hpp"
#include "material/exchange/ipa_respelling.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

namespace {

// Title on row 2, rows 4 to 18, the key and prompt below.
constexpr std::string_view readLead = "   The first items as read from ";
constexpr std::string_view lineLead = "   Line ";
// Indexed by the value of ColumnRole, so the four names must stand in the order of its
// enumerators. Skipped has no name, and recordRows passes over it before it looks here.
constexpr std::string_view roleNames[] = {"French", "phonetic", "English", "note"};
constexpr std::string_view columnLead = "(column ";
constexpr std::string_view columnTail = ")";
constexpr std::string_view nothingUsed = "nothing in the columns used: left out";
constexpr std::string_view orderKey =
    "   One letter a column: f French, p phonetic, e English, n note, - skipped.";
constexpr std::string_view orderPromptLead = "   Enter the Column Order, or ENTER for ";
constexpr std::string_view separatorKey =
    "   S sets what separates the fields, I what ends an item (cards on one line).";
constexpr std::string_view orderRefused =
    "   That is no order: a letter a column, French or English among them.";
constexpr std::string_view fieldSeparatorPrompt =
    "   Enter What Separates the Fields (such as | or ; ), or ENTER to guess  ";
constexpr std::string_view itemSeparatorPrompt =
    "   Enter What Ends an Item (such as ; ), or ENTER for the line ends  ";
constexpr std::string_view separatorRefusedLead = "   Read so, the file is refused: ";

// The records must end above this row, since the key, the separator line and a refusal are printed
// from here down towards the prompt on row 23.
constexpr int keyRow = 20;
constexpr std::size_t shownRecords = 3;
constexpr std::size_t roleColumn = 14;
constexpr std::size_t positionColumn = 25;
constexpr std::size_t fieldColumn = 37;

// The row padded to the column, or by a blank where it reaches it already.
void padTo(std::string& row, std::size_t column)
{
    row.resize(std::max(column, row.size() + 1), ' ');
}

// A phonetic field in IPA shows as it will be stored: in the guide's letters.
std::string shownField(std::string_view field, ColumnRole role)
{
    // A field that cannot be respelled falls through and is shown as it was read.
    if (role == ColumnRole::Phonetic && looksLikeIpa(field))
        if (const auto respelled = respelledIpa(field)) return shownInCodePage(*respelled);
    return shownInCodePage(field);
}

// The rows of one record: each column the order uses, by its name and place.
std::vector<std::string> recordRows(const ExchangeRecord& record, const ColumnOrder& order)
{
    const std::string lead = std::string(lineLead) + std::to_string(record.line);
    std::vector<std::string> rows;
    // Both bounds are needed, as a record may have fewer fields than the order has columns, or
    // more.
    for (std::size_t c = 0; c < order.size() && c < record.fields.size(); ++c) {
        if (order[c] == ColumnRole::Skipped) continue;
        std::string row = rows.empty() ? lead : std::string();
        padTo(row, roleColumn);
        row += roleNames[static_cast<std::size_t>(order[c])];
        padTo(row, positionColumn);
        // Columns are counted from 0 here and from 1 on the screen.
        row += std::string(columnLead) + std::to_string(c + 1) + std::string(columnTail);
        padTo(row, fieldColumn);
        // The cut keeps a field to one screen row, 42 characters after column 37, so that
        // drawRecords can take the number of rows for the height.
        rows.push_back(cutToWidth(row + shownField(record.fields[c], order[c]), importRowWidth));
    }
    // Reached when the order skips every field the record has; the record still gets its line
    // number, so that none vanishes unseen.
    if (rows.empty()) {
        std::string row = lead;
        padTo(row, roleColumn);
        rows.push_back(row + std::string(nothingUsed));
    }
    return rows;
}

// The first records as the order reads them, as many as fit above the key.
void drawRecords(Console& console, const ChosenList& list, const ColumnOrder& order)
{
    drawTitle(console, planTitle(list.shown));
    console.locate(importFirstRow, 1);
    printWrapped(console, std::string(readLead) + shownInCodePage(list.shown) + ":");
    const std::size_t records = std::min(shownRecords, list.table.records.size());
    // A record takes a blank row and its own rows. With the cursor on row 14, five rows end on row
    // 19 and fit, while six would reach the key on row 20. The loop stops there instead of trying
    // a shorter record, so the records shown are the first ones without a gap.
    for (std::size_t r = 0; r < records; ++r) {
        const std::vector<std::string> rows = recordRows(list.table.records[r], order);
        if (console.screen().cursorRow() + static_cast<int>(rows.size()) >= keyRow) break;
        console.printLine();
        for (const std::string& row : rows)
            console.printLine(row);
    }
}

}  // namespace

namespace {

// The text a separator was typed as, in UTF-8 as the file is read.
std::string typedSeparator(Console& console, std::string_view prompt)
{
    console.locate(importPromptRow, 1);
    const std::string typed = console.promptInput(prompt, /*withQuestionMark=*/false);
    EscapeCheck(console, typed);
    return fileNameFromTyped(typed);
}

}  // namespace

std::optional<ColumnOrder> askOrder(Console& console, ChosenList& list)
{
    // Empty while the file's own order is the one shown. A suggested order is put here too, so
    // ENTER then returns it and not nothing.
    std::optional<ColumnOrder> typedOrder;
    bool refused = false;
    bool fresh = true;  // the list as read last: its own order is offered again
    std::string separatorRefusal;
    const bool text = !list.table.package;
    for (;;) {
        const ColumnRoles own = columnRoles(list.table);
        // Columns the file cannot tell apart: the usual layout offered, for
        // the learner to take or mend.
        if (fresh && !own.clear) typedOrder = columnOrderFrom(suggestedOrder(list.table));
        // The suggestion is made once for each reading; on later passes it would overwrite the
        // letters the learner has typed.
        fresh = false;
        const ColumnOrder order =
            typedOrder ? orderOf(givenRoles(list.table, *typedOrder)) : orderOf(own);
        drawRecords(console, list, order);
        console.locate(keyRow, 1);
        console.printLine(orderKey);
        if (text) console.printLine(separatorKey);
        if (refused) console.printLine(orderRefused);
        if (!separatorRefusal.empty())
            console.printLine(cutToWidth(separatorRefusal, importRowWidth));
        console.locate(importPromptRow, 1);
        const std::string prompt =
            std::string(orderPromptLead) + orderLetters(list.table, order) + "  ";
        const std::string typed = console.promptInput(prompt, /*withQuestionMark=*/false);
        EscapeCheck(console, typed);
        if (typed.empty()) return typedOrder;
        separatorRefusal.clear();
        // None of these letters names a column role, so a single one cannot be meant as an order.
        // For a package they go on to columnOrderFrom like other input.
        if (text && (typed == "s" || typed == "S" || typed == "i" || typed == "I")) {
            TextChoices choices = list.choices;
            std::string& separator =
                typed == "s" || typed == "S" ? choices.separator : choices.itemSeparator;
            separator = typedSeparator(console, typed == "s" || typed == "S" ? fieldSeparatorPrompt
                                                                             : itemSeparatorPrompt);
            auto read = readList(console, list.name, {}, choices);
            if (auto* problem = std::get_if<ExchangeProblem>(&read)) {
                separatorRefusal = std::string(separatorRefusedLead) + problem->message;
                continue;
            }
            // Table and choices change together and only after a good reading, so the choices held
            // are those the table was read with.
            list.table = std::move(std::get<ExchangeTable>(read));
            list.choices = std::move(choices);
            // The letters were typed for the old columns, and another separator may give another
            // number of them.
            typedOrder.reset();
            fresh = true;
            refused = false;
            continue;
        }
        const auto given = columnOrderFrom(typed);
        // A refused order leaves typedOrder alone, so the last good one stays on the screen and is
        // what ENTER takes.
        refused = !given;
        if (given) typedOrder = given;
    }
}

}  // namespace vek
