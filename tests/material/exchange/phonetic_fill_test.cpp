/*
 * Follows a phonetic line from the speech engine's IPA to the finished item. engineIpaForTable
 * strips the engine's marks, phoneticFromEngineIpa turns the IPA into the guide's letters,
 * fillPhoneticLines does this for a list of items in place, and phoneticFillNote words the outcome
 * for the user. The IPA is UTF-8 and the phonetic lines are code page 437, so the two sides of a
 * case use different bytes for like signs. Only the second test needs a real engine; the last one
 * scripts its answers.
 */
#include "console/speech_engine.hpp"
#include "material/exchange/phonetic_fill.hpp"
#include "support/test_console.hpp"

#include <gtest/gtest.h>

namespace vek {
namespace {

TEST(PhoneticFill, TheEnginesIpaLosesItsMarksAndTagsAndItsYBeforeAVowelIsAGlide)
{
    // The stress mark \xCB\x88 may stand between y and its vowel, so the glide rule has to look
    // past it: y, mark, i, t becomes \xC9\xA5, i, t. The length mark \xCB\x90 is no stress and
    // stays, as week-end shows.
    struct Case {
        std::string_view engine;
        std::string_view table;
    } const cases[] = {
        {"b\xC9\x94\xCC\x83\xCA\x92\xCB\x88u\xCA\x81", "b\xC9\x94\xCC\x83\xCA\x92u\xCA\x81"},
        {"la- ny\xCB\x88i", "la n\xC9\xA5i"},                               // la nuit
        {"y\xCB\x88it", "\xC9\xA5it"},                                      // huit
        {"yn p\xCB\x88\xC9\x94m", "yn p\xC9\x94m"},                         // une: y before n
        {"ty", "ty"},                                                       // tu: at the end
        {"\xC5\x93\xCC\x83 (en)w\xCB\x88i\xCB\x90k\xCB\x88\xC9\x9Bnd(fr)",  // un week-end
         "\xC5\x93\xCC\x83 wi\xCB\x90k\xC9\x9Bnd"},
        {"k\xC9\x94m\xCB\x8C\xC9\x91\xCC\x83", "k\xC9\x94m\xC9\x91\xCC\x83"},  // secondary stress
        {"(a)", "(a)"},  // a sound that may be left out is no tag
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.engine));
        EXPECT_EQ(engineIpaForTable(c.engine), c.table);
    }
    // Nothing to say gives no value, not an empty string.
    EXPECT_FALSE(phoneticFromEngineIpa("").has_value());
    EXPECT_FALSE(phoneticFromEngineIpa(" ").has_value());
}

TEST(PhoneticFill, TheRealEngineAndTheTableGiveTheGuidesLetters)
{
    SpeechEngine engine;
    // Skipping leaves the test here, so a machine without the engine reports a skip and not four
    // failures.
    if (!engine.available()) GTEST_SKIP() << "the speech engine is not installed";
    struct Case {
        std::string_view french;    // UTF-8, as the engine takes it
        std::string_view phonetic;  // code page 437: \xA4 is the guide's ñ
    } const cases[] = {
        {"bonjour", "bo\xA4-zhUr"},
        {"le jour", "luh zhUr"},
        {"merci", "mer-sE"},
        {"le vin", "luh va\xA4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.french));
        const auto ipa = engine.ipa(c.french);
        // An assertion that stops the test, since the next line dereferences ipa.
        ASSERT_TRUE(ipa.has_value());
        EXPECT_EQ(phoneticFromEngineIpa(*ipa).value_or("(none)"), c.phonetic) << *ipa;
    }
}

TEST(PhoneticFill, OnlyEmptyLinesOfItemsWithFrenchAreFilledAndCounted)
{
    test::ScriptedSpeech speech;
    // The keys are UTF-8 while the items below are code page 437: é is \xC3\xA9 here and \x82
    // there. The last answer is cut in two after \x98 because e is a hex digit and would be read
    // as part of the escape.
    speech.ipaOf = {{"bonjour", "b\xC9\x94\xCC\x83\xCA\x92\xCB\x88u\xCA\x81"},
                    {"le vin", "l\xC9\x99- v\xCB\x88\xC9\x9B\xCC\x83"},
                    {"th\xC3\xA9"
                     "ory",
                     "\xCA\x98"
                     "e\xCB\x88ori"}};
    std::vector<ExchangeItem> items = {
        {1, "hello", "bonjour", ""},
        {2, "wine", "le vin", "luh vang"},  // kept as the list gave it
        {3, "note", "", ""},                // no French, nothing to hear
        {4, "theory", "th\x82ory", ""},     // a sign the guide has no letters for
        {5, "wine", "le vin", ""},
    };
    const PhoneticFill fill = fillPhoneticLines(speech, items);
    EXPECT_EQ(items[0].phonetic, "bo\xA4-zhUr");
    EXPECT_EQ(items[1].phonetic, "luh vang");
    EXPECT_EQ(items[2].phonetic, "");
    EXPECT_EQ(items[4].phonetic, "luh va\xA4");
    EXPECT_EQ(items[3].phonetic, "");
    EXPECT_EQ(fill.made, 2u);
    EXPECT_FALSE(fill.engineMissing);
    // Items 1, 4 and 5 have French and no phonetic line. Two are made and item 4 is left empty, so
    // 2 + 1 = 3; items 2 and 3 are in neither count.
    EXPECT_EQ(fill.made + fill.leftEmpty, 3u);
    // Only the first 42 characters, the length of the expected text, are compared: one line stayed
    // empty here, and what the note adds after that is left open.
    EXPECT_EQ(phoneticFillNote(fill).value_or("").substr(0, 42),
              "2 phonetic lines made by the speech engine");

    speech.engineFound = false;
    std::vector<ExchangeItem> unheard = {{1, "hello", "bonjour", ""}, {2, "wine", "le vin", ""}};
    const PhoneticFill none = fillPhoneticLines(speech, unheard);
    EXPECT_TRUE(none.engineMissing);
    EXPECT_EQ(unheard[0].phonetic, "");
    EXPECT_EQ(phoneticFillNote(none),
              "2 phonetic lines left empty: the speech engine is not installed (the package "
              "libespeak-ng1)");
    // The engine is still missing at this point, yet no line needed it, so there is nothing to
    // note.
    std::vector<ExchangeItem> full = {{1, "wine", "le vin", "luh vang"}};
    EXPECT_FALSE(phoneticFillNote(fillPhoneticLines(speech, full)).has_value());
}

}  // namespace
}  // namespace vek
