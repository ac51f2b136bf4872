#include "console/ascii.hpp"

#include <gtest/gtest.h>
#include <string_view>

namespace vek {
namespace {

// Only the ASCII letters have a case: the bytes beside them (@ [ ` {), which a
// fold by the 0x20 bit would pair, and code-page or Latin-1 letters, which a
// locale's tolower would fold, stay themselves.
TEST(Ascii, OnlyAsciiLettersCompareBlindToCase)
{
    struct Case {
        std::string_view a;
        std::string_view b;
        bool equal;
    };
    const Case cases[] = {
        {"FR3.DAT", "fr3.dat", true},
        {"Set1.Frn", "SET1.FRN", true},
        {"", "", true},
        {"AZ", "az", true},
        {"@[", "`{", false},
        {"\x82", "\x90", false},  // e and E acute in the code page
        {"\xE9", "\xC9", false},  // the same in Latin-1
        {"fr3.dat", "fr3.da", false},
        {"fr3.dat", "fr4.dat", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b));
        EXPECT_EQ(equalIgnoringAsciiCase(c.a, c.b), c.equal);
        EXPECT_EQ(equalIgnoringAsciiCase(c.b, c.a), c.equal);
    }
}

TEST(Ascii, ClassesEndAtTheAsciiRangesEdges)
{
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        SCOPED_TRACE(byte);
        const bool upper = byte >= 'A' && byte <= 'Z';
        const bool lower = byte >= 'a' && byte <= 'z';
        const bool digit = byte >= '0' && byte <= '9';
        EXPECT_EQ(isAsciiLetter(c), upper || lower);
        EXPECT_EQ(isAsciiDigit(c), digit);
        EXPECT_EQ(isAsciiLetterOrDigit(c), upper || lower || digit);
        EXPECT_EQ(isAsciiHexDigit(c),
                  digit || (byte >= 'a' && byte <= 'f') || (byte >= 'A' && byte <= 'F'));
        EXPECT_EQ(lowerAscii(c), upper ? static_cast<char>(byte + 32) : c);
        EXPECT_EQ(upperAscii(c), lower ? static_cast<char>(byte - 32) : c);
    }
}

TEST(Ascii, TrimmedTakesOnlyTheBlanksNamedAtTheEnds)
{
    struct Case {
        std::string_view text;
        std::string_view blanks;
        std::string_view trimmed;
    };
    const Case cases[] = {
        {"  a b  ", " ", "a b"},
        {"\t a \t", " ", "\t a \t"},
        {"\t a \t", blanksAndTabs, "a"},
        {"   ", " ", ""},
        {"", " ", ""},
        {"a", " ", "a"},
        {" \xC2\xA0 ", " ", "\xC2\xA0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(trimmed(c.text, c.blanks), c.trimmed);
    }
}

}  // namespace
}  // namespace vek
