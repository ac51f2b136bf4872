#include "material/exchange/exchange_reader.hpp"

#include "console/ascii.hpp"
#include "console/numbers.hpp"
#include "console/utf8_text.hpp"
#include "material/exchange/column_order.hpp"
#include "material/exchange/field_text.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace vek {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr auto npos = std::string_view::npos;

struct SeparatorName {
    std::string_view name;
    std::string_view separator;
};

constexpr std::array<SeparatorName, 9> separatorNames = {{
    {"tab", "\t"},
    {"comma", ","},
    {"semicolon", ";"},
    {"pipe", "|"},
    {"\t", "\t"},
    {",", ","},
    {";", ";"},
    {"|", "|"},
    {"\\t", "\t"},
}};

// Tried in this order on a file that does not name its separator.
constexpr std::array<std::string_view, 3> guessedSeparators = {"\t", ";", ","};
// A list typed by hand: "le chat - the cat", "le chien = the dog".
constexpr std::array<std::string_view, 2> typedSeparators = {" = ", " - "};
// Cards one after the other on a line, a tab inside each.
constexpr std::string_view cardSeparator = ";";
constexpr int linesForTheGuess = 10;
// A column a header line names: no line of a list holds more fields.
constexpr std::size_t largestColumn = maxExchangeLineLength;

bool isBlankLine(std::string_view line)
{
    return trimmed(line, blanksAndTabs).empty();
}

// A line ends at LF, CR LF or a lone CR, as the editors of every system
// write them.
struct LineEnd {
    std::size_t textEnd;
    std::size_t next;
};

LineEnd lineEndAt(std::string_view bytes, std::size_t at)
{
    const std::size_t end = bytes.find_first_of("\r\n", at);
    if (end == npos) return {bytes.size(), bytes.size()};
    if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
        return {end, end + 2};
    return {end, end + 1};
}

std::string tooLong(std::string_view what)
{
    return std::string(what) + " is longer than " + std::to_string(maxExchangeLineLength) +
           " bytes";
}

// Every line is checked before any is read, so that a bad byte deep inside a
// quoted field is still refused at its own line.
std::optional<ExchangeProblem> firstBadLine(std::string_view bytes)
{
    int line = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        ++line;
        const LineEnd end = lineEndAt(bytes, at);
        const std::string_view text = bytes.substr(at, end.textEnd - at);
        at = end.next;
        if (text.size() > maxExchangeLineLength) return ExchangeProblem{line, tooLong("the line")};
        if (text.find('\0') != npos)
            return ExchangeProblem{line, "the line holds a NUL byte, which no text has"};
        if (!isUtf8(text))
            return ExchangeProblem{line, "the line is not UTF-8 text: save it as UTF-8"};
    }
    return std::nullopt;
}

struct Quoting {
    std::string_view separator = "\t";
    // A file that never says how it quotes, split by tabs, quotes a field
    // only as a whole: "Allo" dit-il is text as it stands.
    bool wholeFieldsOnly = false;
};

struct Closing {
    enum class Kind { Found, NotAtFieldEnd, Never, TooLong } kind;
    std::size_t at = 0;  // of the closing quote
    int lineEnds = 0;
};

// The quote that closes the field opened just before `from`: a lone one (two
// are one quote of the text) followed by the separator or a line end.
Closing closingQuote(std::string_view bytes, std::size_t from, std::string_view separator)
{
    int lineEnds = 0;
    for (std::size_t at = from; at < bytes.size(); ++at) {
        if (at - from > maxExchangeLineLength) return {Closing::Kind::TooLong};
        const char c = bytes[at];
        if (c == '"') {
            if (at + 1 < bytes.size() && bytes[at + 1] == '"') {
                ++at;
                continue;
            }
            if (at + 1 == bytes.size() || bytes.substr(at + 1).starts_with(separator) ||
                bytes[at + 1] == '\r' || bytes[at + 1] == '\n')
                return {Closing::Kind::Found, at, lineEnds};
            return {Closing::Kind::NotAtFieldEnd};
        }
        if (c == '\r' || (c == '\n' && bytes[at - 1] != '\r')) ++lineEnds;
    }
    return {Closing::Kind::Never};
}

