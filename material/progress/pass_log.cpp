#include "material/progress/pass_log.hpp"

#include "console/ascii.hpp"
#include "console/cp437.hpp"
#include "console/utf8_text.hpp"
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
constexpr std::string_view dictation = "D";
constexpr int mostPerPass = static_cast<int>(itemsPerUnit);

std::string_view directionLetter(PassDirection direction)
{
    switch (direction) {
    case PassDirection::FrenchToEnglish:
        return frenchToEnglish;
    case PassDirection::Dictation:
        return dictation;
    case PassDirection::EnglishToFrench:
        break;
    }
    return englishToFrench;
}

std::string utf8FromCp437(std::string_view text)
{
    std::string utf8;
    for (const char byte : text)
        utf8 += utf8Of(cp437ToUnicode(static_cast<std::uint8_t>(byte)));
    return utf8;
}

// Code page 437 bytes by code point: every character of the table is below
// U+2700. Built once for each reading; a log holds tens of thousands of texts.
class Cp437Lookup {
  public:
    Cp437Lookup()
    {
        bytes_.fill(0);
        for (int byte = 255; byte >= 1; --byte) {
            const char32_t character = cp437ToUnicode(static_cast<std::uint8_t>(byte));
            if (character < bytes_.size() && (byte == 32 || character != U' '))
                bytes_[character] = static_cast<std::uint8_t>(byte);
        }
    }

    // Nothing for bytes that are no UTF-8, or a character code page 437 has not got.
    std::optional<std::string> cp437FromUtf8(std::string_view utf8) const
    {
        if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= ' ' && c < 127; }))
            return std::string(utf8);
        std::string text;
        text.reserve(utf8.size());
        if (!convert(utf8, [&](char byte) { text += byte; })) return std::nullopt;
        return text;
    }

    // The same test, for a text that is not kept.
    bool isCp437Text(std::string_view utf8) const
    {
        return convert(utf8, [](char) {});
    }

  private:
    template <class Sink>
    bool convert(std::string_view utf8, Sink&& sink) const
    {
        if (!isUtf8(utf8)) return false;
        for (std::size_t at = 0; at < utf8.size();) {
            const auto lead = static_cast<unsigned char>(utf8[at]);
            const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            char32_t character = length == 1   ? lead
                                 : length == 2 ? lead & 0x1Fu
                                 : length == 3 ? lead & 0x0Fu
                                               : lead & 0x07u;
            for (std::size_t i = 1; i < length; ++i)
                character = (character << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3Fu);
            at += length;
            if (character >= bytes_.size() || bytes_[character] == 0) return false;
            sink(static_cast<char>(bytes_[character]));
        }
        return true;
    }

  private:
    std::array<std::uint8_t, 0x2700> bytes_;
};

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

constexpr std::size_t fieldCount = columns.size();

// The fields of a line, when it has as many as the header.
std::optional<std::array<std::string_view, fieldCount>> fieldsOf(std::string_view line)
{
    std::array<std::string_view, fieldCount> fields;
    for (std::size_t i = 0; i < fieldCount; ++i) {
        const std::size_t tab = line.find('\t');
        fields[i] = line.substr(0, tab);
        if (tab == std::string_view::npos) {
            if (i + 1 != fieldCount) return std::nullopt;
            return fields;
        }
        line.remove_prefix(tab + 1);
    }
    return std::nullopt;
}

// One row of the log, read but not yet known to belong to a whole pass.
struct Row {
    std::string_view time;
    std::string unitFile;
    PassDirection direction = PassDirection::EnglishToFrench;
    int score = 0;
    int missedCount = 0;
    int itemNumber = 0;              // 0 in the row of a pass that missed nothing
    std::optional<MissedItem> item;  // when its pass keeps its missed items
};

