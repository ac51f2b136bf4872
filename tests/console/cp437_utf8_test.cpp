/*
 * Checks that utf8FromCp437 writes each byte as the UTF-8 of its glyph, control bytes included:
 * 0x1B becomes a left arrow, and a zero byte becomes a blank without ending the text.
 */
#include "console/cp437_utf8.hpp"

#include <gtest/gtest.h>
#include <string>

namespace vek {
namespace {

TEST(Utf8FromCp437, LettersControlBytesAndBlocksAsTheScreenShowsThem)
{
    struct Case {
        std::string cp437;
        std::string utf8;
    };
    const Case cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"caf\202 \207a", "caf\303\251 \303\247a"},
        {"\x01\x1B\t\x7F", "\xE2\x98\xBA\xE2\x86\x90\xE2\x97\x8B\xE2\x8C\x82"},
        {std::string("a\0b", 3), "a b"},
        {"\xDB\xFF", "\xE2\x96\x88\xC2\xA0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(utf8FromCp437(c.cp437), c.utf8);
    }
}

}  // namespace
}  // namespace vek