// A quoted field's text: doubled quotes are one, and every line end one LF.
std::string unquoted(std::string_view quoted)
{
    std::string text;
    text.reserve(quoted.size());
    for (std::size_t at = 0; at < quoted.size(); ++at) {
        const char c = quoted[at];
        if (c == '"') {
            ++at;  // the second of the pair
            text += '"';
        } else if (c == '\r') {
            if (at + 1 < quoted.size() && quoted[at + 1] == '\n') ++at;
            text += '\n';
        } else {
            text += c;
        }
    }
    return text;
}

struct RawRecord {
    int line = 0;
    int lastLine = 0;
    std::vector<std::string> fields;  // as written, quotes taken off
    std::size_t next = 0;             // where the line after it starts
};

std::variant<RawRecord, ExchangeProblem> readRecord(std::string_view bytes, std::size_t at,
                                                    int line, const Quoting& quoting)
{
    RawRecord raw;
    raw.line = line;
    raw.lastLine = line;
    for (;;) {
        std::optional<std::string> field;
        if (at < bytes.size() && bytes[at] == '"') {
            const Closing closing = closingQuote(bytes, at + 1, quoting.separator);
            switch (closing.kind) {
            case Closing::Kind::Found:
                field = unquoted(bytes.substr(at + 1, closing.at - at - 1));
                raw.lastLine += closing.lineEnds;
                at = closing.at + 1;
                break;
            case Closing::Kind::TooLong:
                return ExchangeProblem{line, tooLong("a quoted field")};
            case Closing::Kind::Never:
                if (!quoting.wholeFieldsOnly)
                    return ExchangeProblem{line, "a double quote opens a field that never closes"};
                break;
            case Closing::Kind::NotAtFieldEnd:
                break;  // the quotes are part of the text
            }
        }
        if (!field) {
            // Searched within the line only, so that a separator the rest of
            // the file lacks costs no more than the line.
            const std::size_t lineEnd = lineEndAt(bytes, at).textEnd;
            const std::size_t found = bytes.substr(at, lineEnd - at).find(quoting.separator);
            const std::size_t end = found == npos ? lineEnd : at + found;
            field = std::string(bytes.substr(at, end - at));
            at = end;
        }
        raw.fields.push_back(std::move(*field));
        if (bytes.substr(at).starts_with(quoting.separator)) {
            at += quoting.separator.size();
            continue;
        }
        raw.next = lineEndAt(bytes, at).next;
        return raw;
    }
}

// The item lines of the file from `at`, blank lines and comments passed over.
class RecordReader {
  public:
    RecordReader(std::string_view bytes, std::size_t at, int line, Quoting quoting)
        : bytes_(bytes), at_(at), line_(line), quoting_(quoting)
    {
    }

    // Nothing at the end of the file.
    std::optional<std::variant<RawRecord, ExchangeProblem>> next()
    {
        while (at_ < bytes_.size()) {
            const LineEnd end = lineEndAt(bytes_, at_);
            const std::string_view text = bytes_.substr(at_, end.textEnd - at_);
            if (isBlankLine(text) || text.starts_with('#')) {
                at_ = end.next;
                ++line_;
                continue;
            }
            auto read = readRecord(bytes_, at_, line_, quoting_);
            if (const auto* raw = std::get_if<RawRecord>(&read)) {
                at_ = raw->next;
                line_ = raw->lastLine + 1;
            }
            return read;
        }
        return std::nullopt;
    }

  private:
    std::string_view bytes_;
    std::size_t at_;
    int line_;
    Quoting quoting_;
};

struct Headers {
    std::optional<std::string> columns;
    bool separator = false;
    std::optional<bool> html;
};

std::optional<ExchangeProblem> readHeader(std::string_view line, int lineNumber,
                                          ExchangeTable& table, Headers& headers)
{
    const std::size_t colon = line.find(':');
    if (colon == npos) return std::nullopt;  // a comment
    const std::string key = lowerCased(trimmed(line.substr(1, colon - 1), blanksAndTabs));
    const std::string_view value = line.substr(colon + 1);
    if (key == "separator") {
        const std::string name = lowerCased(value == "\t" ? value : trimmed(value, blanksAndTabs));
        const auto known = std::find_if(separatorNames.begin(), separatorNames.end(),
                                        [&](const SeparatorName& s) { return s.name == name; });
        if (known == separatorNames.end())
            return ExchangeProblem{lineNumber,
                                   "the separator is not one of tab, comma, semicolon, pipe"};
        table.separator = known->separator;
        headers.separator = true;
    } else if (key == "html") {
        table.html = lowerCased(trimmed(value, blanksAndTabs)) == "true";
        headers.html = table.html;
    } else if (key == "columns") {
        headers.columns = std::string(value);
    } else if (key.ends_with(" column")) {
        const auto column = plainNumber(trimmed(value, blanksAndTabs), largestColumn);
        if (column && *column >= 1) table.reservedColumns.push_back(static_cast<int>(*column));
    }
    return std::nullopt;
}

