#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vek {

// The most a field may hold; a larger one is no text at all (empty). Every
// pass over a field is linear, so this much takes a fraction of a second.
inline constexpr std::size_t maxFieldBytes = 16 * 1024 * 1024;

// The text of one field as the other tool meant it, still UTF-8, as it can
// be typed: tabs become blanks, &#NNN; and &#xHH; their characters, and the
// field's lines (a line break; in HTML <br>, <div>, <p>, <li> and the other
// tags that break a line) are joined by ", ", without the blanks at their
// ends. When the file is HTML, the other tags go, the usual named entities
// are read, and runs of blanks shrink to one, as a browser shows them.
std::string fieldText(std::string_view raw, bool html);

// Whether a raw field holds a known tag ("<b>", "</i>", "<br/>") or a named
// entity ("&eacute;"): signs that the other tool wrote HTML; "a < b" is none.
bool holdsHtml(std::string_view raw);
bool startsHtmlSign(std::string_view text);

}  // namespace vek
