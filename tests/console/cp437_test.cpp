/*
 * Pins three functions that relate code page 437 bytes to Unicode. cp437ToUnicode gives the
 * character a byte is shown as, unicodeToCp437 goes back and gives nothing where no byte fits, and
 * foldToCp437 gives the text to keep for a typed character. The first two are checked against each
 * other over bytes 1 to 255, while folding is held to tables and to a loop over the page. Folding
 * is the stricter way in: glyphs shown for control codes come out as plain ASCII or are refused,
 * so they never put a control byte into the text.
 */
#include "console/cp437.hpp"

#include <gtest/gtest.h>
#include <set>

namespace vek {
namespace {

// Byte 0 stays out of the loop because it is shown as the same blank as byte 32: the second blank
// would fail the uniqueness check, and the way back could not give both bytes.
TEST(Cp437, EveryByteHasItsOwnVisibleCharacter)
{
    std::set<char32_t> seen;
    for (int byte = 1; byte < 256; ++byte) {
        const char32_t shown = cp437ToUnicode(static_cast<std::uint8_t>(byte));
        SCOPED_TRACE(byte);
        // Shuts out the control ranges below 0x20, 0x7F and 0x80 to 0x9F. U+00A0 just passes, as
        // it must for byte 255.
        EXPECT_TRUE(shown >= 0x20 && shown != 0x7F && !(shown >= 0x80 && shown < 0xA0));
        EXPECT_TRUE(seen.insert(shown).second);
        EXPECT_EQ(unicodeToCp437(shown), byte);
    }
}

TEST(Cp437, TheDrillsLettersAndGlyphs)
{
    const std::pair<int, char32_t> cases[] = {
        {130, U'é'}, {131, U'â'},     {133, U'à'},      {135, U'ç'},      {136, U'ê'},
        {138, U'è'}, {140, U'î'},     {147, U'ô'},      {150, U'û'},      {151, U'ù'},
        {164, U'ñ'}, {27, U'\u2190'}, {127, U'\u2302'}, {219, U'\u2588'}, {0, U' '}};
    for (const auto& [byte, character] : cases) {
        SCOPED_TRACE(byte);
        EXPECT_EQ(cp437ToUnicode(static_cast<std::uint8_t>(byte)), character);
    }
    EXPECT_EQ(unicodeToCp437(U'€'), std::nullopt);
    // Byte 10 is shown as a glyph, so the line feed character itself has no byte and must not pass
    // through as 10.
    EXPECT_EQ(unicodeToCp437(U'\n'), std::nullopt);
    // U+0082 has the same number as the byte for é, 130. A lookup that let unknown numbers through
    // unchanged would give that byte here.
    EXPECT_EQ(unicodeToCp437(U'\u0082'), std::nullopt);
}

TEST(Cp437, FoldsWhatTheCodePageLacksTheWayTheMaterialWritesIt)
{
    struct Case {
        char32_t character;
        std::optional<std::string> written;
    };
    const Case cases[] = {
        {U'a', "a"},
        {U'\u00E9', "\x82"},  // é has its own byte
        {U'\u00C9', "\x90"},  // and so has É
        {U'\u00AB', "\xAE"},  // « and » too: the material may hold them
        {U'\u00BB', "\xAF"},
        {U'\u2018', "'"},
        {U'\u2019', "'"},
        {U'\u201A', "'"},
        {U'\u201B', "'"},
        {U'\u2032', "'"},
        {U'\u02BC', "'"},
        {U'\u201C', "\""},
        {U'\u201D', "\""},
        {U'\u201E', "\""},
        {U'\u00A0', " "},  // a blank, not the code page's byte 255
        {U'\u202F', " "},
        {U'\u2007', " "},
        {U'\u2009', " "},
        {U'\u0153', "oe"},
        {U'\u0152', "OE"},
        {U'\u00C0', "A"},
        {U'\u00C2', "A"},
        {U'\u00C8', "E"},
        {U'\u00CA', "E"},
        {U'\u00CB', "E"},
        {U'\u00CE', "I"},
        {U'\u00CF', "I"},
        {U'\u00D4', "O"},
        {U'\u00D9', "U"},
        {U'\u00DB', "U"},
        {U'\u0178', "Y"},
        {U'\u2010', "-"},
        {U'\u2013', "-"},
        {U'\u2014', "-"},
        {U'\u2015', "-"},
        {U'\u2212', "-"},
        {U'\u2026', "..."},
        {U'\u20AC', std::nullopt},  // €
        {U'\u00E3', std::nullopt},  // ã: a lower case accent is never guessed away
        {U'\u4E2D', std::nullopt},
        {U'\u200B', std::nullopt},  // an invisible character is refused, not dropped
        {U'\n', std::nullopt},
        {U'\u007F', std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<std::uint32_t>(c.character));
        EXPECT_EQ(foldToCp437(c.character), c.written);
    }
}

TEST(Cp437, FoldsEveryCharacterOfTheCodePageToItsOwnByteButTheControlCodes)
{
    // Stops at 254, since byte 255 is shown as a no-break space and that folds to the plain blank,
    // byte 32.
    for (int byte = 1; byte < 255; ++byte) {
        SCOPED_TRACE(byte);
        const auto written = foldToCp437(cp437ToUnicode(static_cast<std::uint8_t>(byte)));
        // Bytes 32 to 126 and 128 to 254 must come back unchanged. The others may be refused or
        // spelt out: byte 27 is shown as a left arrow, which folds to "<-", two printable
        // characters.
        if (byte >= 32 && byte != 127) {
            EXPECT_EQ(written, std::string(1, static_cast<char>(byte)));
        } else if (written) {
            for (const char c : *written)
                EXPECT_TRUE(c >= ' ' && c < '\x7F') << static_cast<int>(c);
        }
    }
}

TEST(Cp437, TheGlyphsOfControlCodesArePlainSignsOrNothing)
{
    struct Case {
        char32_t character;
        std::optional<std::string> written;
    };
    const Case cases[] = {
        {U'\u2022', "*"},           // bullet, byte 7 (bell)
        {U'\u25CB', "o"},           // white circle, byte 9 (tab)
        {U'\u2190', "<-"},          // byte 27 (escape)
        {U'\u2192', "->"},          // byte 26 (the end-of-file mark)
        {U'\u2194', "<->"},         // byte 29
        {U'\u25BA', ">"},           // byte 16
        {U'\u25C4', "<"},           // byte 17
        {U'\u203C', "!!"},          // byte 19
        {U'\u25D9', std::nullopt},  // byte 10 (line feed)
        {U'\u266A', std::nullopt},  // byte 13 (carriage return)
        {U'\u263A', std::nullopt},  // byte 1
        {U'\u00A7', std::nullopt},  // section sign, byte 21
        {U'\u2302', std::nullopt},  // house, byte 127 (delete)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<std::uint32_t>(c.character));
        EXPECT_EQ(foldToCp437(c.character), c.written);
    }
}

}  // namespace
}  // namespace vek