// An older export starts with "tags:" and the deck's tags instead of "#tags:".
bool isBareTagsHeader(std::string_view line)
{
    return lowerCased(line.substr(0, 5)) == "tags:";
}

std::vector<std::string> splitNames(std::string_view text, std::string_view separator)
{
    std::vector<std::string> names;
    for (;;) {
        const std::size_t end = text.find(separator);
        names.emplace_back(trimmed(text.substr(0, end), blanksAndTabs));
        if (end == npos) return names;
        text.remove_prefix(end + separator.size());
    }
}

// The first separator of the guessed ones that splits each of the first lines
// into the same number of fields; else the first that splits every one of
// them at all (a file that mixes two and three fields); else a tab.
std::string_view guessedSeparator(std::string_view bytes, std::size_t at, int line)
{
    std::optional<std::string_view> splitsEvery;
    for (const std::string_view separator : guessedSeparators) {
        RecordReader reader(bytes, at, line, {separator, separator == "\t"});
        std::vector<std::size_t> counts;
        bool readable = true;
        while (counts.size() < linesForTheGuess) {
            auto read = reader.next();
            if (!read) break;
            const auto* raw = std::get_if<RawRecord>(&*read);
            if (!raw) {
                readable = false;
                break;
            }
            counts.push_back(raw->fields.size());
        }
        if (!readable || counts.empty()) continue;
        const bool split =
            std::all_of(counts.begin(), counts.end(), [](std::size_t count) { return count >= 2; });
        if (!split) continue;
        if (std::all_of(counts.begin(), counts.end(),
                        [&](std::size_t count) { return count == counts.front(); }))
            return separator;
        if (!splitsEvery) splitsEvery = separator;
    }
    return splitsEvery.value_or("\t");
}

// Every line of the file, after the headers, that holds an item.
std::vector<std::string_view> itemLines(std::string_view bytes, std::size_t at)
{
    std::vector<std::string_view> lines;
    while (at < bytes.size()) {
        const LineEnd end = lineEndAt(bytes, at);
        const std::string_view text = bytes.substr(at, end.textEnd - at);
        if (!isBlankLine(text) && !text.starts_with('#')) lines.push_back(text);
        at = end.next;
    }
    return lines;
}

std::size_t occurrences(std::string_view text, std::string_view part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// " - " or " = " when every item line holds exactly one and no tab.
std::optional<std::string_view> typedSeparator(const std::vector<std::string_view>& lines)
{
    if (lines.empty()) return std::nullopt;
    for (const std::string_view separator : typedSeparators)
        if (std::all_of(lines.begin(), lines.end(), [&](std::string_view line) {
                return line.find('\t') == npos && occurrences(line, separator) == 1;
            }))
            return separator;
    return std::nullopt;
}

// A card site's export: "le chat\tthe cat;le chien\tthe dog;...", so that
// every field but a line's first and last holds one semicolon, and some line
// three cards or more: two might be a field that holds a semicolon.
bool cardsOnLines(const std::vector<std::string_view>& lines)
{
    if (lines.empty()) return false;
    bool anyCards = false;
    for (std::string_view line : lines) {
        if (line.ends_with(cardSeparator)) line.remove_suffix(cardSeparator.size());
        std::vector<std::string_view> fields;
        for (std::size_t at = 0;;) {
            const std::size_t tab = line.find('\t', at);
            fields.push_back(line.substr(at, tab == npos ? npos : tab - at));
            if (tab == npos) break;
            at = tab + 1;
        }
        if (fields.size() < 2 || line.find('"') != npos) return false;
        if (fields.front().find(';') != npos || fields.back().find(';') != npos) return false;
        for (std::size_t f = 1; f + 1 < fields.size(); ++f)
            if (occurrences(fields[f], cardSeparator) != 1) return false;
        anyCards = anyCards || fields.size() > 3;
    }
    return anyCards;
}

// A line with a tab is a tab-separated one, whatever its ends: an export's
// line of bars must read back as it was written.
bool isMarkdownRow(std::string_view line)
{
    if (line.find('\t') != npos) return false;
    line = trimmed(line, blanksAndTabs);
    return line.size() >= 2 && line.front() == '|' && line.back() == '|';
}

// "|---|:---:|": the row under a Markdown table's head.
bool isMarkdownRule(std::string_view line)
{
    line = trimmed(line, blanksAndTabs);
    return isMarkdownRow(line) && line.find('-') != npos &&
           line.find_first_not_of("|-: \t") == npos;
}

// A Markdown table's cells, by tabs: "| le chat | the cat |" gives
// "le chat\tthe cat"; "\|" is a bar of the text.
std::string markdownCells(std::string_view line)
{
    line = trimmed(line, blanksAndTabs);
    line = line.substr(1, line.size() - 2);
    std::string cells;
    std::string cell;
    const auto endCell = [&] {
        cells += trimmed(cell, blanksAndTabs);
        cell.clear();
    };
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] == '\\' && at + 1 < line.size() && line[at + 1] == '|') {
            cell += '|';
            ++at;
        } else if (line[at] == '|') {
            endCell();
            cells += '\t';
        } else {
            cell += line[at] == '\t' ? ' ' : line[at];
        }
    }
    endCell();
    return cells;
}

