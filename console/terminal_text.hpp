#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vek {

// How long a quoted name, path or field may run before it is cut.
inline constexpr std::size_t quotedLength = 200;

// Outside text (a file's bytes, a note type, a typed path) as a terminal may
// be given it: control characters shown as ^[ ^M ^? or <U+009B>, the
// characters that turn text around as <U+202E>, bytes that are no UTF-8 as
// <0xFF>. Past `longest` characters it is cut and ends in "...". What comes
// out passes unchanged a second time, cut aside.
std::string terminalSafe(std::string_view text, std::size_t longest = quotedLength);

}  // namespace vek
