#include "console/cp437.hpp"

#include <gtest/gtest.h>
#include <set>

namespace vek {
namespace {

TEST(Cp437, EveryByteHasItsOwnVisibleCharacter)
{
    std::set<char32_t> seen;
    for (int byte = 1; byte < 256; ++byte) {
        const char32_t shown = cp437ToUnicode(static_cast<std::uint8_t>(byte));
        SCOPED_TRACE(byte);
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
    EXPECT_EQ(unicodeToCp437(U'\n'), std::nullopt);
    EXPECT_EQ(unicodeToCp437(U'\u0082'), std::nullopt);
}

}  // namespace
}  // namespace vek