// The bytes as the record reader takes them, with the line of the file each
// of their lines came from.
struct Prepared {
    std::string bytes;
    std::vector<int> fileLines;  // empty: each line is the file's own
};

// Items ended by a separator of their own become lines, each remembering the
// file's line; header and comment lines stay as they are.
Prepared splitItems(std::string_view bytes, std::size_t at, int line,
                    std::string_view itemSeparator)
{
    Prepared prepared;
    prepared.bytes.reserve(bytes.size());
    prepared.bytes.append(bytes.substr(0, at));
    for (int l = 1; l < line; ++l)
        prepared.fileLines.push_back(l);
    for (; at < bytes.size(); ++line) {
        const LineEnd end = lineEndAt(bytes, at);
        std::string_view text = bytes.substr(at, end.textEnd - at);
        at = end.next;
        if (text.starts_with('#')) {
            prepared.bytes.append(text);
            prepared.bytes += '\n';
            prepared.fileLines.push_back(line);
            continue;
        }
        for (;;) {
            const std::size_t found = text.find(itemSeparator);
            prepared.bytes.append(text.substr(0, found));
            prepared.bytes += '\n';
            prepared.fileLines.push_back(line);
            if (found == npos) break;
            text.remove_prefix(found + itemSeparator.size());
        }
    }
    return prepared;
}

Prepared markdownTable(std::string_view bytes, std::size_t at)
{
    Prepared prepared;
    prepared.bytes.reserve(bytes.size());
    prepared.bytes.append(bytes.substr(0, at));
    while (at < bytes.size()) {
        const LineEnd end = lineEndAt(bytes, at);
        const std::string_view text = bytes.substr(at, end.textEnd - at);
        at = end.next;
        // The rule row goes, its line kept blank so that lines keep their numbers.
        if (isMarkdownRow(text) && !isMarkdownRule(text))
            prepared.bytes += markdownCells(text);
        else if (!isMarkdownRule(text))
            prepared.bytes.append(text);
        prepared.bytes += '\n';
    }
    return prepared;
}

// "[sound:chat.mp3]" names a file a unit cannot play.
std::string withoutSounds(std::string_view field, int& dropped)
{
    constexpr std::string_view opening = "[sound:";
    std::string text;
    for (;;) {
        const std::size_t start = field.find(opening);
        const std::size_t end = start == npos ? npos : field.find(']', start + opening.size());
        if (end == npos) {
            text.append(field);
            return text;
        }
        text.append(field.substr(0, start));
        field.remove_prefix(end + 1);
        ++dropped;
    }
}

void trimField(std::string& field)
{
    const std::string_view kept = trimmed(field, blanksAndTabs);
    if (kept.size() != field.size()) field = std::string(kept);
}

}  // namespace

std::variant<ExchangeTable, ExchangeProblem> readExchangeText(std::string_view bytes)
{
    return readExchangeText(bytes, TextChoices{});
}

