/*
 * Checks the one-line hint given for a wrong answer. Each typed and expected pair goes through
 * classifySlip, and coachLine turns the result into text of at most 79 characters, which is
 * compared word for word. Where the line ends in keys to type, those keys are normalised and
 * matched against the answer, so a hint can't teach something that the drill would refuse. The
 * later tests cover the question typed back without accents, and what is dropped first when a line
 * is too long.
 */
#include "drill/lesson/coach_line.hpp"
#include "material/answers/answer_matching.hpp"
#include "material/answers/slip_classifier.hpp"

#include <gtest/gtest.h>
#include <string>

namespace vek {
namespace {

constexpr AnswerLanguage fr = AnswerLanguage::French;
constexpr AnswerLanguage en = AnswerLanguage::English;

// The default question is a phrase that the other typed answers do not repeat, so a case meets the
// question check just when it types "the question" on purpose.
std::string lineFor(std::string_view typed, std::string_view expected, AnswerLanguage language = fr,
                    std::string_view question = "the question")
{
    // The width is one short of the 80-cell row.
    return coachLine(classifySlip({typed, expected, question, language}), 79);
}

// Written with code page 437 bytes: \x82 é, \x83 â, \x85 à, \x87 ç, \x88 ê,
// \x8a è, \x8c î, \x93 ô.
TEST(CoachLine, SaysTheSlipAsATeacherWouldAndTheKeysThatGiveTheAnswer)
{
    // Wording shrinks to fit the width. For S'il vous pla^it, naming the word as well would take
    // 83 characters, so "in pla\x8ct" is dropped and 74 remain. When a typed pair stands where the
    // accent belongs, the line says which pair was used, as in "not 'e". An answer such as one's
    // can't be typed, because the keys e' turn into \x82 before the comparison.
    struct Case {
        std::string_view typed;
        std::string_view expected;
        std::string_view line;
        AnswerLanguage language = fr;
    } const cases[] = {
        // Accents: the word and the letter in it, every one that differs, and
        // the code with its name once in the line.
        {"l'eleve", "l'\x82l\x8ave",
         "Accents differ in l'\x82l\x8ave: \x82 is e' (acute), \x8a is e` (grave). Type  "
         "l'e'le`ve"},
        {"S'il vous plait", "S'il vous pla\x8ct",
         "Accents differ in pla\x8ct: \x8c is i^ (circumflex). Type  S'il vous plai^t"},
        {"a cote de", "\x85 c\x93t\x82 de",
         "Accents differ: \x85; c\x93t\x82: \x93, \x82. Type  a` co^te' de"},
        {"Desole", "D\x82sol\x82",
         "Accents differ in D\x82sol\x82: \x82 is e' (acute) (twice). Type  De'sole'"},
        {"l'\x82l\x88ve", "l'\x82l\x8ave",
         "Accents differ in l'\x82l\x8ave: \x8a is e` (grave), not \x88. Type  l'e'le`ve"},
        {"l''el\x8ave", "l'\x82l\x8ave",
         "Accents differ in l'\x82l\x8ave: \x82 is typed e' (acute), not 'e. Type  l'e'le`ve"},
        {"S'il vous pla^it", "S'il vous pla\x8ct",
         "Accents differ: \x8c is typed i^ (circumflex), not ^i. Type  S'il vous plai^t"},
        {"garc,on", "gar\x87on",
         "Accents differ in gar\x87on: \x87 is typed c& (cedilla), not c,. Type  garc&on"},
        {"a' la gare", "\x85 la gare",
         "Accents differ: \x85 is typed a` (grave), not a'. Type  a` la gare"},
        // Caps Lock, with codes and with accents left out.
        {"DE'SOLE'", "d\x82sol\x82",
         "Right but for capitals: codes take small letters (Caps Lock?). Type  de'sole'"},
        {"DESOLE", "d\x82sol\x82",
         "Accents differ: \x82 is e' (acute) (twice). Capitals differ too. Type  de'sole'"},
        {"DE'SOLE", "d\x82sol\x82",
         "Accents differ: \x82. Codes take small letters (Caps Lock?). Type  de'sole'"},
        {"LA MAISON", "la maison", "Right but for capitals. Type  la maison"},
        // Articles with their gender; to is the infinitive's.
        {"le pomme", "la pomme", "The article is la, not le: pomme is feminine. Type  la pomme"},
        {"maison", "la maison", "The article la is missing: maison is feminine. Type  la maison"},
        {"une livre", "un livre", "The article is un, not une: livre is masculine. Type  un livre"},
        {"amis", "les amis", "The article les is missing. Type  les amis"},
        {"\x82l\x8ave", "l'\x82l\x8ave", "The article l' is missing. Type  l'e'le`ve"},
        {"une pomme", "pomme", "No article here. Type  pomme"},
        {"dog", "the dog", "The article the is missing. Type  the dog", en},
        {"be", "to be", "The infinitive's to is missing. Type  to be", en},
        {"to walk", "walk", "No infinitive here: leave out to. Type  walk", en},
        // One letter, in its word; blanks named.
        {"maisn", "maison", "One letter missing in maison: o. Type  maison"},
        {"lechat", "le chat", "A blank is missing between le and chat. Type  le chat"},
        {"maisonn", "maison", "One letter too many in maisonn: n. Type  maison"},
        {"la  maison", "la maison", "One blank too many between la and maison. Type  la maison"},
        {"maizon", "maison", "One letter wrong in maison: s, not z. Type  maison"},
        {"le-chat", "le chat", "One letter wrong: a blank, not -. Type  le chat"},
        {"le chta", "le chat", "Two letters swapped in chat: at, not ta. Type  le chat"},
        {"lec hat", "le chat", "Swapped: the blank goes before c. Type  le chat"},
        {"l echat", "le chat", "Swapped: the blank goes after e. Type  le chat"},
        {"le le chat", "le chat", "The word le is typed twice. Type  le chat"},
        {"bient\x93t", "\x85 bient\x93t", "The word \x85 is missing. Type  a` biento^t"},
        {"la maison rouge", "la maison", "One word too many: rouge. Type  la maison"},
        {"the butche's shop", "the butcher's shop",
         "One letter missing in butcher's: r. Type  the butcher's shop", en},
        {"le'au", "l'eau", "Two keys swapped: 'e, not e'. Type  l'eau"},
        {"l'annee'",
         "l'ann\x82"
         "e",
         "Two letters swapped in l'ann\x82"
         "e: \x82"
         "e, not e\x82. Type  l'anne'e"},
        {"rouge voiture la", "la voiture rouge",
         "The right words in another order. Type  la voiture rouge"},
        {"the question", "la question", "That is the question itself. Type  la question"},
        {"the cousin (female)", "the cousin (male)",
         "The note is (male), not (female). Type  the cousin", en},
        {"chat", "le chien", "Type  le chien"},
        {"", "le chien", "Nothing typed. Type  le chien"},
        {"Noel", "No\x89l", "Accents differ in No\x89l: \x89. Type  No\x89l  (\x89 as it is)"},
        // Lines no typing matches say so, and why when a pair is the cause.
        {"x", "", "This item has no answer: nothing typed is ever right."},
        {"x", "chat ", "This answer has blanks at its ends: nothing typed is ever right."},
        {"ones", "one's", "No typing matches this answer (e' gives \x82): one's", en},
        {"tab", "t\ab", "No typing matches this answer: t\ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " for " + std::string(c.expected));
        const std::string line = lineFor(c.typed, c.expected, c.language);
        EXPECT_EQ(line, c.line);
        EXPECT_LE(line.size(), 79u);
        // The keys the line spells are always accepted.
        const std::size_t keys = line.find("Type  ");
        // Lines about answers that can't be typed have no keys to try. The two blanks are part of
        // the search text, which keeps it apart from ordinary words in the hint.
        if (keys != std::string::npos) {
            std::string typed = line.substr(keys + 6);
            // Cuts off a closing remark such as "(\x89 as it is)", which is not part of the keys.
            // Without a remark the search finds nothing and the whole text stays.
            typed = typed.substr(0, typed.find("  ("));
            // Normalising turns codes into letters: l'e'le`ve becomes l'\x82l\x8ave, which is what
            // the expected answer holds.
            EXPECT_TRUE(answersMatch(normaliseAnswer(typed), c.expected)) << typed;
        }
    }
}

TEST(CoachLine, TheFrenchQuestionTypedBackWithoutAccentsIsKnown)
{
    // The stored question has its accents and the typed text has none, so the comparison has to
    // overlook them. The answer language is English here, which makes the French text the
    // question.
    EXPECT_EQ(lineFor("l'eleve", "the pupil", en, "l'\x82l\x8ave"),
              "That is the question itself. Type  the pupil");
}

TEST(CoachLine, ALongAnswerKeepsItsKeysAndNeverPassesTheWidth)
{
    // The keys take 65 characters, and 71 with "Type  " before them. Even the shortest words,
    // "Accents differ: \x82. ", would add 19 and make 90, so the keys stand alone.
    const std::string expected = "la " + std::string(60, 'o') + "\x82";
    // The words go before the keys are cut.
    EXPECT_EQ(lineFor("la " + std::string(60, 'o') + "e", expected),
              "Type  la " + std::string(60, 'o') + "e'");
    // Shorter words come before none: the letters without their words.
    EXPECT_EQ(lineFor("la " + std::string(40, 'o') + "e", "la " + std::string(40, 'o') + "\x82"),
              "Accents differ: \x82. Type  la " + std::string(40, 'o') + "e'");
    // Here the keys alone are too long: 6 for "Type  ", 70 letters and 3 dots make exactly 79.
    const std::string longest = std::string(254, 'a') + "\x82";
    const std::string line = lineFor(std::string(255, 'a'), longest);
    EXPECT_EQ(line, "Type  " + std::string(70, 'a') + "...");
    EXPECT_EQ(line.size(), 79u);
}

TEST(CoachLine, ALongLineNoTypingMatchesStillSaysSo)
{
    // The pair e' in "one's" makes this answer untypable, so the line has to keep that reason even
    // when the answer itself is cut.
    const std::string expected = "to take one's time over one's own things, as one's friends do";
    const std::string line = lineFor("x", expected, en);
    EXPECT_EQ(line.size(), 79u);
    // The reason takes 44 characters and the dots 3, which leaves 32 for the answer.
    EXPECT_EQ(line,
              "No typing matches this answer (e' gives \x82): to take one's time over one's ow...");
    // The cause lies in the last character, far beyond the cut, and is still noticed. No key pair
    // is to blame, so no reason is given in brackets and 45 characters of the answer fit.
    const std::string untypable = std::string(100, 'x') + "\a";
    EXPECT_EQ(lineFor("x", untypable),
              "No typing matches this answer: " + std::string(45, 'x') + "...");
}

}  // namespace
}  // namespace vek
