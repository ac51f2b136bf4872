#include "material/exchange/column_order.hpp"

#include "console/ascii.hpp"

#include <algorithm>
#include <array>

namespace vek {

namespace {

struct RoleLetter {
    char letter;
    ColumnRole role;
};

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
    {"tags", ColumnRole::Skipped},
    {"tag", ColumnRole::Skipped},
    {"id", ColumnRole::Skipped},
});

std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), lowerAscii);
    // The capitals of the French names above, which lowerAscii leaves alone.
    for (const auto& [upper, lowerForm] :
         {std::pair<std::string_view, std::string_view>{"\xC3\x87", "\xC3\xA7"},
          {"\xC3\x89", "\xC3\xA9"}}) {
        for (std::size_t at = lower.find(upper); at != std::string::npos;
             at = lower.find(upper, at))
            lower.replace(at, upper.size(), lowerForm);
    }
    return lower;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

const RoleName* knownName(std::string_view name)
{
    const std::string lower = lowerCase(trimmed(name));
    const auto known = std::find_if(roleNames.begin(), roleNames.end(),
                                    [&](const RoleName& r) { return r.name == lower; });
    return known == roleNames.end() ? nullptr : &*known;
}

ColumnRole roleNamed(std::string_view name)
{
    const RoleName* known = knownName(name);
    return known ? known->role : ColumnRole::Skipped;
}

bool isReserved(const ExchangeTable& table, std::size_t column)
{
    return std::find(table.reservedColumns.begin(), table.reservedColumns.end(),
                     static_cast<int>(column + 1)) != table.reservedColumns.end();
}

bool namesFrenchOrEnglish(const ColumnOrder& order)
{
    return std::find(order.begin(), order.end(), ColumnRole::French) != order.end() ||
           std::find(order.begin(), order.end(), ColumnRole::English) != order.end();
}

bool isSound(const ColumnOrder& order)
{
    for (const ColumnRole role :
         {ColumnRole::French, ColumnRole::Phonetic, ColumnRole::English, ColumnRole::Note})
        if (std::count(order.begin(), order.end(), role) > 1) return false;
    return namesFrenchOrEnglish(order);
}

}  // namespace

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

namespace {

std::optional<ColumnOrder> namedOrder(const ExchangeTable& table)
{
    ColumnOrder named;
    for (std::size_t column = 0; column < table.columnNames.size(); ++column)
        named.push_back(isReserved(table, column) ? ColumnRole::Skipped
                                                  : roleNamed(table.columnNames[column]));
    if (!isSound(named)) return std::nullopt;
    return named;
}

ColumnOrder layoutOf(const ExchangeTable& table, std::size_t fieldCount)
{
    constexpr std::array<ColumnRole, 4> layout = {ColumnRole::French, ColumnRole::Phonetic,
                                                  ColumnRole::English, ColumnRole::Note};
    std::size_t dataColumns = 0;
    for (std::size_t column = 0; column < fieldCount; ++column)
        if (!isReserved(table, column)) ++dataColumns;

    ColumnOrder order;
    std::size_t dataColumn = 0;
    for (std::size_t column = 0; column < fieldCount; ++column) {
        if (isReserved(table, column)) {
            order.push_back(ColumnRole::Skipped);
        } else if (dataColumns <= 2) {
            order.push_back(dataColumn++ == 0 ? ColumnRole::French : ColumnRole::English);
        } else {
            order.push_back(dataColumn < layout.size() ? layout[dataColumn] : ColumnRole::Skipped);
            ++dataColumn;
        }
    }
    if (!namesFrenchOrEnglish(order)) order = {ColumnRole::French, ColumnRole::English};
    return order;
}

}  // namespace

bool isColumnName(std::string_view text)
{
    return knownName(text) != nullptr;
}

bool namesColumns(const std::vector<std::string>& fields)
{
    if (fields.size() < 2) return false;
    ColumnOrder named;
    for (const std::string& field : fields) {
        const RoleName* known = knownName(field);
        if (!known) return false;
        named.push_back(known->role);
    }
    return isSound(named);
}

ColumnOrder defaultColumnOrder(const ExchangeTable& table)
{
    if (auto named = namedOrder(table)) return *named;
    std::size_t widest = 0;
    for (const ExchangeRecord& record : table.records)
        widest = std::max(widest, record.fields.size());
    return layoutOf(table, widest);
}

bool readsByLineCount(const ExchangeTable& table, const ColumnOrder& order)
{
    return !namedOrder(table) && order == defaultColumnOrder(table);
}

ColumnOrder lineColumnOrder(const ExchangeTable& table, std::size_t fieldCount)
{
    return layoutOf(table, fieldCount);
}

}  // namespace vek
