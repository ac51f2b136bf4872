#pragma once

#include <string>
#include <string_view>

namespace vek {

// One item as a line of the three-field layout other tools read: French,
// phonetic, English, separated by tabs, in UTF-8, without its line end. The
// lines are code page 437; a tab in one is written as a blank. Written so that
// our own reader gives the same lines back: a field is quoted when it would
// otherwise start a quoted field, a comment, a tags line or a blank line, a "&#", a tag or
// a named entity is written with a reference so that it is not read as one,
// and a line of three column names starts with one. Empty for an empty item,
// which an export leaves out.
std::string exchangeLine(std::string_view french, std::string_view phonetic,
                         std::string_view english);

}  // namespace vek
