/*
 * Checks that an expected answer can be spelled as the keys a learner has to press. The speller is
 * held against normaliseAnswer, its inverse: normalising the keys has to give the answer back. The
 * result also names letters that no code makes and says whether typing can reach the line at all.
 */
#include "data/material.hpp"
#include "material/answers/answer_matching.hpp"
#include "material/answers/code_speller.hpp"

#include <gtest/gtest.h>
#include <string>

namespace vek {
namespace {

TEST(CodeSpeller, EveryFrenchLineOfTheBundledSetComesBackFromItsKeys)
{
    int accented = 0;
    for (int unit = 1; unit <= test::unitCount; ++unit) {
        const auto lines = test::unitLines(unit);
        // Units hold their items in groups of three lines with the French one second, so the
        // indexes run 1, 4, 7 up to 58, twenty lines a unit at most.
        for (std::size_t line = 1; line < 60 && line < lines.size(); line += 3) {
            SCOPED_TRACE(test::unitFileName(unit) + " line " + std::to_string(line + 1));
            const SpelledAnswer spelled = spellInKeys(lines[line]);
            EXPECT_EQ(normaliseAnswer(spelled.keys), lines[line]);
            EXPECT_TRUE(spelled.reachable);
            EXPECT_EQ(spelled.typedAsIs, "");
            // Keys differ from the line only where a letter had to be written as a code.
            if (spelled.keys != lines[line]) ++accented;
        }
    }
    EXPECT_GT(accented, 20);  // the set does exercise the codes
}

TEST(CodeSpeller, SaysWhatCannotBeTypedAndWhatStandsAsItIs)
{
    struct Case {
        std::string_view expected;
        std::string_view keys;
        std::string_view typedAsIs;
        // Unreachable are lines that typing would alter: the e' in "one's" turns into \x82, "c&"
        // turns into \x87, and the blank after "chat" is trimmed away. The keys then simply repeat
        // the line. Letters without a code, such as \x89, are listed in typedAsIs but do not make
        // a line unreachable.
        bool reachable;
    } const cases[] = {
        {"\x82\x82'", "e'e''", "", true},  // a marker after an accented letter stays
        {"\x88^", "e^^", "", true},
        {"presqu'\x8cle", "presqu'i^le", "", true},
        {"No\x89l na\x8bve", "No\x89l na\x8bve", "\x89\x8b", true},
        {"\x90t\x82 \x90t\x82", "Ete' Ete'", "", true},  // the matcher takes E for it
        {"one's", "one's", "", false},
        {"c&", "c&", "", false},
        {"", "", "", false},
        {"chat ", "chat ", "", false},
        {"a\x1b", "a\x1b", "", false},
        {"you (familiar)", "you", "", true},
        {"(familiar)", "(familiar)", "", true},  // all note: typed whole
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.expected));
        const SpelledAnswer spelled = spellInKeys(c.expected);
        EXPECT_EQ(spelled.keys, c.keys);
        EXPECT_EQ(spelled.typedAsIs, c.typedAsIs);
        EXPECT_EQ(spelled.reachable, c.reachable);
    }
}

}  // namespace
}  // namespace vek
