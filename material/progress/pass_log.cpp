#include "material/progress/pass_log.hpp"

#include "console/ascii.hpp"
#include "console/cp437.hpp"
#include "console/numbers.hpp"
#include "console/utf8_text.hpp"
#include "material/unit/unit_item.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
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

    // False for bytes that are no UTF-8, or a character code page 437 has
    // not got. Into a text kept from row to row, so that its room is reused.
    bool cp437Into(std::string_view utf8, std::string& text) const
    {
        if (isPlainAscii(utf8)) {
            // Not assign: its care for overlapping texts costs more than the
            // copy of a short one.
            text.resize(utf8.size());
            std::copy(utf8.begin(), utf8.end(), text.begin());
            return true;
        }
        text.clear();
        return convert(utf8, [&](char byte) { text += byte; });
    }

    // The same test, for a text that is not kept.
    bool isCp437Text(std::string_view utf8) const
    {
        return isPlainAscii(utf8) || convert(utf8, [](char) {});
    }

  private:
    static bool isPlainAscii(std::string_view text)
    {
        return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c < 127; });
    }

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
    if (text.size() > 2) return std::nullopt;
    const auto value = plainNumber(text, mostPerPass);
    if (!value) return std::nullopt;
    return static_cast<int>(*value);
}

constexpr std::size_t fieldCount = columns.size();

constexpr std::size_t itemFieldCount = 4;  // item, french, expected, typed

// The fields of a line, when it has that many. Tab by tab, with memchr: a log
// holds millions of lines.
template <std::size_t fieldCount>
std::optional<std::array<std::string_view, fieldCount>> fieldsOf(std::string_view line)
{
    std::array<std::string_view, fieldCount> fields;
    std::size_t start = 0;
    for (std::size_t field = 0; field + 1 < fieldCount; ++field) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) return std::nullopt;
        fields[field] = line.substr(start, tab - start);
        start = tab + 1;
    }
    fields[fieldCount - 1] = line.substr(start);
    if (fields[fieldCount - 1].find('\t') != std::string_view::npos) return std::nullopt;
    return fields;
}

// The first five fields of a row: those of its pass.
struct RowHead {
    std::string_view time;
    std::string_view unitFile;  // UTF-8, as the log holds it
    PassDirection direction = PassDirection::EnglishToFrench;
    int score = 0;
    int missedCount = 0;
};

std::optional<RowHead> headOf(const std::array<std::string_view, fieldCount>& field,
                              const Cp437Lookup& lookup)
{
    RowHead head;
    if (!isLocalTime(field[0])) return std::nullopt;
    head.time = field[0];
    if (field[1].empty() || !lookup.isCp437Text(field[1])) return std::nullopt;
    head.unitFile = field[1];
    if (field[2] == englishToFrench)
        head.direction = PassDirection::EnglishToFrench;
    else if (field[2] == frenchToEnglish)
        head.direction = PassDirection::FrenchToEnglish;
    else if (field[2] == dictation)
        head.direction = PassDirection::Dictation;
    else
        return std::nullopt;
    const auto score = countFrom(field[3]);
    const auto missed = countFrom(field[4]);
    if (!score || !missed) return std::nullopt;
    head.score = *score;
    head.missedCount = *missed;
    return head;
}

bool operator==(const RowHead& a, const RowHead& b)
{
    return a.time == b.time && a.unitFile == b.unitFile && a.direction == b.direction &&
           a.score == b.score && a.missedCount == b.missedCount;
}

}  // namespace

// Rows gathered into passes. A pass whose rows stop early is dropped whole; a
// row of a missed item whose item cannot be read leaves its pass standing, as
// its first fields hold the score.
class PassCollector {
  public:
    PassCollector(const PassSink& sink, const KeepMissedItems& keepMissed, std::size_t& badLines,
                  std::size_t& rows)
        : sink_(sink), keepMissed_(keepMissed), badLines_(badLines), rows_(rows)
    {
    }

    // A line that is no header and no empty line.
    void add(std::string_view line)
    {
        // The next row of the pass coming: its first fields, the bytes of the
        // row before, need no second reading.
        if (pendingRows_ > 0 && line.starts_with(pendingPrefix_)) {
            const auto item = fieldsOf<itemFieldCount>(line.substr(pendingPrefix_.size()));
            if (item && addRow((*item)[0], (*item)[1], (*item)[2], (*item)[3])) return;
        }
        const auto fields = fieldsOf<fieldCount>(line);
        const auto head = fields ? headOf(*fields, lookup_) : std::nullopt;
        if (!head) {
            dropPending();
            ++badLines_;
            return;
        }
        const auto& field = *fields;
        if (head->missedCount == 0) {
            dropPending();
            // The one row of a pass that missed nothing.
            for (std::size_t i = 5; i < fieldCount; ++i)
                if (!field[i].empty()) {
                    ++badLines_;
                    return;
                }
            start(*head, line.substr(0, 0));
            ++rows_;
            deliver();
            return;
        }
        if (pendingRows_ > 0 && *head == pendingHead_ &&
            addRow(field[5], field[6], field[7], field[8]))
            return;
        dropPending();
        start(*head, line.substr(0, static_cast<std::size_t>(field[5].data() - line.data())));
        addRow(field[5], field[6], field[7], field[8]);
    }