std::variant<ExchangeTable, ExchangeProblem> readExchangeText(std::string_view bytes,
                                                              const TextChoices& choices)
{
    if (bytes.starts_with(byteOrderMark)) bytes.remove_prefix(byteOrderMark.size());
    if (auto problem = firstBadLine(bytes)) return *problem;

    ExchangeTable table;
    Headers headers;
    std::size_t at = 0;
    int line = 1;
    while (at < bytes.size()) {
        const LineEnd end = lineEndAt(bytes, at);
        const std::string_view text = bytes.substr(at, end.textEnd - at);
        if (text.starts_with('#')) {
            if (auto problem = readHeader(text, line, table, headers)) return *problem;
        } else if (!isBlankLine(text) && !(line == 1 && isBareTagsHeader(text))) {
            break;
        }
        at = end.next;
        ++line;
    }

    Prepared prepared;
    bool namesFirst = false;  // a Markdown table's head
    const std::vector<std::string_view> lines = itemLines(bytes, at);
    if (!choices.separator.empty()) {
        table.separator = choices.separator;
        headers.separator = true;
    }
    if (!choices.itemSeparator.empty()) {
        table.itemSeparator = choices.itemSeparator;
    } else if (!headers.separator && cardsOnLines(lines)) {
        table.itemSeparator = cardSeparator;
        table.separator = "\t";
        headers.separator = true;
        table.guessed.itemSeparator = true;
    }
    if (!table.itemSeparator.empty()) {
        prepared = splitItems(bytes, at, line, table.itemSeparator);
    } else if (!headers.separator && !lines.empty() &&
               std::all_of(lines.begin(), lines.end(), isMarkdownRow)) {
        prepared = markdownTable(bytes, at);
        namesFirst = lines.size() > 1 && isMarkdownRule(lines[1]);
        table.separator = "\t";
        headers.separator = true;
        table.guessed.markdown = true;
    } else if (!headers.separator) {
        if (const auto typed = typedSeparator(lines)) {
            table.separator = *typed;
            table.guessed.separator = true;
            headers.separator = true;  // said as guessed, and not guessed again
        }
    }
    const std::string_view read = prepared.bytes.empty() && prepared.fileLines.empty()
                                      ? bytes
                                      : std::string_view(prepared.bytes);
    const auto fileLine = [&](int readLine) {
        if (prepared.fileLines.empty() || readLine < 1) return readLine;
        const auto index = static_cast<std::size_t>(readLine - 1);
        return index < prepared.fileLines.size() ? prepared.fileLines[index]
                                                 : prepared.fileLines.back();
    };
    const auto problemAt = [&](ExchangeProblem problem) {
        problem.line = fileLine(problem.line);
        return problem;
    };

    if (!headers.separator) {
        table.separator = guessedSeparator(read, at, line);
        table.guessed.separator = true;
    }
    RecordReader reader(read, at, line,
                        {table.separator, !headers.separator && table.separator == "\t"});
    bool firstRecord = true;
    while (auto next = reader.next()) {
        if (auto* problem = std::get_if<ExchangeProblem>(&*next))
            return problemAt(std::move(*problem));
        RawRecord& raw = std::get<RawRecord>(*next);
        ExchangeRecord record;
        record.line = fileLine(raw.line);
        record.lastLine = std::max(record.line, fileLine(raw.lastLine));
        // Names as written: a field with a reference in it is no name.
        const bool first = std::exchange(firstRecord, false);
        if (first && !headers.columns && (namesFirst || namesColumns(raw.fields))) {
            for (const std::string& name : raw.fields)
                table.columnNames.emplace_back(trimmed(name, blanksAndTabs));
            table.guessed.columnNamesLine = record.line;
            continue;
        }
        for (std::string& field : raw.fields) {
            if (field.size() > maxExchangeLineLength)
                return ExchangeProblem{record.line, tooLong("a field")};
            bool html = table.html;
            if (!headers.html && holdsHtml(field)) {
                html = true;
                if (table.guessed.htmlFields++ == 0) table.guessed.firstHtmlLine = record.line;
            }
            field = fieldText(withoutSounds(field, table.guessed.soundsDropped), html);
            // A blank at either end can never be typed.
            trimField(field);
        }
        record.fields = RecordFields(raw.fields);
        if (table.records.size() == maxExchangeRecords)
            return ExchangeProblem{record.line, "the list holds more than " +
                                                    std::to_string(maxExchangeRecords) +
                                                    " items, more than an import takes"};
        table.records.push_back(std::move(record));
    }

    if (headers.columns) table.columnNames = splitNames(*headers.columns, table.separator);
    return table;
}

}  // namespace vek
