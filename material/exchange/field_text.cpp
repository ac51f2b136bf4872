#include "material/exchange/field_text.hpp"

#include "console/ascii.hpp"
#include "console/cp437.hpp"

#include <algorithm>
#include <array>
#include <optional>

namespace vek {

namespace {

struct Entity {
    std::string_view name;
    char32_t character;
};

constexpr std::array<Entity, 64> namedEntities = {{
    {"nbsp", U'\u00A0'},   {"amp", U'&'},         {"lt", U'<'},          {"gt", U'>'},
    {"quot", U'"'},        {"apos", U'\''},       {"agrave", U'\u00E0'}, {"aacute", U'\u00E1'},
    {"acirc", U'\u00E2'},  {"auml", U'\u00E4'},   {"aelig", U'\u00E6'},  {"ccedil", U'\u00E7'},
    {"egrave", U'\u00E8'}, {"eacute", U'\u00E9'}, {"ecirc", U'\u00EA'},  {"euml", U'\u00EB'},
    {"igrave", U'\u00EC'}, {"iacute", U'\u00ED'}, {"icirc", U'\u00EE'},  {"iuml", U'\u00EF'},
    {"ntilde", U'\u00F1'}, {"ograve", U'\u00F2'}, {"oacute", U'\u00F3'}, {"ocirc", U'\u00F4'},
    {"ouml", U'\u00F6'},   {"ugrave", U'\u00F9'}, {"uacute", U'\u00FA'}, {"ucirc", U'\u00FB'},
    {"uuml", U'\u00FC'},   {"yuml", U'\u00FF'},   {"oelig", U'\u0153'},  {"Agrave", U'\u00C0'},
    {"Aacute", U'\u00C1'}, {"Acirc", U'\u00C2'},  {"Auml", U'\u00C4'},   {"AElig", U'\u00C6'},
    {"Ccedil", U'\u00C7'}, {"Egrave", U'\u00C8'}, {"Eacute", U'\u00C9'}, {"Ecirc", U'\u00CA'},
    {"Euml", U'\u00CB'},   {"Icirc", U'\u00CE'},  {"Iuml", U'\u00CF'},   {"Ntilde", U'\u00D1'},
    {"Ocirc", U'\u00D4'},  {"Ouml", U'\u00D6'},   {"Ugrave", U'\u00D9'}, {"Ucirc", U'\u00DB'},
    {"Uuml", U'\u00DC'},   {"Yuml", U'\u0178'},   {"OElig", U'\u0152'},  {"szlig", U'\u00DF'},
    {"laquo", U'\u00AB'},  {"raquo", U'\u00BB'},  {"lsquo", U'\u2018'},  {"rsquo", U'\u2019'},
    {"ldquo", U'\u201C'},  {"rdquo", U'\u201D'},  {"ndash", U'\u2013'},  {"mdash", U'\u2014'},
    {"hellip", U'\u2026'}, {"deg", U'\u00B0'},    {"euro", U'\u20AC'},   {"middot", U'\u00B7'},
}};

// Tags that start a new line in a browser; the field keeps a blank for them.
constexpr std::array<std::string_view, 23> breakingTags = {
    "br", "div", "p",  "li", "tr", "td", "th", "ol",    "ul",    "hr",         "h1",  "h2",
    "h3", "h4",  "h5", "h6", "dl", "dt", "dd", "table", "tbody", "blockquote", "pre",
};

// The tags of formatted text that other tools write; a field that holds one of
// them, or a named entity, is HTML even where the file does not say so.
constexpr std::array<std::string_view, 17> inlineTags = {
    "b",   "i",   "u",     "s",      "em",   "strong", "span", "font", "sub",
    "sup", "big", "small", "strike", "code", "a",      "img",  "mark",
};

constexpr std::size_t longestReference = 12;  // "&#x10FFFF;" and room to spare

bool isUsableCharacter(unsigned long value)
{
    return value > 0 && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
}

// The character a reference at the start of text stands for, and its length.
struct Reference {
    char32_t character;
    std::size_t length;
};

std::optional<Reference> numericReference(std::string_view text)
{
    if (text.size() < 4 || text[1] != '#') return std::nullopt;
    const bool hex = text[2] == 'x' || text[2] == 'X';
    std::size_t at = hex ? 3 : 2;
    unsigned long value = 0;
    const std::size_t firstDigit = at;
    while (at < text.size() && at < longestReference) {
        const char c = text[at];
        int digit = -1;
        if (isAsciiDigit(c))
            digit = c - '0';
        else if (hex && isAsciiHexDigit(c))
            digit = lowerAscii(c) - 'a' + 10;
        if (digit < 0) break;
        value = value * (hex ? 16u : 10u) + static_cast<unsigned long>(digit);
        ++at;
    }
    if (at == firstDigit || at >= text.size() || text[at] != ';' || !isUsableCharacter(value))
        return std::nullopt;
    return Reference{static_cast<char32_t>(value), at + 1};
}

std::optional<Reference> namedReference(std::string_view text)
{
    const std::size_t end = text.find(';');
    if (end == std::string_view::npos || end > longestReference) return std::nullopt;
    const std::string_view name = text.substr(1, end - 1);
    const auto entity = std::find_if(namedEntities.begin(), namedEntities.end(),
                                     [name](const Entity& e) { return e.name == name; });
    if (entity == namedEntities.end()) return std::nullopt;
    return Reference{entity->character, end + 1};
}

// The length of a tag at the start of text, and whether it breaks the line;
// nothing when the '<' starts no tag (a plain "a < b").
struct Tag {
    std::size_t length;
    bool breaksLine;
    bool known;  // one of the tags above
};

std::optional<Tag> tagAt(std::string_view text)
{
    if (text.size() < 3) return std::nullopt;
    std::size_t at = 1;
    if (text[at] == '/') ++at;
    if (text[at] != '!' && !isAsciiLetter(text[at])) return std::nullopt;
    const std::size_t end = text.find('>', at);
    if (end == std::string_view::npos) return std::nullopt;
    std::size_t nameEnd = at;
    while (nameEnd < end && isAsciiLetterOrDigit(text[nameEnd]))
        ++nameEnd;
    std::string name(text.substr(at, nameEnd - at));
    std::transform(name.begin(), name.end(), name.begin(), lowerAscii);
    const bool breaks =
        std::find(breakingTags.begin(), breakingTags.end(), name) != breakingTags.end();
    const bool known =
        breaks || std::find(inlineTags.begin(), inlineTags.end(), name) != inlineTags.end();
    // "<b>", "</b>", "<br/>", "<p class=x>": the name ends the tag or a blank follows it.
    const char after = text[nameEnd];
    return Tag{end + 1, breaks, known && (after == '>' || after == '/' || after == ' ')};
}

std::string shrinkBlanks(std::string_view text)
{
    std::string shrunk;
    for (const char c : text) {
        if (c == ' ' && (shrunk.empty() || shrunk.back() == ' ')) continue;
        shrunk += c;
    }
    if (!shrunk.empty() && shrunk.back() == ' ') shrunk.pop_back();
    return shrunk;
}

}  // namespace

bool startsHtmlSign(std::string_view text)
{
    if (text.starts_with('<')) {
        const auto tag = tagAt(text);
        return tag && tag->known;
    }
    return text.starts_with('&') && namedReference(text).has_value();
}

bool holdsHtml(std::string_view raw)
{
    for (std::size_t at = raw.find_first_of("<&"); at != std::string_view::npos;
         at = raw.find_first_of("<&", at + 1))
        if (startsHtmlSign(raw.substr(at))) return true;
    return false;
}

std::string fieldText(std::string_view raw, bool html)
{
    std::string text;
    text.reserve(raw.size());
    for (std::size_t at = 0; at < raw.size();) {
        const char c = raw[at];
        if (c == '\r' && at + 1 < raw.size() && raw[at + 1] == '\n') {
            text += ' ';  // one line break, one blank
            at += 2;
        } else if (c == '\r' || c == '\n' || c == '\t') {
            text += ' ';
            ++at;
        } else if (c == '&') {
            const std::string_view rest = raw.substr(at);
            std::optional<Reference> reference = numericReference(rest);
            if (!reference && html) reference = namedReference(rest);
            if (reference) {
                text += utf8Of(reference->character);
                at += reference->length;
            } else {
                text += c;
                ++at;
            }
        } else if (c == '<' && html) {
            if (const auto tag = tagAt(raw.substr(at))) {
                if (tag->breaksLine) text += ' ';
                at += tag->length;
            } else {
                text += c;
                ++at;
            }
        } else {
            text += c;
            ++at;
        }
    }
    if (!html) return text;
    // A no-break space is a blank to the learner and shrinks like one.
    std::string blanks;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text.compare(at, 2, "\xC2\xA0") == 0) {
            blanks += ' ';
            ++at;
        } else {
            blanks += text[at];
        }
    }
    return shrinkBlanks(blanks);
}

}  // namespace vek
