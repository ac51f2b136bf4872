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
    // Looked for within the longest name only: a field of a million '&' is
    // read in one pass, not a search of its rest at each of them.
    const std::size_t end = text.substr(0, longestReference + 1).find(';');
    if (end == std::string_view::npos || end > longestReference) return std::nullopt;
    const std::string_view name = text.substr(1, end - 1);
    const auto entity = std::find_if(namedEntities.begin(), namedEntities.end(),
                                     [name](const Entity& e) { return e.name == name; });
    if (entity == namedEntities.end()) return std::nullopt;
    return Reference{entity->character, end + 1};
}

// The next place of a character at or after a place that only grows, found
// with one pass over the text however often it is asked.
class NextOf {
  public:
    NextOf(std::string_view text, char wanted) : text_(text), wanted_(wanted) {}
    std::size_t from(std::size_t at)
    {
        if (found_ != std::string_view::npos && found_ >= at) return found_;
        if (exhausted_) return std::string_view::npos;
        found_ = text_.find(wanted_, at);
        exhausted_ = found_ == std::string_view::npos;
        return found_;
    }

  private:
    std::string_view text_;
    char wanted_;
    std::size_t found_ = std::string_view::npos;
    bool exhausted_ = false;
};

// The length of a tag at the place of a '<', and whether it breaks the line;
// nothing when the '<' starts no tag (a plain "a < b").
struct Tag {
    std::size_t length;
    bool breaksLine;
    bool known;  // one of the tags above
};

// The longest tag name worth looking up: "blockquote".
constexpr std::size_t longestTagName = 10;

std::optional<Tag> tagAt(std::string_view raw, std::size_t start, NextOf& closing)
{
    const std::string_view text = raw.substr(start);
    if (text.size() < 3) return std::nullopt;
    std::size_t at = 1;
    if (text[at] == '/') ++at;
    if (text[at] != '!' && !isAsciiLetter(text[at])) return std::nullopt;
    const std::size_t close = closing.from(start + at);
    if (close == std::string_view::npos) return std::nullopt;
    const std::size_t end = close - start;
    std::size_t nameEnd = at;
    while (nameEnd < end && isAsciiLetterOrDigit(text[nameEnd]))
        ++nameEnd;
    std::string name(text.substr(at, std::min(nameEnd - at, longestTagName + 1)));
    std::transform(name.begin(), name.end(), name.begin(), lowerAscii);
    const bool breaks =
        std::find(breakingTags.begin(), breakingTags.end(), name) != breakingTags.end();
    const bool known =
        breaks || std::find(inlineTags.begin(), inlineTags.end(), name) != inlineTags.end();
    // "<b>", "</b>", "<br/>", "<p class=x>": the name ends the tag or a blank follows it.
    const char after = text[nameEnd];
    return Tag{end + 1, breaks, known && (after == '>' || after == '/' || after == ' ')};
}

bool htmlSignAt(std::string_view raw, std::size_t at, NextOf& closing)
{
    if (raw[at] == '<') {
        const auto tag = tagAt(raw, at, closing);
        return tag && tag->known;
    }
    return raw[at] == '&' && namedReference(raw.substr(at)).has_value();
}

// The text of a field as it is built, line by line: no blank at a line's
// ends (none can be typed), runs of blanks shrunk to one in HTML, and the
// lines joined as one can type them, "to go, to fit". A line that ends in its
// own comma or semicolon takes a blank only. One pass, into one string.
class JoinedLines {
  public:
    JoinedLines(std::size_t size, bool shrink) : shrink_(shrink) { text_.reserve(size); }

    void add(char c)
    {
        if (c == ' ') {
            // Blanks wait for the next character of the line: at its end they go.
            if (!shrink_ || blanks_ == 0) ++blanks_;
            return;
        }
        if (lineStart_) {
            if (!text_.empty()) text_ += text_.back() == ',' || text_.back() == ';' ? " " : ", ";
            lineStart_ = false;
        } else {
            text_.append(blanks_, ' ');
        }
        blanks_ = 0;
        text_ += c;
    }
    void add(std::string_view characters)
    {
        for (const char c : characters)
            add(c);
    }
    void endLine()
    {
        blanks_ = 0;
        lineStart_ = true;
    }
    std::string text() && { return std::move(text_); }

  private:
    std::string text_;
    std::size_t blanks_ = 0;
    bool lineStart_ = true;
    bool shrink_;
};

}  // namespace

bool startsHtmlSign(std::string_view text)
{
    if (text.empty()) return false;
    NextOf closing(text, '>');
    return htmlSignAt(text, 0, closing);
}

bool holdsHtml(std::string_view raw)
{
    NextOf closing(raw, '>');
    for (std::size_t at = raw.find_first_of("<&"); at != std::string_view::npos;
         at = raw.find_first_of("<&", at + 1))
        if (htmlSignAt(raw, at, closing)) return true;
    return false;
}

std::string fieldText(std::string_view raw, bool html)
{
    if (raw.size() > maxFieldBytes) return {};
    NextOf closing(raw, '>');
    JoinedLines text(raw.size(), html);
    // A no-break space is a blank to the learner and shrinks like one in HTML.
    const auto character = [&](char32_t c) {
        if (c == U'\n' || c == U'\r')
            text.endLine();
        else if (c == U'\t' || (html && c == U'\u00A0'))
            text.add(' ');
        else
            text.add(utf8Of(c));
    };
    for (std::size_t at = 0; at < raw.size();) {
        const char c = raw[at];
        if (c == '\r' || c == '\n') {
            text.endLine();  // CR LF, CR and LF alike: one line ends
            at += c == '\r' && at + 1 < raw.size() && raw[at + 1] == '\n' ? 2 : 1;
        } else if (c == '\t') {
            text.add(' ');
            ++at;
        } else if (html && raw.compare(at, 2, "\xC2\xA0") == 0) {
            text.add(' ');
            at += 2;
        } else if (c == '&') {
            const std::string_view rest = raw.substr(at);
            std::optional<Reference> reference = numericReference(rest);
            if (!reference && html) reference = namedReference(rest);
            if (reference) {
                character(reference->character);
                at += reference->length;
            } else {
                text.add(c);
                ++at;
            }
        } else if (c == '<' && html) {
            if (const auto tag = tagAt(raw, at, closing)) {
                if (tag->breaksLine) text.endLine();
                at += tag->length;
            } else {
                text.add(c);
                ++at;
            }
        } else {
            text.add(c);
            ++at;
        }
    }
    return std::move(text).text();
}

}  // namespace vek
