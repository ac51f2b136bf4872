#include "material/exchange/exchange_reader.hpp"

#include "console/ascii.hpp"
#include "material/exchange/column_order.hpp"
#include "material/exchange/field_text.hpp"
#include "console/utf8_text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <utility>

namespace vek {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr auto npos = std::string_view::npos;

struct SeparatorName {
    std::string_view name;
    char separator;
};

constexpr std::array<SeparatorName, 9> separatorNames = {{
    {"tab", '\t'},
    {"comma", ','},
    {"semicolon", ';'},
    {"pipe", '|'},
    {"\t", '\t'},
    {",", ','},
    {";", ';'},
    {"|", '|'},
    {"\\t", '\t'},
}};

// Tried in this order on a file that does not name its separator.
constexpr std::array<char, 3> guessedSeparators = {'\t', ';', ','};
constexpr int linesForTheGuess = 10;

std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), lowerAscii);
    return lower;
}

std::string_view trimmed(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isBlankLine(std::string_view line)
{
    return trimmed(line).empty();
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
    char separator = '\t';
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
Closing closingQuote(std::string_view bytes, std::size_t from, char separator)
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
            if (at + 1 == bytes.size() || bytes[at + 1] == separator || bytes[at + 1] == '\r' ||
                bytes[at + 1] == '\n')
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
    ExchangeRecord record;  // fields as written, quotes taken off
    std::size_t next = 0;   // where the line after it starts
};

std::variant<RawRecord, ExchangeProblem> readRecord(std::string_view bytes, std::size_t at,
                                                    int line, const Quoting& quoting)
{
    RawRecord raw;
    raw.record.line = line;
    raw.record.lastLine = line;
    const char stops[] = {quoting.separator, '\r', '\n', '\0'};
    for (;;) {
        std::optional<std::string> field;
        if (at < bytes.size() && bytes[at] == '"') {
            const Closing closing = closingQuote(bytes, at + 1, quoting.separator);
            switch (closing.kind) {
            case Closing::Kind::Found:
                field = unquoted(bytes.substr(at + 1, closing.at - at - 1));
                raw.record.lastLine += closing.lineEnds;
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
            const std::size_t end = std::min(bytes.find_first_of(stops, at), bytes.size());
            field = std::string(bytes.substr(at, end - at));
            at = end;
        }
        raw.record.fields.push_back(std::move(*field));
        if (at < bytes.size() && bytes[at] == quoting.separator) {
            ++at;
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
                line_ = raw->record.lastLine + 1;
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
    const std::string key = lowerCase(trimmed(line.substr(1, colon - 1)));
    const std::string_view value = line.substr(colon + 1);
    if (key == "separator") {
        const std::string name = lowerCase(value == "\t" ? value : trimmed(value));
        const auto known = std::find_if(separatorNames.begin(), separatorNames.end(),
                                        [&](const SeparatorName& s) { return s.name == name; });
        if (known == separatorNames.end())
            return ExchangeProblem{lineNumber,
                                   "the separator is not one of tab, comma, semicolon, pipe"};
        table.separator = known->separator;
        headers.separator = true;
    } else if (key == "html") {
        table.html = lowerCase(trimmed(value)) == "true";
        headers.html = table.html;
    } else if (key == "columns") {
        headers.columns = std::string(value);
    } else if (key.ends_with(" column")) {
        const std::string_view number = trimmed(value);
        int column = 0;
        const auto [end, error] =
            std::from_chars(number.data(), number.data() + number.size(), column);
        if (error == std::errc() && end == number.data() + number.size() && column >= 1)
            table.reservedColumns.push_back(column);
    }
    return std::nullopt;
}

// An older export starts with "tags:" and the deck's tags instead of "#tags:".
bool isBareTagsHeader(std::string_view line)
{
    return lowerCase(line.substr(0, 5)) == "tags:";
}

std::vector<std::string> splitNames(std::string_view text, char separator)
{
    std::vector<std::string> names;
    for (;;) {
        const std::size_t end = text.find(separator);
        names.emplace_back(trimmed(text.substr(0, end)));
        if (end == npos) return names;
        text.remove_prefix(end + 1);
    }
}

// The first separator of the guessed ones that splits each of the first lines
// into the same number of fields; else the first that splits every one of
// them at all (a file that mixes two and three fields); else a tab.
char guessedSeparator(std::string_view bytes, std::size_t at, int line)
{
    std::optional<char> splitsEvery;
    for (const char separator : guessedSeparators) {
        RecordReader reader(bytes, at, line, {separator, separator == '\t'});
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
            counts.push_back(raw->record.fields.size());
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
    return splitsEvery.value_or('\t');
}

}  // namespace

std::variant<ExchangeTable, ExchangeProblem> readExchangeText(std::string_view bytes)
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

    if (!headers.separator) {
        table.separator = guessedSeparator(bytes, at, line);
        table.guessed.separator = true;
    }
    RecordReader reader(bytes, at, line,
                        {table.separator, !headers.separator && table.separator == '\t'});
    bool firstRecord = true;
    while (auto read = reader.next()) {
        if (auto* problem = std::get_if<ExchangeProblem>(&*read)) return std::move(*problem);
        ExchangeRecord record = std::move(std::get<RawRecord>(*read).record);
        // Names as written: a field with a reference in it is no name.
        const bool first = std::exchange(firstRecord, false);
        if (first && !headers.columns && namesColumns(record.fields)) {
            for (const std::string& name : record.fields)
                table.columnNames.emplace_back(trimmed(name));
            table.guessed.columnNamesLine = record.line;
            continue;
        }
        for (std::string& field : record.fields) {
            if (field.size() > maxExchangeLineLength)
                return ExchangeProblem{record.line, tooLong("a field")};
            bool html = table.html;
            if (!headers.html && holdsHtml(field)) {
                html = true;
                if (table.guessed.htmlFields++ == 0) table.guessed.firstHtmlLine = record.line;
            }
            field = fieldText(field, html);
        }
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
