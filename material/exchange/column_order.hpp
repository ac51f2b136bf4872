#pragma once

#include "material/exchange/exchange_table.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

enum class ColumnRole { French, Phonetic, English, Note, Skipped };

// What each column of the file holds, first column first; columns past the
// end are skipped. Written as one letter a column: f French, p phonetic,
// e English, n a note, - skipped ("fpe", "fe", "--fpe").
using ColumnOrder = std::vector<ColumnRole>;

// Nothing when the text is no order: unknown letters, a role twice, or
// neither French nor English.
std::optional<ColumnOrder> columnOrderFrom(std::string_view text);
std::string columnOrderText(const ColumnOrder& order);

// Why a column got its role, so that the learner is told.
enum class RoleReason {
    Named,         // its name says it
    MissingSide,   // the names give the other side only: the first text field is this one
    Second,        // a second field of a role already taken
    Unknown,       // a name that says nothing, and nothing missing for it to fill
    Reserved,      // a header line reserves it (tags, deck, note type)
    Ipa,           // its values look like IPA
    GuideLetters,  // its values are written in the pronunciation guide's letters
    FewWords,      // a few words over and over: noun, verb, A1
    Empty,
    Position,  // two columns: French, then English
    Given,     // the learner's --columns
};

struct ColumnChoice {
    std::string name;  // the field's name, or "column 3"
    ColumnRole role = ColumnRole::Skipped;
    RoleReason reason = RoleReason::Position;
    ColumnRole seconds = ColumnRole::Skipped;  // for a second field of a role, that role
};

// The roles of every column, from the names where there are some and from the
// values where the names are silent. Not clear: the values do not tell the
// columns apart, and only an order the learner gives will do.
struct ColumnRoles {
    std::vector<ColumnChoice> columns;
    bool clear = true;
};

// Shared by text lists and packages: the field names (none for a list without
// them), the values of the first records, the reserved columns counted from 1.
ColumnRoles columnRoles(const std::vector<std::string>& names,
                        const std::vector<std::vector<std::string>>& samples,
                        const std::vector<int>& reserved);
ColumnRoles columnRoles(const ExchangeTable& table);
// An order given maps onto the columns no header reserves.
ColumnRoles givenRoles(const ExchangeTable& table, const ColumnOrder& given);
ColumnOrder orderOf(const ColumnRoles& roles);

// "fields: Word as French, Definition as English, Part of speech skipped".
std::string fieldsLine(const ColumnRoles& roles);
// When the roles are not clear: the first values of each column, one line a
// column, and the order most likely meant.
std::vector<std::string> columnPreview(const ExchangeTable& table);
std::string suggestedOrder(const ExchangeTable& table);

// The letters of a whole order over the columns no header reserves, as an
// order is given.
std::string orderLetters(const ExchangeTable& table, const ColumnOrder& order);

// The order a file gives by itself, as columnRoles finds it.
ColumnOrder defaultColumnOrder(const ExchangeTable& table);

// Without column names, a line of two fields in a file whose widest line has
// more is French and English all the same. True when the order is the file's
// own, read so; an order the learner gives applies to every line. The file's
// own order is passed in, worked out once for all its lines.
bool readsByLineCount(const ExchangeTable& table, const ColumnOrder& order);
ColumnOrder lineColumnOrder(const ExchangeTable& table, std::size_t fieldCount,
                            const ColumnOrder& own);

// Names of columns, in English or French, any case ("Fran\xC3\xA7ais",
// "Front", "Prononciation", "Tags"). A first line is one of column names when
// two or more of its fields are such names, one of them names a side, and
// they say different things or are three ("mot, word" is an item).
bool isColumnName(std::string_view text);
bool namesColumns(const std::vector<std::string>& fields);

}  // namespace vek