std::optional<Row> rowFrom(std::string_view line, const Cp437Lookup& lookup,
                           const KeepMissedItems& keepMissed)
{
    const auto fields = fieldsOf(line);
    if (!fields) return std::nullopt;
    const auto& field = *fields;
    Row row;
    if (!isLocalTime(field[0])) return std::nullopt;
    row.time = field[0];
    auto unit = lookup.cp437FromUtf8(field[1]);
    if (!unit || unit->empty()) return std::nullopt;
    row.unitFile = std::move(*unit);
    if (field[2] == englishToFrench)
        row.direction = PassDirection::EnglishToFrench;
    else if (field[2] == frenchToEnglish)
        row.direction = PassDirection::FrenchToEnglish;
    else if (field[2] == dictation)
        row.direction = PassDirection::Dictation;
    else
        return std::nullopt;
    const auto score = countFrom(field[3]);
    const auto missed = countFrom(field[4]);
    if (!score || !missed) return std::nullopt;
    row.score = *score;
    row.missedCount = *missed;
    if (row.missedCount == 0) {
        // The one row of a pass that missed nothing.
        for (std::size_t i = 5; i < fieldCount; ++i)
            if (!field[i].empty()) return std::nullopt;
        return row;
    }
    const auto itemNumber = countFrom(field[5]);
    if (!itemNumber || *itemNumber == 0) return std::nullopt;
    row.itemNumber = *itemNumber;
    const PassRecord pass{std::string(row.time), row.unitFile, row.direction, row.score, {}};
    if (keepMissed && !keepMissed(pass)) {
        for (std::size_t i = 6; i < fieldCount; ++i)
            if (!lookup.isCp437Text(field[i])) return std::nullopt;
        return row;
    }
    auto french = lookup.cp437FromUtf8(field[6]);
    auto expected = lookup.cp437FromUtf8(field[7]);
    auto typed = lookup.cp437FromUtf8(field[8]);
    if (!french || !expected || !typed) return std::nullopt;
    row.item = MissedItem{*itemNumber, std::move(*french), std::move(*expected), std::move(*typed)};
    return row;
}

// Rows gathered into passes; a pass whose rows stop early is dropped whole.
class PassCollector {
  public:
    explicit PassCollector(PassLogReading& reading) : reading_(reading) {}

    void add(Row row)
    {
        if (pendingRows_ > 0 && continues(row)) {
            ++pendingRows_;
        } else {
            dropPending();
            pending_ = PassRecord{
                std::string(row.time), std::move(row.unitFile), row.direction, row.score, {}};
            pendingMissed_ = row.missedCount;
            pendingRows_ = 1;
        }
        pendingLastItem_ = row.itemNumber;
        if (row.item) pending_.missed.push_back(std::move(*row.item));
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
        return row.itemNumber > 0 && row.missedCount == pendingMissed_ &&
               row.time == pending_.time && row.unitFile == pending_.unitFile &&
               row.direction == pending_.direction && row.score == pending_.score &&
               row.itemNumber > pendingLastItem_;
    }

    PassLogReading& reading_;
    PassRecord pending_;  // the pass whose rows are coming, while pendingRows_ > 0
    int pendingMissed_ = 0;
    int pendingRows_ = 0;
    int pendingLastItem_ = 0;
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
    const std::string start = pass.time + '\t' + utf8FromCp437(pass.unitFile) + '\t' +
                              std::string(directionLetter(pass.direction)) + '\t' +
                              std::to_string(pass.score) + '\t' +
                              std::to_string(pass.missed.size()) + '\t';
    if (pass.missed.empty()) return start + "\t\t\t\n";
    std::string rows;
    for (const MissedItem& item : pass.missed)
        rows += start + std::to_string(item.itemNumber) + '\t' + utf8FromCp437(item.french) + '\t' +
                utf8FromCp437(item.expected) + '\t' + utf8FromCp437(item.typed) + '\n';
    return rows;
}

PassLogReading readPassLog(std::string_view bytes, const KeepMissedItems& keepMissed)
{
    PassLogReading reading;
    // Room for a pass a line, so that a long log is not copied as it grows.
    reading.passes.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')));
    PassCollector collector(reading);
    const Cp437Lookup lookup;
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
        if (auto row = rowFrom(line, lookup, keepMissed)) {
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
