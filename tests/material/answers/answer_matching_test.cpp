/*
 * Checks how a typed answer is turned into letters and compared with the expected one. Normalising
 * comes first: it drops outer blanks and joins a letter and its marker into one accented byte of
 * the code page. Matching then works on the normalised line and the expected line as stored,
 * treating accented capitals as plain ones and leaving out notes in parentheses. A separate check
 * tells whether a typed note disagrees with the answer's notes, which matching by itself lets
 * pass.
 */
#include "material/answers/answer_matching.hpp"

#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace vek {
namespace {

using namespace std::string_literals;

TEST(NormaliseAnswer, TrimsAndTurnsAccentCodesIntoLetters)
{
    struct Case {
        std::string typed;
        std::string normalised;
    };
    // Pairs are taken from left to right and each byte is used once. In "e''" the first marker
    // makes \x82 and the second stays; in "'e'" the leading marker has no letter before it.
    // Capitals form no pairs, and blanks inside the line are kept. In the long row only the last
    // of the 127 e's stands before a marker, so 126 e's and 126 markers remain around one \x82.
    const Case cases[] = {
        {"  e'le`ve ", "\x82l\x8ave"},
        {"ca&", "ca&"},
        {"A^", "A^"},
        {"E'", "E'"},
        {"\220cole", "\220cole"},  // kept as typed: only the comparison folds it
        {"c&a", "\x87"
                "a"},
        {"presqu'i^le", "presqu'\x8cle"},
        {"l'eau", "l'eau"},
        {"c'est", "c'est"},
        {"e''", "\x82'"},
        {"'e", "'e"},
        {"'e'", "'\x82"},
        {"o^u`", "\x93\x97"},
        {"a^e^i^o^u^", "\x83\x88\x8c\x93\x96"},
        {"a`e`u`", "\x85\x8a\x97"},
        {"e^'", "\x88'"},  // a made letter takes no further marker
        {"e'e'", "\x82\x82"},
        {"", ""},
        {"   ", ""},
        {" x ", "x"},
        {"'", "'"},
        {"\x82", "\x82"},
        {"la  maison", "la  maison"},
        {"\tla maison\t", "\tla maison\t"},  // a tab is no blank
        {std::string(127, 'e') + std::string(127, '\'') + "x",
         std::string(126, 'e') + "\x82" + std::string(126, '\'') + "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(normaliseAnswer(c.typed), c.normalised);
    }
}

TEST(AccentCodes, EachOfTheTenGivesItsLetterAndNoOtherPairConverts)
{
    const std::pair<std::string, std::string> codes[] = {
        {"e'", "\x82"}, {"a`", "\x85"}, {"e`", "\x8a"}, {"u`", "\x97"}, {"a^", "\x83"},
        {"e^", "\x88"}, {"i^", "\x8c"}, {"o^", "\x93"}, {"u^", "\x96"}, {"c&", "\x87"},
    };
    // A code added to the table without a row here fails at this point, before the pairs are
    // tried.
    ASSERT_EQ(std::size(codes), accentCodes.size());
    for (const auto& [pair, letter] : codes) {
        SCOPED_TRACE(pair);
        EXPECT_EQ(normaliseAnswer(pair), letter);
        // The same pair must convert in the middle of a word, with its neighbours untouched.
        EXPECT_EQ(normaliseAnswer("x" + pair + "x"), "x" + letter + "x");
    }
    for (char letter = 'A'; letter <= 'z'; ++letter) {
        // Between Z and a lie six characters that are no letters, the marker ` and ^ among them;
        // they are passed over.
        if (std::isalpha(static_cast<unsigned char>(letter)) == 0) continue;
        for (const char marker : std::string("'`^&")) {
            const std::string pair{letter, marker};
            bool isCode = false;
            for (const auto& code : codes)
                isCode = isCode || code.first == pair;
            // The ten codes were checked above. The other 198 of the 52 times 4 pairs must come
            // back unchanged, capitals with markers included.
            if (isCode) continue;
            SCOPED_TRACE(pair);
            EXPECT_EQ(normaliseAnswer(pair), pair);
        }
    }
}

TEST(AnswersMatch, TakesAccentedCapitalsOfEitherSideAsPlain)
{
    struct Case {
        std::string normalised;
        std::string expected;
        bool match;
    };
    // Expected answers with accented capitals come from units made elsewhere;
    // \220 is E acute, \202 e acute.
    const Case cases[] = {
        {"Ecole", "\220cole", true},
        {"Ecole", "Ecole", true},
        {"\220cole", "Ecole", true},
        {"Ecole", "\220cole (f)", true},
        {"ecole", "\220cole", false},
        {"\202cole", "Ecole", false},
        {"Ecole", "\202cole", false},
        {"\200a va", "Ca va", true},
        {"AAOUN", "\x8e\x8f\x99\x9a\xa5", true},
        // Lower-case letters keep their accents; a ligature is no accented letter.
        {"\x82\x87\x81", "ecu", false},
        {"\x92", "AE", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.normalised + " | " + c.expected);
        EXPECT_EQ(answersMatch(c.normalised, c.expected), c.match);
    }
}

TEST(NormaliseAnswer, ConvertsEveryPairOfALongLine)
{
    std::string typed;
    std::string expected;
    // 85 times three keys make a line of 255 bytes, which shrinks to 170. A position that was not
    // moved on properly after a conversion would drift and spoil the later pairs.
    for (int i = 0; i < 85; ++i) {
        typed += "c&a";
        expected += "\x87"
                    "a";
    }
    EXPECT_EQ(normaliseAnswer(typed), expected);
}

TEST(AnswersMatch, ComparesByteForByte)
{
    struct Case {
        std::string normalised;
        std::string expected;
        bool match;
    };
    // The expected line is not trimmed, so one stored with a blank at either end matches no
    // trimmed answer. A parenthesis without its partner is ordinary text and has to be typed. In
    // the last row the typed e' has already become \x82, which is why an expected "one's" is
    // missed.
    const Case cases[] = {
        {"la maison", "la maison", true},
        {"La maison", "la maison", false},
        {"la  maison", "la maison", false},
        {"la maison", " la maison", false},
        {"la maison", "la maison ", false},
        {"\x82l\x8ave", "\x82l\x8ave", true},
        {"eleve", "\x82l\x8ave", false},
        {"x", "", false},
        {"you (", "you (", true},  // no pair: the parenthesis is plain text
        {"you", "you (", false},
        {"you", "you (familiar", false},
        {"you", "you familiar)", false},
        {"one\x82s", "one's", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.normalised + " | " + c.expected);
        EXPECT_EQ(answersMatch(c.normalised, c.expected), c.match);
    }
}

TEST(AnswersMatch, IgnoresNotesInParenthesesOnBothSides)
{
    struct Case {
        std::string normalised;
        std::string expected;
        bool match;
    };
    // Taking the note out of "the (big) dog" leaves two blanks, which become one, so "the dog"
    // matches. Out of "le(m)livre" nothing is left between the parts, and no blank is put in.
    // Typed notes are dropped without comparing their text, so "(formal)" passes for "(familiar)".
    // If the expected line has no note, typed parentheses count as text. An answer that is all
    // note is compared whole.
    const Case cases[] = {
        {"you", "you (familiar)", true},
        {"you (familiar)", "you (familiar)", true},
        {"you (formal)", "you (familiar)", true},
        {"yo", "you (familiar)", false},
        {"You", "you (familiar)", false},
        {"you familiar", "you (familiar)", false},
        {"the dog", "the (big) dog", true},
        {"the big dog", "the (big) dog", false},
        {"on y va", "on (one) y va (we go)", true},
        {"a", "a (b (c) d)", true},
        {"tu", "(familiar) tu", true},
        {"(familiar)", "(familiar)", true},  // a note alone is typed as it stands
        {"(other)", "(familiar)", false},
        {"the (big) dog", "the dog", false},  // notes count only where the answer has one
        // Only the blanks a note leaves are reduced; every other blank counts.
        {"la maison", "la maison (f)", true},
        {"la maison", "la maison   (f)", true},
        {"la maison", "la maison(f)", true},
        {"la   maison", "la maison (f)", false},
        {"la maison", "la   maison (f)", false},
        {"la   maison", "la   maison (f)", true},
        {"la maison", " la maison (f)", false},
        {"la maison", "(f)  la maison", true},
        {"le livre", "le (m)  (sing.) livre", true},
        {"le  livre", "le (m) livre", false},
        {"la maison (f)", "la maison (f)", true},
        {"la maison  (f)", "la maison (f)", true},
        {"lelivre", "le(m)livre", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.normalised + " | " + c.expected);
        EXPECT_EQ(answersMatch(c.normalised, c.expected), c.match);
    }
}

}  // namespace
}  // namespace vek

