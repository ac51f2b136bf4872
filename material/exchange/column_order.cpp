/*
 * Decides which column of an imported table is French, phonetic, English, a note or skipped. An
 * order comes either from letters, parsed by columnOrderFrom and laid over the table by
 * givenRoles, or from the table itself, where columnRoles tries the header names first and then
 * samples of the values. When that leaves the sides unclear, defaultColumnOrder falls back on a
 * fixed layout by position. Columns reserved by a header line take no letter, so letters and
 * columns must be matched with isReserved. The other functions word the result for the learner or
 * test whether a record holds column names.
 */
#include "material/exchange/column_order.hpp"

#include "console/ascii.hpp"
#include "console/terminal_text.hpp"
#include "material/exchange/ipa_respelling.hpp"

#include <algorithm>
#include <array>
#include <set>

namespace vek {

namespace {

// One letter of a typed order and the role it stands for; the table is read both ways, by
// columnOrderFrom and columnOrderText.
struct RoleLetter {
    char letter;
    ColumnRole role;
};

// Each role needs an entry, because columnOrderText uses what it finds without checking. Skipped
// has two letters, and the first one listed is the one written back: "fxe" is read, then shown as
// "f-e".
constexpr std::array<RoleLetter, 6> roleLetters = {{{'f', ColumnRole::French},
                                                    {'p', ColumnRole::Phonetic},
                                                    {'e', ColumnRole::English},
                                                    {'n', ColumnRole::Note},
                                                    {'-', ColumnRole::Skipped},
                                                    {'x', ColumnRole::Skipped}}};

struct RoleName {
    std::string_view name;  // lower case, UTF-8
    ColumnRole role;
};

// Names must be in lower case and no longer than longestName, or knownName cannot match them. Some
// literals are split after an escape because a hex escape swallows every hex digit behind it: the
// a of "ais" and the f of "finition" would be read as part of the number, while the t of "tique"
// would not.
constexpr auto roleNames = std::to_array<RoleName>({
    {"french", ColumnRole::French},
    {"fran\xC3\xA7"
     "ais",
     ColumnRole::French},
    {"francais", ColumnRole::French},
    // A card's sides, read as the layout reads two fields: French first.
    {"front", ColumnRole::French},
    {"word", ColumnRole::French},
    {"mot", ColumnRole::French},
    {"term", ColumnRole::French},
    {"terme", ColumnRole::French},
    {"recto", ColumnRole::French},
    {"question", ColumnRole::French},
    {"phonetic", ColumnRole::Phonetic},
    {"pronunciation", ColumnRole::Phonetic},
    {"phon\xC3\xA9tique", ColumnRole::Phonetic},
    {"phonetique", ColumnRole::Phonetic},
    {"prononciation", ColumnRole::Phonetic},
    {"ipa", ColumnRole::Phonetic},
    {"english", ColumnRole::English},
    {"anglais", ColumnRole::English},
    {"meaning", ColumnRole::English},
    {"definition", ColumnRole::English},
    {"d\xC3\xA9"
     "finition",
     ColumnRole::English},
    {"translation", ColumnRole::English},
    {"traduction", ColumnRole::English},
    {"sens", ColumnRole::English},
    {"back", ColumnRole::English},
    {"verso", ColumnRole::English},
    {"answer", ColumnRole::English},
    {"r\xC3\xA9ponse", ColumnRole::English},
    {"reponse", ColumnRole::English},
    {"note", ColumnRole::Note},
    {"notes", ColumnRole::Note},
    {"remarque", ColumnRole::Note},
    {"remarques", ColumnRole::Note},
    {"comment", ColumnRole::Note},
    {"comments", ColumnRole::Note},
    {"commentaire", ColumnRole::Note},
    // Known, and no line of a unit: an example would make the English line
    // longer than anyone types.
    {"tags", ColumnRole::Skipped},
    {"tag", ColumnRole::Skipped},
    {"id", ColumnRole::Skipped},
    {"audio", ColumnRole::Skipped},
    {"sound", ColumnRole::Skipped},
    {"image", ColumnRole::Skipped},
    {"picture", ColumnRole::Skipped},
    {"example", ColumnRole::Skipped},
    {"examples", ColumnRole::Skipped},
    {"exemple", ColumnRole::Skipped},
    {"exemples", ColumnRole::Skipped},
});

// The names can be as long as a field; only short ones can be names.
constexpr std::size_t longestName = 40;
// The roles are found from the first records; a large deck says no more.
constexpr std::size_t sampledRecords = 500;
constexpr std::size_t previewValues = 3;
// Counted in bytes, so an accented letter in UTF-8 takes two of them.
constexpr std::size_t previewWidth = 24;

std::string lowerCase(std::string_view text)
{
    std::string lower = lowerCased(text);
    // The capitals of the French names above, which lowerAscii leaves alone.
    for (const auto& [upper, lowerForm] :
         {std::pair<std::string_view, std::string_view>{"\xC3\x87", "\xC3\xA7"},
          {"\xC3\x89", "\xC3\xA9"}}) {
        // Each capital and its small letter are both two bytes long, so the replacement shifts
        // nothing and the search can go on from the same place.
        for (std::size_t at = lower.find(upper); at != std::string::npos;
             at = lower.find(upper, at))
            lower.replace(at, upper.size(), lowerForm);
    }
    return lower;
}

// Finds the table entry for a header name, ignoring case and blanks around it, or gives null. The
// whole name must match: "Front" is known, "Front side" is not. The length is tested before the
// lower-case copy is made, so a long field costs little.
const RoleName* knownName(std::string_view name)
{
    name = trimmed(name, blanksAndTabs);
    if (name.size() > longestName) return nullptr;
    const std::string lower = lowerCase(name);
    const auto known = std::find_if(roleNames.begin(), roleNames.end(),
                                    [&](const RoleName& r) { return r.name == lower; });
    return known == roleNames.end() ? nullptr : &*known;
}

// The reserved list counts columns from 1 while the code here counts from 0, hence the added one.
bool isReserved(const std::vector<int>& reserved, std::size_t column)
{
    return std::find(reserved.begin(), reserved.end(), static_cast<int>(column + 1)) !=
           reserved.end();
}

bool has(const ColumnOrder& order, ColumnRole role)
{
    return std::find(order.begin(), order.end(), role) != order.end();
}

bool namesFrenchOrEnglish(const ColumnOrder& order)
{
    return has(order, ColumnRole::French) || has(order, ColumnRole::English);
}

// An order is usable when French, phonetic, English and note each occur at most once and at least
// one of French and English is there. Skipped may repeat freely. An empty order fails the last
// test.
bool isSound(const ColumnOrder& order)
{
    for (const ColumnRole role :
         {ColumnRole::French, ColumnRole::Phonetic, ColumnRole::English, ColumnRole::Note})
        if (std::count(order.begin(), order.end(), role) > 1) return false;
    return namesFrenchOrEnglish(order);
}

// Only the plain letters pass here and in isUpper. The bytes of an accented letter are neither
// small nor capital, so they never start or end a pattern in inGuideLetters.
bool isLower(char c)
{
    return c >= 'a' && c <= 'z';
}

bool isUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

// The guide writes "bo\xC3\xB1-zhUr", "la kwE-zEn": a nasal mark, syllables by
// hyphens, long vowels as capitals inside a word.
bool inGuideLetters(std::string_view value)
{
    if (value.find("\xC3\xB1") != std::string_view::npos) return true;
    for (std::size_t at = 1; at < value.size(); ++at) {
        const char before = value[at - 1];
        const char c = value[at];
        // In "zhUr" the h before the U is enough. A capital at the start of a word follows a blank
        // or nothing, so ordinary names and sentences do not match.
        if (isLower(before) && isUpper(c)) return true;
        // Both neighbours must be plain small letters. An ordinary word such as "grand-mère"
        // passes too, which is why contentOf goes by the share of values that match and not by a
        // single one.
        if (c == '-' && isLower(before) && at + 1 < value.size() && isLower(value[at + 1]))
            return true;
    }
    return false;
}

// Part of speech, a level: short, and the same few over and over.
bool fewWordsOverAndOver(const std::vector<std::string_view>& values)
{
    // With fewer than four values a repetition says nothing.
    if (values.size() < 4) return false;
    std::set<std::string> distinct;
    for (const std::string_view value : values) {
        if (value.size() > 20 || std::count(value.begin(), value.end(), ' ') > 1) return false;
        distinct.insert(lowerCase(value));
    }
    // At most twelve different values, and each used twice on average. "noun, verb, noun, verb"
    // has 2 distinct out of 4 and passes; "noun, verb, adverb, noun" has 3 out of 4 and does not.
    return distinct.size() <= 12 && distinct.size() * 2 <= values.size();
}

// What the values of a column look like, as far as a role can be drawn from it; Text is what
// remains when no other test fits.
enum class Content { Empty, Ipa, GuideLetters, FewWords, Text };

// Sorts a column by its values that are not blank. The tests run from the most telling to the
// least: phonetic text that is short and repeated must be seen as phonetic before
// fewWordsOverAndOver gets to it.
Content contentOf(const std::vector<std::string>& column)
{
    std::vector<std::string_view> values;
    for (const std::string& value : column)
        if (!trimmed(value, blanksAndTabs).empty()) values.push_back(trimmed(value, blanksAndTabs));
    if (values.empty()) return Content::Empty;
    // Half is enough: 2 matches among 4 values pass, 1 among 3 does not. There is at least one
    // value here, since no values at all would pass as well.
    const auto most = [&](auto test) {
        return static_cast<std::size_t>(std::count_if(values.begin(), values.end(), test)) * 2 >=
               values.size();
    };
    if (most([](std::string_view v) { return looksLikeIpa(v); })) return Content::Ipa;
    if (most(inGuideLetters)) return Content::GuideLetters;
    if (fewWordsOverAndOver(values)) return Content::FewWords;
    return Content::Text;
}

// A field's name as the learner is told it: the file's own text, made safe.
std::string columnName(const std::vector<std::string>& names, std::size_t column)
{
    if (column < names.size() && !trimmed(names[column], blanksAndTabs).empty())
        return terminalSafe(trimmed(names[column], blanksAndTabs));
    return "column " + std::to_string(column + 1);
}

// Turns the first records into lists of values by column. A short record adds nothing to the
// columns it lacks, so the same index in two columns need not mean the same record. A column that
// first appears after the sampled records is not in the result at all.
std::vector<std::vector<std::string>> samplesOf(const ExchangeTable& table)
{
    std::vector<std::vector<std::string>> samples;
    const std::size_t records = std::min(table.records.size(), sampledRecords);
    for (std::size_t r = 0; r < records; ++r) {
        const RecordFields& fields = table.records[r].fields;
        if (samples.size() < fields.size()) samples.resize(fields.size());
        for (std::size_t column = 0; column < fields.size(); ++column)
            samples[column].emplace_back(fields[column]);
    }
    return samples;
}

// Sets role and reason together so that they cannot disagree; a later call simply replaces an
// earlier choice, which columnRoles relies on.
void take(ColumnChoice& choice, ColumnRole role, RoleReason reason)
{
    choice.role = role;
    choice.reason = reason;
}

// The old layout by position, for an order to show when nothing is clear:
// two fields French, English; three French, phonetic, English; a note fourth.
ColumnOrder positionLayout(std::size_t columns, const std::vector<int>& reserved)
{
    constexpr std::array<ColumnRole, 4> layout = {ColumnRole::French, ColumnRole::Phonetic,
                                                  ColumnRole::English, ColumnRole::Note};
    // Reserved columns are left out of the count and use up no place in the layout. Four columns
    // with the first reserved give skipped, French, phonetic, English.
    std::size_t dataColumns = 0;
    for (std::size_t column = 0; column < columns; ++column)
        if (!isReserved(reserved, column)) ++dataColumns;
    ColumnOrder order;
    std::size_t dataColumn = 0;
    for (std::size_t column = 0; column < columns; ++column) {
        if (isReserved(reserved, column)) {
            order.push_back(ColumnRole::Skipped);
        } else if (dataColumns <= 2) {
            order.push_back(dataColumn++ == 0 ? ColumnRole::French : ColumnRole::English);
        } else {
            order.push_back(dataColumn < layout.size() ? layout[dataColumn] : ColumnRole::Skipped);
            ++dataColumn;
        }
    }
    // Reached only when there is no data column, since the first one is always French. The result
    // can then have a different length from the table.
    if (!namesFrenchOrEnglish(order)) order = {ColumnRole::French, ColumnRole::English};
    return order;
}

std::string_view roleWord(ColumnRole role)
{
    switch (role) {
    case ColumnRole::French:
        return "French";
    case ColumnRole::Phonetic:
        return "phonetic";
    case ColumnRole::English:
        return "English";
    case ColumnRole::Note:
        return "a note";
    case ColumnRole::Skipped:
        break;
    }
    return "skipped";
}

}  // namespace

// Reads an order such as "F, e" into French and English; case, spaces and commas do not matter. An
// unknown letter, a repeated role or an order without French or English gives nothing, so "ff" and
// "--" are both refused.
std::optional<ColumnOrder> columnOrderFrom(std::string_view text)
{
    ColumnOrder order;
    for (const char c : text) {
        if (c == ' ' || c == ',') continue;
        const char letter = lowerAscii(c);
        const auto known =
            std::find_if(roleLetters.begin(), roleLetters.end(),
                         [letter](const RoleLetter& r) { return r.letter == letter; });
        if (known == roleLetters.end()) return std::nullopt;
        order.push_back(known->role);
    }
    if (!isSound(order)) return std::nullopt;
    return order;
}

std::string columnOrderText(const ColumnOrder& order)
{
    std::string text;
    for (const ColumnRole role : order)
        text += std::find_if(roleLetters.begin(), roleLetters.end(), [role](const RoleLetter& r) {
                    return r.role == role;
                })->letter;
    return text;
}

// Gives every column a role and a reason. The first pass settles reserved and named columns and
// judges the others by their values, keeping plain text ones aside in text. The second part fills
// French and English from those, or sets clear to false when they cannot be told apart; the roles
// given until then stay in the result.
ColumnRoles columnRoles(const std::vector<std::string>& names,
                        const std::vector<std::vector<std::string>>& samples,
                        const std::vector<int>& reserved)
{
    const std::size_t columns = std::max(names.size(), samples.size());
    // The lambda returns a reference, so a column without samples needs an empty list that
    // outlives the call.
    static const std::vector<std::string> none;
    const auto valuesOf = [&](std::size_t column) -> const std::vector<std::string>& {
        return column < samples.size() ? samples[column] : none;
    };
    ColumnRoles roles;
    if (columns == 0) return roles;  // nothing to tell apart
    roles.columns.resize(columns);
    // Holds only the roles that names gave. A phonetic column found by its values is tracked in
    // phonetic instead, so that a name further right can still overrule it.
    ColumnOrder taken;
    std::vector<std::size_t> text;  // columns of plain text, no role yet
    std::optional<std::size_t> phonetic;
    for (std::size_t column = 0; column < columns; ++column) {
        ColumnChoice& choice = roles.columns[column];
        choice.name = columnName(names, column);
        if (isReserved(reserved, column)) {
            take(choice, ColumnRole::Skipped, RoleReason::Reserved);
            continue;
        }
        // A known name decides without a look at the values. The first column with a given role
        // keeps it, so with "Front, Word" the second is skipped as a second French field. Names
        // that mean skipped may repeat.
        if (const RoleName* known = column < names.size() ? knownName(names[column]) : nullptr) {
            if (known->role != ColumnRole::Skipped && has(taken, known->role)) {
                take(choice, ColumnRole::Skipped, RoleReason::Second);
                choice.seconds = known->role;
                continue;
            }
            take(choice, known->role, RoleReason::Named);
            taken.push_back(known->role);
            continue;
        }
        switch (contentOf(valuesOf(column))) {
        case Content::Empty:
            take(choice, ColumnRole::Skipped, RoleReason::Empty);
            break;
        case Content::Ipa:
        case Content::GuideLetters:
            // Only the first column that looks phonetic takes the role; later ones are skipped,
            // which keeps the role from occurring twice.
            if (!phonetic) {
                phonetic = column;
                take(choice, ColumnRole::Phonetic,
                     contentOf(valuesOf(column)) == Content::Ipa ? RoleReason::Ipa
                                                                 : RoleReason::GuideLetters);
            } else {
                take(choice, ColumnRole::Skipped, RoleReason::Unknown);
            }
            break;
        case Content::FewWords:
            take(choice, ColumnRole::Skipped, RoleReason::FewWords);
            break;
        case Content::Text:
            text.push_back(column);
            take(choice, ColumnRole::Skipped, RoleReason::Unknown);
            break;
        }
    }
    // A phonetic column the names already gave leaves the one found by its
    // values skipped.
    if (phonetic && has(taken, ColumnRole::Phonetic))
        take(roles.columns[*phonetic], ColumnRole::Skipped, RoleReason::Unknown);

    // One side known by name is enough to go on, so at most one is missing below. It goes to the
    // leftmost column of plain text that no name settled: "Front, Level, Gloss", with repeated
    // words under Level and free text under Gloss, makes Gloss the English.
    const bool named = has(taken, ColumnRole::French) || has(taken, ColumnRole::English);
    if (named) {
        for (const ColumnRole side : {ColumnRole::French, ColumnRole::English}) {
            if (has(taken, side)) continue;
            if (text.empty()) {
                roles.clear = false;
                break;
            }
            take(roles.columns[text.front()], side, RoleReason::MissingSide);
            text.erase(text.begin());
        }
        return roles;
    }
    // Without names that say a side, the values must: two plain columns are
    // French and English; more, or fewer, cannot be told apart.
    std::size_t dataColumns = 0;
    // Empty columns and those with skipped names count as well here; only reserved ones do not.
    for (std::size_t column = 0; column < columns; ++column)
        if (!isReserved(reserved, column)) ++dataColumns;
    // With so few columns the position outweighs what the values look like. A second column
    // holding just "noun" and "verb" was skipped in the first pass but is put back here and
    // becomes English.
    if (dataColumns <= 2) {
        text.clear();
        for (std::size_t column = 0; column < columns; ++column)
            if (!isReserved(reserved, column)) text.push_back(column);
        // This matters when there is a single data column: the return below would otherwise leave
        // it phonetic. With two, both roles are overwritten anyway.
        if (phonetic) take(roles.columns[*phonetic], ColumnRole::Skipped, RoleReason::Unknown);
    }
    // With three or more data columns, text still holds only the plain ones, so an IPA column
    // beside two of plain text leaves exactly two, and the left one is French.
    if (text.size() != 2) {
        roles.clear = false;
        return roles;
    }
    const RoleReason reason = names.empty() ? RoleReason::Position : RoleReason::MissingSide;
    take(roles.columns[text[0]], ColumnRole::French, reason);
    take(roles.columns[text[1]], ColumnRole::English, reason);
    return roles;
}

ColumnRoles columnRoles(const ExchangeTable& table)
{
    return columnRoles(table.columnNames, samplesOf(table), table.reservedColumns);
}

// Lays the learner's letters over the columns in turn, passing over reserved ones. With column 2
// of 3 reserved, "fe" gives French, skipped, English. Columns beyond the last letter are skipped.
ColumnRoles givenRoles(const ExchangeTable& table, const ColumnOrder& given)
{
    std::size_t columns = table.columnNames.size();
    for (const ExchangeRecord& record : table.records)
        columns = std::max(columns, record.fields.size());
    ColumnRoles roles;
    std::size_t letter = 0;
    // The loop also runs past the table's last column while letters remain, so no given role is
    // lost when the records have fewer fields.
    for (std::size_t column = 0; column < columns || letter < given.size(); ++column) {
        ColumnChoice choice;
        choice.name = columnName(table.columnNames, column);
        if (isReserved(table.reservedColumns, column)) {
            take(choice, ColumnRole::Skipped, RoleReason::Reserved);
        } else {
            take(choice, letter < given.size() ? given[letter] : ColumnRole::Skipped,
                 RoleReason::Given);
            ++letter;
        }
        roles.columns.push_back(std::move(choice));
    }
    return roles;
}

// The result has one entry for each column, reserved ones included, unlike the letters a learner
// types.
ColumnOrder orderOf(const ColumnRoles& roles)
{
    ColumnOrder order;
    for (const ColumnChoice& choice : roles.columns)
        order.push_back(choice.role);
    return order;
}

// Builds one line such as "fields: Front as French, column 2 as phonetic (IPA), Tags skipped".
// Reasons that need no explaining, such as a known name or a given letter, add nothing in
// brackets.
std::string fieldsLine(const ColumnRoles& roles)
{
    std::string line = "fields:";
    for (std::size_t column = 0; column < roles.columns.size(); ++column) {
        const ColumnChoice& choice = roles.columns[column];
        line += column == 0 ? " " : ", ";
        line += choice.name;
        if (choice.role == ColumnRole::Skipped) {
            line += " skipped";
        } else {
            line += " as ";
            line += roleWord(choice.role);
        }
        switch (choice.reason) {
        case RoleReason::Second:
            // The field seconds is set only along with this reason. The note is worded apart
            // because roleWord says "a note", which would read "a second a note field".
            line += " (a second " +
                    std::string(choice.seconds == ColumnRole::Note ? "note"
                                                                   : roleWord(choice.seconds)) +
                    " field)";
            break;
        case RoleReason::MissingSide:
            line += " (no field is named so)";
            break;
        case RoleReason::Ipa:
            line += " (IPA)";
            break;
        case RoleReason::FewWords:
            line += " (a few words over and over)";
            break;
        case RoleReason::Empty:
            line += " (empty)";
            break;
        case RoleReason::Reserved:
            line += " (a header line reserves it)";
            break;
        default:
            break;
        }
    }
    return line;
}

// Gives a line for each column not reserved, with its first few sampled values in quotes. Blank
// values are shown as empty quotes and count among them.
std::vector<std::string> columnPreview(const ExchangeTable& table)
{
    const auto samples = samplesOf(table);
    std::vector<std::string> lines;
    for (std::size_t column = 0; column < samples.size(); ++column) {
        if (isReserved(table.reservedColumns, column)) continue;
        std::string line = columnName(table.columnNames, column) + ":";
        std::size_t shown = 0;
        for (const std::string& value : samples[column]) {
            if (shown == previewValues) break;
            std::string cut(trimmed(value, blanksAndTabs).substr(0, previewWidth));
            // Not inside a character.
            while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80 &&
                   cut.size() == previewWidth)
                cut.pop_back();
            if (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0xC0)
                cut.pop_back();
            // The comparison is with the trimmed value, so blanks dropped at the ends do not bring
            // dots.
            if (cut.size() < trimmed(value, blanksAndTabs).size()) cut += "...";
            line += (shown++ == 0 ? " \"" : ", \"") + cut + "\"";
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Proposes letters by the number of data columns alone: three give "fpe", four "fpen", six
// "fpen--". It never looks at names or values, and it counts columns from the records, not from
// the header.
std::string suggestedOrder(const ExchangeTable& table)
{
    std::size_t columns = 0;
    for (const ExchangeRecord& record : table.records)
        columns = std::max(columns, record.fields.size());
    std::size_t dataColumns = 0;
    for (std::size_t column = 0; column < columns; ++column)
        if (!isReserved(table.reservedColumns, column)) ++dataColumns;
    // The letters go over the columns no header reserves.
    if (dataColumns <= 2) return "fe";
    std::string letters(std::string_view("fpen").substr(0, std::min<std::size_t>(dataColumns, 4)));
    letters.resize(dataColumns, '-');
    return letters;
}

// The reverse of what givenRoles does: reserved columns are dropped, so skipped, French, English
// with the first column reserved becomes "fe", which givenRoles would lay over the same table in
// the same way.
std::string orderLetters(const ExchangeTable& table, const ColumnOrder& order)
{
    std::string letters;
    for (std::size_t column = 0; column < order.size(); ++column)
        if (!isReserved(table.reservedColumns, column)) letters += columnOrderText({order[column]});
    return letters;
}

// Uses the roles found from names and values when they are clear, and the layout by position
// otherwise. The width then comes from all records, not just the sampled ones, so a wide record
// late in the table still counts.
ColumnOrder defaultColumnOrder(const ExchangeTable& table)
{
    const ColumnRoles roles = columnRoles(table);
    if (roles.clear) return orderOf(roles);
    std::size_t columns = table.columnNames.size();
    for (const ExchangeRecord& record : table.records)
        columns = std::max(columns, record.fields.size());
    return positionLayout(columns, table.reservedColumns);
}

bool readsByLineCount(const ExchangeTable& table, const ColumnOrder& order)
{
    // Works out the default order again on each call, sampling the table anew, so it is better
    // called once for a table than for each record.
    return table.columnNames.empty() && order == defaultColumnOrder(table);
}

// Picks the order for one record by its own number of fields. When the table reads as French,
// phonetic, English, a line with only two data fields is taken as French and English, so its
// second field does not land in the phonetic. Longer lines keep the order passed in.
ColumnOrder lineColumnOrder(const ExchangeTable& table, std::size_t fieldCount,
                            const ColumnOrder& own)
{
    std::size_t dataFields = 0;
    for (std::size_t column = 0; column < fieldCount; ++column)
        if (!isReserved(table.reservedColumns, column)) ++dataFields;
    if (dataFields <= 2) return positionLayout(fieldCount, table.reservedColumns);
    return own;
}

// True for names that lead to a skipped column too, such as "tags".
bool isColumnName(std::string_view text)
{
    return knownName(text) != nullptr;
}

// Tells a header record from an item. A single blank field rules it out, while unknown names are
// merely not counted: "French, Level, English" passes with two known names and two roles, "Front,
// Level" fails with one.
bool namesColumns(const std::vector<std::string>& fields)
{
    if (fields.size() < 2) return false;
    std::size_t names = 0;
    std::set<ColumnRole> roles;
    for (const std::string& field : fields) {
        if (trimmed(field).empty()) return false;
        const RoleName* known = knownName(field);
        if (!known) continue;
        ++names;
        roles.insert(known->role);
    }
    const bool side = roles.contains(ColumnRole::French) || roles.contains(ColumnRole::English);
    // "mot, word" is an item: names of columns say different things, or
    // three of them do ("Front, French, English").
    return side && names >= 2 && (roles.size() >= 2 || names >= 3);
}

}  // namespace vek
