#include "material/progress/pass_log.hpp"

#include "console/ascii.hpp"
#include "console/cp437.hpp"
#include "material/exchange/utf8_text.hpp"
#include "material/unit/unit_item.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

namespace vek {

namespace {

constexpr std::array<std::string_view, 9> columns = {
    "time", "unit", "direction", "score", "missed", "item", "french", "expected", "typed"};
constexpr std::string_view englishToFrench = "E";
constexpr std::string_view frenchToEnglish = "F";
constexpr int mostPerPass = static_cast<int>(itemsPerUnit);

std::string utf8FromCp437(std::string_view text)
{
    std::string utf8;
    for (const char byte : text)
        utf8 += utf8Of(cp437ToUnicode(static_cast<std::uint8_t>(byte)));
    return utf8;
}

std::optional<std::string> cp437FromUtf8(std::string_view utf8)
{
    if (!isUtf8(utf8)) return std::nullopt;
    std::string text;
    for (const char32_t character : decodeUtf8(utf8)) {
        const auto byte = unicodeToCp437(character);
        if (!byte) return std::nullopt;
        text += static_cast<char>(*byte);
    }
    return text;
}

int twoDigits(std::string_view text, std::size_t at)
{
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// 2026-12-21T14:03:09+01:00, and nothing else: a date the calendar has, a
// time of the day and an offset of less than a day. A leap second is a time.
bool isLocalTime(std::string_view text)
{
    constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd+dd:dd";
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const char c = text[i];
        const bool fits = shape[i] == 'd'   ? isAsciiDigit(c)
                          : shape[i] == '+' ? (c == '+' || c == '-')
                                            : c == shape[i];
        if (!fits) return false;
    }
    const std::chrono::year_month_day date{
        std::chrono::year(twoDigits(text, 0) * 100 + twoDigits(text, 2)),
        std::chrono::month(static_cast<unsigned>(twoDigits(text, 5))),
        std::chrono::day(static_cast<unsigned>(twoDigits(text, 8)))};
    return date.ok() && twoDigits(text, 11) < 24 && twoDigits(text, 14) < 60 &&
           twoDigits(text, 17) <= 60 && twoDigits(text, 20) < 24 && twoDigits(text, 23) < 60;
}

// 0 to 20 in plain digits.
std::optional<int> countFrom(std::string_view text)
{
    if (text.empty() || text.size() > 2) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (!isAsciiDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > mostPerPass) return std::nullopt;
    return value;
}

std::vector<std::string_view> fieldsOf(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return fields;
        line.remove_prefix(tab + 1);
    }
}

// One row of the log, read but not yet known to belong to a whole pass.
struct Row {
    PassRecord pass;  // without missed items
    int missedCount = 0;
    std::optional<MissedItem> item;
};

std::optional<Row> rowFrom(std::string_view line)
{
    const auto fields = fieldsOf(line);
    if (fields.size() != columns.size()) return std::nullopt;
    Row row;
    if (!isLocalTime(fields[0])) return std::nullopt;
    row.pass.time = fields[0];
    const auto unit = cp437FromUtf8(fields[1]);
    if (!unit || unit->empty()) return std::nullopt;
    row.pass.unitFile = *unit;
    if (fields[2] == englishToFrench)
        row.pass.direction = PassDirection::EnglishToFrench;
    else if (fields[2] == frenchToEnglish)
        row.pass.direction = PassDirection::FrenchToEnglish;
    else
        return std::nullopt;
    const auto score = countFrom(fields[3]);
    const auto missed = countFrom(fields[4]);
    if (!score || !missed) return std::nullopt;
    row.pass.score = *score;
    row.missedCount = *missed;
    if (row.missedCount == 0) {
        // The one row of a pass that missed nothing.
        for (std::size_t i = 5; i < fields.size(); ++i)
            if (!fields[i].empty()) return std::nullopt;
        return row;
    }
    const auto itemNumber = countFrom(fields[5]);
    auto french = cp437FromUtf8(fields[6]);
    auto expected = cp437FromUtf8(fields[7]);
    auto typed = cp437FromUtf8(fields[8]);
    if (!itemNumber || *itemNumber == 0 || !french || !expected || !typed) return std::nullopt;
    row.item = MissedItem{*itemNumber, std::move(*french), std::move(*expected), std::move(*typed)};
    return row;
}

bool samePass(const PassRecord& a, const PassRecord& b)
{
    return a.time == b.time && a.unitFile == b.unitFile && a.direction == b.direction &&
           a.score == b.score;
}

// Rows gathered into passes; a pass whose rows stop early is dropped whole.
class PassCollector {
  public:
    explicit PassCollector(PassLogReading& reading) : reading_(reading) {}

    void add(Row row)
    {
        if (pendingRows_ > 0 && continues(row)) {
            pending_.missed.push_back(std::move(*row.item));
            ++pendingRows_;
        } else {
            dropPending();
            pending_ = std::move(row.pass);
            pendingMissed_ = row.missedCount;
            pendingRows_ = 1;
            if (row.item) pending_.missed.push_back(std::move(*row.item));
        }
        if (pendingRows_ == std::max(pendingMissed_, 1)) {
            reading_.passes.push_back(std::move(pending_));
            pending_ = PassRecord{};
            pendingRows_ = 0;
        }
    }

    void dropPending()
    {
        reading_.badLines += static_cast<std::size_t>(pendingRows_);
        pending_ = PassRecord{};
        pendingRows_ = 0;
    }

  private:
    bool continues(const Row& row) const
    {
        return row.item && row.missedCount == pendingMissed_ && samePass(row.pass, pending_) &&
               row.item->itemNumber > pending_.missed.back().itemNumber;
    }

    PassLogReading& reading_;
    PassRecord pending_;  // the pass whose rows are coming, while pendingRows_ > 0
    int pendingMissed_ = 0;
    int pendingRows_ = 0;
};

}  // namespace

std::string passLogHeader()
{
    std::string header;
    for (const auto column : columns) {
        if (!header.empty()) header += '\t';
        header += column;
    }
    return header + '\n';
}

std::string passLogRows(const PassRecord& pass)
{
    const std::string start =
        pass.time + '\t' + utf8FromCp437(pass.unitFile) + '\t' +
        std::string(pass.direction == PassDirection::FrenchToEnglish ? frenchToEnglish
                                                                     : englishToFrench) +
        '\t' + std::to_string(pass.score) + '\t' + std::to_string(pass.missed.size()) + '\t';
    if (pass.missed.empty()) return start + "\t\t\t\n";
    std::string rows;
    for (const MissedItem& item : pass.missed)
        rows += start + std::to_string(item.itemNumber) + '\t' + utf8FromCp437(item.french) + '\t' +
                utf8FromCp437(item.expected) + '\t' + utf8FromCp437(item.typed) + '\n';
    return rows;
}

PassLogReading readPassLog(std::string_view bytes)
{
    PassLogReading reading;
    PassCollector collector(reading);
    std::string header = passLogHeader();
    header.pop_back();
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) {
            // Cut while it was written: even a line that reads well may be short.
            collector.dropPending();
            ++reading.badLines;
            break;
        }
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end + 1);
        // A spreadsheet that saves the file may end its lines with CR LF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // An empty line is no damage: a drill that found the log cut short
        // ends that line before its own record.
        if (line.empty()) continue;
        if (line == header) {
            collector.dropPending();
            continue;
        }
        if (auto row = rowFrom(line)) {
            collector.add(std::move(*row));
        } else {
            collector.dropPending();
            ++reading.badLines;
        }
    }
    collector.dropPending();
    return reading;
}

}  // namespace vek