namespace vek {
namespace {

// Complements the matcher, which accepts any note where the answer has one. It looks at notes
// only, so the words outside them play no part in the result.
TEST(ContradictingNote, IsANoteTypedThatTheAnswerDoesNotHold)
{
    struct Case {
        std::string normalised;
        std::string expected;
        bool contradicts;
    };
    // Each typed note must be found among the expected ones, wherever it stands and in whatever
    // order. Case and runs of blanks inside a note are ignored. One foreign note is enough:
    // "(formal)(familiar)" contradicts "(familiar)" although the second fits. A note against an
    // answer without notes contradicts as well.
    const Case cases[] = {
        {"the cousin (female)", "the cousin (male)", true},
        {"the cousin (male)", "the cousin (male)", false},
        {"the cousin", "the cousin (male)", false},  // a note may be left out
        {"the cousin (Male)", "the cousin (male)", false},
        {"the cousin ( male  )", "the cousin ( male )", false},
        {"(male) the cousin", "the cousin (male)", false},
        {"on y va (we go)", "on (one) y va (we go)", false},
        {"on (we go) y va (one)", "on (one) y va (we go)", false},
        {"on (one) y va (they go)", "on (one) y va (we go)", true},
        {"you (formal)(familiar)", "you (familiar)", true},
        {"a (b (c) d)", "a (b (c) d)", false},
        {"a (b (x) d)", "a (b (c) d)", true},
        {"a (c)", "a (b (c) d)", true},  // a note inside a note is no note of its own
        {"the dog (big)", "the dog", true},
        {"the dog (", "the dog (big)", false},  // a parenthesis alone is no note
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.normalised + " | " + c.expected);
        EXPECT_EQ(contradictingNote(c.normalised, c.expected), c.contradicts);
    }
    // Notes come back in order with their parentheses, also when two stand side by side.
    EXPECT_EQ(notesOf("on (one) y va (we go)(2)"),
              (std::vector<std::string>{"(one)", "(we go)", "(2)"}));
    // Only the outermost pair makes a note; the inner parentheses stay part of its text.
    EXPECT_EQ(notesOf("a (b (c) d) e"), (std::vector<std::string>{"(b (c) d)"}));
}

}  // namespace
}  // namespace vek