    void dropPending()
    {
        badLines_ += static_cast<std::size_t>(pendingRows_);
        pendingRows_ = 0;
    }

  private:
    // The texts of the pass go into those of the one before, which the sink
    // has most often left where they were.
    void start(const RowHead& head, std::string_view prefix)
    {
        pendingPrefix_.assign(prefix);
        pendingHead_ = head;
        pending_.time.assign(head.time);
        pendingHead_.time = pending_.time;
        pendingUnit_.assign(head.unitFile);
        pendingHead_.unitFile = pendingUnit_;
        lookup_.cp437Into(head.unitFile, pending_.unitFile);
        pending_.direction = head.direction;
        pending_.score = head.score;
        pendingItems_ = 0;
        keepItems_ = !keepMissed_ || keepMissed_(pending_);
        pendingRows_ = 0;
        pendingGoodRows_ = 0;
        pendingBadRows_ = 0;
        pendingLastItem_ = 0;
    }

    // A row of the pending pass, unless its item number says that a new pass
    // begins there.
    bool addRow(std::string_view number, std::string_view french, std::string_view expected,
                std::string_view typed)
    {
        const auto itemNumber = countFrom(number);
        const bool itemFits = itemNumber && *itemNumber > 0;
        if (itemFits && pendingRows_ > 0 && *itemNumber <= pendingLastItem_) return false;
        ++pendingRows_;
        if (itemFits && readItem(*itemNumber, french, expected, typed)) {
            pendingLastItem_ = *itemNumber;
            ++pendingGoodRows_;
        } else {
            ++pendingBadRows_;
        }
        if (pendingRows_ == pendingHead_.missedCount) deliver();
        return true;
    }

    bool readItem(int itemNumber, std::string_view frenchText, std::string_view expectedText,
                  std::string_view typedText)
    {
        if (!keepItems_)
            return lookup_.isCp437Text(frenchText) && lookup_.isCp437Text(expectedText) &&
                   lookup_.isCp437Text(typedText);
        // Into the items of the pass before, their room kept: a long log
        // holds millions of them.
        auto& items = pending_.missed;
        if (pendingItems_ == items.size()) items.emplace_back();
        MissedItem& item = items[pendingItems_];
        if (!lookup_.cp437Into(frenchText, item.french) ||
            !lookup_.cp437Into(expectedText, item.expected) ||
            !lookup_.cp437Into(typedText, item.typed))
            return false;
        item.itemNumber = itemNumber;
        ++pendingItems_;
        return true;
    }

    void deliver()
    {
        badLines_ += static_cast<std::size_t>(pendingBadRows_);
        rows_ += static_cast<std::size_t>(pendingGoodRows_);
        pendingRows_ = 0;
        pending_.missed.resize(pendingItems_);
        sink_(pending_);
    }

    const PassSink& sink_;
    const KeepMissedItems& keepMissed_;
    std::size_t& badLines_;
    std::size_t& rows_;
    const Cp437Lookup lookup_;
    RowHead pendingHead_;        // the pass whose rows are coming, while pendingRows_ > 0
    std::string pendingUnit_;    // as the log holds it
    std::string pendingPrefix_;  // the first five fields of its rows, as the log holds them
    PassRecord pending_;
    bool keepItems_ = true;
    std::size_t pendingItems_ = 0;  // of pending_.missed, those of this pass
    int pendingRows_ = 0;
    int pendingGoodRows_ = 0;
    int pendingBadRows_ = 0;
    int pendingLastItem_ = 0;
};

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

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

PassLogReader::PassLogReader(PassSink sink, KeepMissedItems keepMissed)
    : sink_(std::move(sink)), keepMissed_(std::move(keepMissed)),
      collector_(std::make_unique<PassCollector>(sink_, keepMissed_, badLines_, rows_))
{
    header_ = passLogHeader();
    header_.pop_back();
}

PassLogReader::~PassLogReader() = default;

void PassLogReader::read(std::string_view bytes)
{
    if (!carry_.empty()) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) {
            carry_.append(bytes);
            return;
        }
        carry_.append(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
        const std::string line = std::move(carry_);
        carry_.clear();
        readLine(line);
    }
    for (;;) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) break;
        readLine(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
    }
    carry_.assign(bytes);
}

void PassLogReader::readLine(std::string_view line)
{
    // Some editors begin a UTF-8 file with a byte order mark.
    if (!started_ && line.starts_with(byteOrderMark)) line.remove_prefix(byteOrderMark.size());
    started_ = true;
    // A spreadsheet that saves the file may end its lines with CR LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // An empty line is no damage: a drill that found the log cut short
    // ends that line before its own record.
    if (line.empty()) return;
    if (line == header_) {
        collector_->dropPending();
        return;
    }
    collector_->add(line);
}

std::size_t PassLogReader::finish()
{
    if (!carry_.empty()) {
        // Cut while it was written: even a line that reads well may be short.
        collector_->dropPending();
        ++badLines_;
        carry_.clear();
    }
    collector_->dropPending();
    return badLines_;
}

PassLogReading readPassLog(std::string_view bytes, const KeepMissedItems& keepMissed)
{
    PassLogReading reading;
    PassLogReader reader([&](PassRecord& pass) { reading.passes.push_back(std::move(pass)); },
                         keepMissed);
    reader.read(bytes);
    reading.badLines = reader.finish();
    reading.rows = reader.rows();
    return reading;
}

}  // namespace vek
