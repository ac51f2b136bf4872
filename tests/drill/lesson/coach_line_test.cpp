#include "drill/lesson/coach_line.hpp"
#include "material/answers/slip_classifier.hpp"

#include <gtest/gtest.h>
#include <string>

namespace vek {
namespace {

std::string lineFor(std::string_view typed, std::string_view expected,
                    AnswerLanguage language = AnswerLanguage::French)
{
    return coachLine(classifySlip({typed, expected, "the question", language}), 79);
}

TEST(CoachLine, SaysTheSlipAndTheKeysOrThatNoTypingWillDo)
{
    struct Case {
        std::string_view typed;
        std::string_view expected;
        std::string_view line;
    } const cases[] = {
        {"l'eleve", "l'\x82l\x8ave", "Accents differ: letter 3 is \x82. Type  l'e'le`ve"},
        {"l'\x82l\x88ve", "l'\x82l\x8ave",
         "Accents differ: letter 5 is \x8a, not \x88. Type  l'e'le`ve"},
        {"l''el\x8ave", "l'\x82l\x8ave", "Accents differ: 'e backwards for \x82. Type  l'e'le`ve"},
        {"la chien", "le chien", "The article is le, not la. Type  le chien"},
        {"une pomme", "pomme", "No article here. Type  pomme"},
        {"lechat", "le chat", "One letter missing: letter 3 is a blank. Type  le chat"},
        {"maisonn", "maison", "One letter too many: n at 7. Type  maison"},
        {"maizon", "maison", "One letter wrong: letter 4 is s, not z. Type  maison"},
        {"rouge voiture la", "la voiture rouge",
         "The right words in another order. Type  la voiture rouge"},
        {"the question", "la question", "That is the question itself. Type  la question"},
        {"chat", "le chien", "Type  le chien"},
        {"Noel", "No\x89l", "Accents differ: letter 3 is \x89. Type  No\x89l  (\x89 as it is)"},
        {"x", "", "This item has no answer: nothing typed is ever right."},
        {"x", "chat ", "This answer has blanks at its ends: nothing typed is ever right."},
        {"ones", "one's", "No typing gives this answer exactly: one's"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed));
        EXPECT_EQ(lineFor(c.typed, c.expected), c.line);
    }
}

TEST(CoachLine, ALongAnswerKeepsItsKeysAndNeverPassesTheWidth)
{
    const std::string expected = "la " + std::string(60, 'o') + "\x82";
    // The words go before the keys are cut.
    EXPECT_EQ(lineFor("la " + std::string(60, 'o') + "e", expected),
              "Type  la " + std::string(60, 'o') + "e'");
    const std::string longest = std::string(254, 'a') + "\x82";
    const std::string line = lineFor(std::string(255, 'a'), longest);
    EXPECT_EQ(line, "Type  " + std::string(70, 'a') + "...");
    EXPECT_EQ(line.size(), 79u);
}

}  // namespace
}  // namespace vek
