#pragma once

#include <string>
#include <string_view>

namespace vek {

// The text of one field as the other tool meant it, still UTF-8: line breaks
// and tabs inside it become blanks, and &#NNN; and &#xHH; become their
// characters. When the file is HTML, tags go (a line-breaking one leaves a
// blank), the usual named entities are read, and runs of blanks shrink to one
// with none at either end, as a browser shows them.
std::string fieldText(std::string_view raw, bool html);

// Whether a raw field holds a known tag ("<b>", "</i>", "<br/>") or a named
// entity ("&eacute;"): signs that the other tool wrote HTML; "a < b" is none.
bool holdsHtml(std::string_view raw);
bool startsHtmlSign(std::string_view text);

}  // namespace vek
