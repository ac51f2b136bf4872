/*
 * Turns each byte into its glyph and appends that glyph's UTF-8 bytes in order.
 */
#include "console/cp437_utf8.hpp"

#include "console/cp437.hpp"

#include <cstdint>

namespace vek {

std::string utf8FromCp437(std::string_view text)
{
    std::string utf8;
    for (const char byte : text)
        utf8 += utf8Of(cp437ToUnicode(static_cast<std::uint8_t>(byte)));
    return utf8;
}

}  // namespace vek
