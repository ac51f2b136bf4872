#include "material/exchange/exchange_writer.hpp"

#include "console/ascii.hpp"
#include "console/cp437.hpp"
#include "material/exchange/column_order.hpp"
#include "material/exchange/field_text.hpp"

#include <cstdint>
#include <string>

namespace vek {

namespace {

constexpr char tab = '\t';

std::string utf8Field(std::string_view line)
{
    std::string field;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char byte = line[at];
        if (byte == tab) {
            field += ' ';
        } else if (byte == '&' && at + 1 < line.size() && line[at + 1] == '#') {
            field += "&#38;";
        } else if ((byte == '&' || byte == '<') && startsHtmlSign(line.substr(at))) {
            // Else the reader would take the field for HTML.
            field += byte == '&' ? "&#38;" : "&#60;";
        } else {
            field += utf8Of(cp437ToUnicode(static_cast<std::uint8_t>(byte)));
        }
    }
    return field;
}

std::string quoted(std::string_view field)
{
    std::string text = "\"";
    for (const char c : field) {
        if (c == '"') text += '"';
        text += c;
    }
    return text + '"';
}

bool isBlanks(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// An older export's first line, "tags:" in any case.
bool startsTagsHeader(std::string_view field)
{
    return field.size() >= 5 && equalIgnoringAsciiCase(field.substr(0, 5), "tags:");
}

}  // namespace

std::string exchangeLine(std::string_view french, std::string_view phonetic,
                         std::string_view english)
{
    if (french.empty() && phonetic.empty() && english.empty()) return {};
    std::string fields[3] = {utf8Field(french), utf8Field(phonetic), utf8Field(english)};
    for (std::string& field : fields)
        if (field.starts_with('"')) field = quoted(field);
    // The reader takes a line of blanks and tabs for a blank line, a '#' at its
    // start for a comment, and "tags:" at the start of the file for a header.
    const bool allBlank = isBlanks(fields[0]) && isBlanks(fields[1]) && isBlanks(fields[2]);
    if (fields[0].starts_with('#') || startsTagsHeader(fields[0]) || allBlank)
        fields[0] = quoted(fields[0]);
    // Nor may the first line pass for the column names of a file without
    // headers; a reference keeps a letter from being read as a name.
    if (namesColumns({fields[0], fields[1], fields[2]})) {
        for (std::string& field : fields) {
            if (!isColumnName(field)) continue;
            const std::size_t letter = field.find_first_not_of(' ');
            field.replace(letter, 1,
                          "&#" + std::to_string(static_cast<unsigned char>(field[letter])) + ";");
        }
    }
    return fields[0] + tab + fields[1] + tab + fields[2];
}

}  // namespace vek
