#include "material/answers/answer_matching.hpp"
#include "material/rules/line_rules.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace vek {
namespace {

// An answer can be matched when typing it, or typing it without its notes,
// is taken as right by the matcher the lessons use.
bool drillCanMatch(const std::string& expected, const std::string& withoutNotes)
{
    for (const std::string& typed : {expected, withoutNotes}) {
        const std::string normalised = normaliseAnswer(typed);
        if (!normalised.empty() && answersMatch(normalised, expected)) return true;
    }
    return false;
}

TEST(NeverMatchedReason, NamesWhatTheMatcherCanNeverTakeAsRight)
{
    struct Case {
        std::string expected;
        std::string withoutNotes;  // what a learner would type
        std::optional<std::string> reason;
    };
    const Case cases[] = {
        {"la maison", "", std::nullopt},
        {"", "", "empty"},
        {"   ", "", "empty"},
        {" la maison", "", "a blank at an end"},
        {"la maison ", "", "a blank at an end"},
        {"one's", "", "holds e' (typed, it gives \x82)"},
        {"the chemist's", "", std::nullopt},
        {"It is one o'clock", "", std::nullopt},
        {"ca&", "", std::nullopt},
        {"c&a", "", "holds c& (typed, it gives \x87)"},
        {"A^", "", std::nullopt},
        {"pr\x82sent", "", std::nullopt},
        {"you (one's own)", "you", std::nullopt},
        {"you (familiar) ", "you", std::nullopt},
        {"one's (own)", "one's", "holds e' (typed, it gives \x82)"},
        {"(familiar) ", "", "a blank at an end"},
        {"tab\tinside", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(neverMatchedReason(c.expected), c.reason);
        EXPECT_EQ(drillCanMatch(c.expected, c.withoutNotes), !c.reason.has_value());
    }
}

TEST(LineRules, WidthControlBytesAndPhoneticSigns)
{
    EXPECT_FALSE(wrapsOnQuestionScreen(std::string(80, 'a')));
    EXPECT_TRUE(wrapsOnQuestionScreen(std::string(81, 'a')));

    EXPECT_EQ(firstControlByte("plain \x82"), std::nullopt);
    EXPECT_EQ(firstControlByte("a\tb"), 1u);
    EXPECT_EQ(firstControlByte(std::string("ab\0", 3)), 2u);
    EXPECT_EQ(firstControlByte("x\x7f"), 1u);

    struct Case {
        std::string phonetic;
        std::optional<std::size_t> outside;
    };
    const Case cases[] = {
        {"bo\xa4-zhUr", std::nullopt},
        {"mer-sE bO-kU", std::nullopt},
        {"dE0 bah\xa4, a\xa4 e\xa4 o\xa4 uh\xa4!", std::nullopt},
        {"bo\xa4-zh\x82r", 6},  // an accented letter
        {"\xa4", 0},            // a nasal mark after nothing
        {"i\xa4", 1},           // nor after i
        {"tr0", 2},             // 0 only in E0
        {"vuh 2", 4},           // digits are no signs
        {"a~b", 1},
        {"a\tb", std::nullopt},  // the control rule speaks for it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phonetic);
        EXPECT_EQ(firstSignOutsideKey(c.phonetic), c.outside);
    }
}

}  // namespace
}  // namespace vek
