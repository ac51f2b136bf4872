#include "console/terminal_text.hpp"

#include <gtest/gtest.h>
#include <string>

namespace vek {
namespace {

TEST(TerminalSafe, ShowsEveryControlAndStrayByte)
{
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"Basic", "Basic"},
        {"\x1B[2J\x1B]0;owned\a", "^[[2J^[]0;owned^G"},
        {"one\r\nvek: all done", "one^M^Jvek: all done"},
        {std::string("a\0b", 3), "a^@b"},
        {"tab\there", "tab^Ihere"},
        {"\x7F", "^?"},
        {"\x1F", "^_"},
        {"\xC2\x9B"
         "2J",
         "<U+009B>2J"},  // the one-character CSI
        {"\xC2\x85", "<U+0085>"},
        {"\xC2\x9F\xC2\xA0", "<U+009F>\xC2\xA0"},  // the no-break space is text
        {"Fran\xC3\xA7"
         "ais \xE2\x82\xAC",
         "Fran\xC3\xA7"
         "ais \xE2\x82\xAC"},
        {"abc\xE2\x80\xAE"
         "cba",
         "abc<U+202E>cba"},  // turns the rest of the line around
        {"\xFF\xC3", "<0xFF><0xC3>"},
        {"\xC0\xAF", "<0xC0><0xAF>"},            // an overlong slash
        {"\xED\xA0\x80", "<0xED><0xA0><0x80>"},  // a surrogate
        {"\xE2\x82", "<0xE2><0x82>"},            // cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(terminalSafe(c.text), c.shown);
        EXPECT_EQ(terminalSafe(c.shown), c.shown);
    }
}

TEST(TerminalSafe, CutsALongNameWithAMark)
{
    const std::string name(5000, 'n');
    const std::string shown = terminalSafe(name);
    EXPECT_EQ(shown, std::string(quotedLength, 'n') + "...");
    EXPECT_EQ(terminalSafe(std::string(quotedLength, 'n')), std::string(quotedLength, 'n'));

    // Characters count as one however many bytes they take; an escape is never split.
    std::string accents;
    for (int i = 0; i < 300; ++i)
        accents += "\xC3\xA9";
    EXPECT_EQ(terminalSafe(accents, 10), accents.substr(0, 20) + "...");
    EXPECT_EQ(terminalSafe("abcd\x1B", 5), "abcd...");
    EXPECT_EQ(terminalSafe(std::string(5000, '\x1B'), 7), "^[^[^[...");
}

}  // namespace
}  // namespace vek
