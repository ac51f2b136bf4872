#include "material/exchange/exchange_reader.hpp"

#include "material/exchange/field_text.hpp"
#include "material/exchange/utf8_text.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <csv.h>
#include <optional>

namespace vek {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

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

std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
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

// libcsv's parser with blanks kept (they belong to a field) and LF alone
// ending a record, so that a lone CR stays inside its line.
int noBlanks(unsigned char)
{
    return 0;
}

int lineFeedEnds(unsigned char c)
{
    return c == '\n';
}

struct Collector {
    bool html = false;
    int recordLine = 0;
    std::vector<std::string> fields;
    std::vector<ExchangeRecord>* records = nullptr;
    bool fieldTooLong = false;
};

void takeField(void* bytes, std::size_t length, void* data)
{
    auto& collector = *static_cast<Collector*>(data);
    if (length > maxExchangeLineLength) collector.fieldTooLong = true;
    const std::string_view raw =
        bytes ? std::string_view(static_cast<const char*>(bytes), length) : std::string_view();
    collector.fields.push_back(fieldText(raw, collector.html));
}

void takeRecord(int, void* data)
{
    auto& collector = *static_cast<Collector*>(data);
    collector.records->push_back({collector.recordLine, std::move(collector.fields)});
    collector.fields.clear();
}

class QuotedFieldParser {
  public:
    QuotedFieldParser()
    {
        if (csv_init(&parser_, CSV_STRICT_FINI) != 0) throw std::bad_alloc();
        csv_set_space_func(&parser_, noBlanks);
        csv_set_term_func(&parser_, lineFeedEnds);
    }
    ~QuotedFieldParser() { csv_free(&parser_); }
    QuotedFieldParser(const QuotedFieldParser&) = delete;
    QuotedFieldParser& operator=(const QuotedFieldParser&) = delete;

    void setSeparator(char separator)
    {
        csv_set_delim(&parser_, static_cast<unsigned char>(separator));
    }

    void feed(std::string_view bytes, Collector& collector)
    {
        if (csv_parse(&parser_, bytes.data(), bytes.size(), takeField, takeRecord, &collector) !=
            bytes.size())
            throw std::bad_alloc();
    }

    // False when the last field opened a quote it never closed.
    bool finish(Collector& collector)
    {
        return csv_fini(&parser_, takeField, takeRecord, &collector) == 0;
    }

  private:
    csv_parser parser_{};
};

struct Headers {
    std::optional<std::string> columns;
};

std::optional<ExchangeProblem> readHeader(std::string_view line, int lineNumber,
                                          ExchangeTable& table, Headers& headers)
{
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;  // a comment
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
    } else if (key == "html") {
        table.html = lowerCase(trimmed(value)) == "true";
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

std::vector<std::string> splitNames(std::string_view text, char separator)
{
    std::vector<std::string> names;
    for (;;) {
        const std::size_t end = text.find(separator);
        names.emplace_back(trimmed(text.substr(0, end)));
        if (end == std::string_view::npos) return names;
        text.remove_prefix(end + 1);
    }
}

}  // namespace

std::variant<ExchangeTable, ExchangeProblem> readExchangeText(std::string_view bytes)
{
    if (bytes.starts_with(byteOrderMark)) bytes.remove_prefix(byteOrderMark.size());

    ExchangeTable table;
    Headers headers;
    QuotedFieldParser parser;
    Collector collector;
    collector.records = &table.records;
    bool separatorSet = false;
    bool insideField = false;  // a quoted field goes on over a line end
    int lineNumber = 0;
    std::string fed;

    while (!bytes.empty()) {
        ++lineNumber;
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);

        if (line.size() > maxExchangeLineLength)
            return ExchangeProblem{lineNumber, "the line is longer than " +
                                                   std::to_string(maxExchangeLineLength) +
                                                   " bytes"};
        if (!isUtf8(line)) return ExchangeProblem{lineNumber, "the line is not UTF-8 text"};

        if (!insideField) {
            if (isBlankLine(line)) continue;
            if (line.starts_with('#')) {
                if (table.records.empty()) {
                    if (auto problem = readHeader(line, lineNumber, table, headers))
                        return *problem;
                }
                continue;
            }
            if (!separatorSet) {
                parser.setSeparator(table.separator);
                collector.html = table.html;
                separatorSet = true;
            }
            collector.recordLine = lineNumber;
        }
        fed.assign(line);
        fed += '\n';
        const std::size_t recordsBefore = table.records.size();
        parser.feed(fed, collector);
        if (collector.fieldTooLong)
            return ExchangeProblem{collector.recordLine, "a field is longer than " +
                                                             std::to_string(maxExchangeLineLength) +
                                                             " bytes"};
        insideField = table.records.size() == recordsBefore;
    }
    if (!parser.finish(collector) || insideField)
        return ExchangeProblem{collector.recordLine,
                               "a double quote opens a field that never closes"};
    if (headers.columns) table.columnNames = splitNames(*headers.columns, table.separator);
    return table;
}

}  // namespace vek
