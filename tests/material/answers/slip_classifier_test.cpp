/*
 * Checks how a wrong answer is explained: which kind of slip it is, where it lies, which keys
 * would have been right and which letters of the echo get marked. The classifier takes the raw
 * typed line, the expected line, the question and the answer's language, and returns one kind even
 * where several would fit. Tables fix these choices by hand, and a run over the bundled units
 * makes the same slips on real answers. Hostile input checks the promises that hold for any line:
 * reachable keys match the answer, and there is one mark for each byte of the echo.
 */
#include "data/material.hpp"
#include "material/answers/answer_matching.hpp"
#include "material/answers/code_speller.hpp"
#include "material/answers/letters.hpp"
#include "material/answers/slip_classifier.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace vek {
namespace {

constexpr AnswerLanguage fr = AnswerLanguage::French;
constexpr AnswerLanguage en = AnswerLanguage::English;

// Cases are written with code page 437 bytes: \x82 é, \x83 â, \x85 à, \x87 ç,
// \x88 ê, \x8a è, \x8c î, \x93 ô, \x96 û, \x97 ù.
struct Case {
    // The raw keys before normalising, since some slips, such as a code typed backwards, show only
    // in them.
    std::string_view typed;
    std::string_view expected;
    // Decides which words count as articles and whether a leading "to" is taken as an infinitive.
    AnswerLanguage language;
    SlipKind kind;
    // The spelling offered to the learner, with accents as codes and without notes.
    std::string_view keys;
    SlipDetail detail = SlipDetail::None;
    // Counted from 1. For a missing or wrong letter it points into the expected line, for one too
    // many into the typed line: "maisonn" gives 7 although maison has six letters. A row that
    // leaves both this and the detail at their defaults has neither compared.
    std::size_t position = 0;
};

// The same question serves the whole table, so only rows that type it back can be taken for that
// slip.
constexpr std::string_view question = "the question";

TEST(SlipClassifier, NamesTheFirstSlipThatFitsAndSpellsTheKeys)
{
    // Where a line fits several kinds, the rows settle which one wins. A missing accent is also
    // one wrong letter, but is named as an accent; "les chat" is also one letter too many, but is
    // named as an article. Positions count bytes of the finished letters, not keys: in
    // "l'\x82l\x8ave" the second accent is at 5, though its code starts at key 6 of "l'e'le`ve".
    const Case cases[] = {
        // Nothing typed, and lines no typing matches.
        {"", "le chat", fr, SlipKind::NothingTyped, "le chat"},
        {"   ", "\x82l\x8ave", fr, SlipKind::NothingTyped, "e'le`ve"},
        {"chat", "", fr, SlipKind::CannotMatch, "", SlipDetail::EmptyLine},
        {"", "", fr, SlipKind::CannotMatch, "", SlipDetail::EmptyLine},
        {"chat", " chat", fr, SlipKind::CannotMatch, " chat", SlipDetail::BlanksAtEnds},
        {"ones", "one's", en, SlipKind::CannotMatch, "one's", SlipDetail::UntypableLetters, 3},
        {"tab", "t\ab", fr, SlipKind::CannotMatch, "t\ab", SlipDetail::UntypableLetters},
        // Letter case, before everything after it.
        {"Le chat", "le chat", fr, SlipKind::LetterCase, "le chat"},
        {"LA MAISON", "la maison", fr, SlipKind::LetterCase, "la maison"},
        {"\x90l\x8ave", "\x82l\x8ave", fr, SlipKind::LetterCase, "e'le`ve"},
        {"the Dog", "The dog", en, SlipKind::LetterCase, "The dog"},
        // Accents: every code of the table, missing, another, backwards.
        {"l'eleve", "l'\x82l\x8ave", fr, SlipKind::Accents, "l'e'le`ve", SlipDetail::MarkerMissing,
         3},
        {"la", "l\x85", fr, SlipKind::Accents, "la`", SlipDetail::MarkerMissing, 2},
        {"pere", "p\x8are", fr, SlipKind::Accents, "pe`re", SlipDetail::MarkerMissing, 2},
        {"ou", "o\x97", fr, SlipKind::Accents, "ou`", SlipDetail::MarkerMissing, 2},
        {"chateau", "ch\x83teau", fr, SlipKind::Accents, "cha^teau", SlipDetail::MarkerMissing, 3},
        {"fete", "f\x88te", fr, SlipKind::Accents, "fe^te", SlipDetail::MarkerMissing, 2},
        {"ile", "\x8cle", fr, SlipKind::Accents, "i^le", SlipDetail::MarkerMissing, 1},
        {"hotel", "h\x93tel", fr, SlipKind::Accents, "ho^tel", SlipDetail::MarkerMissing, 2},
        {"sur", "s\x96r", fr, SlipKind::Accents, "su^r", SlipDetail::MarkerMissing, 2},
        {"garcon", "gar\x87on", fr, SlipKind::Accents, "garc&on", SlipDetail::MarkerMissing, 4},
        {"l'\x82l\x88ve", "l'\x82l\x8ave", fr, SlipKind::Accents, "l'e'le`ve",
         SlipDetail::OtherMarker, 5},
        {"\x82t\x82", "\x82te", fr, SlipKind::Accents, "e'te", SlipDetail::OtherMarker, 3},
        {"l''el\x8ave", "l'\x82l\x8ave", fr, SlipKind::Accents, "l'e'le`ve",
         SlipDetail::CodeBackwards, 3},
        {"p`ere", "p\x8are", fr, SlipKind::Accents, "pe`re", SlipDetail::CodeBackwards, 2},
        {"&ca", "\x87\x61", fr, SlipKind::Accents, "c&a", SlipDetail::CodeBackwards, 1},
        // Accents before one letter: a missing marker is one wrong letter too.
        {"cafe", "caf\x82", fr, SlipKind::Accents, "cafe'", SlipDetail::MarkerMissing, 4},
        // A backwards code another code swallows: a^i reads as \x83i.
        {"S'il vous pla^it", "S'il vous pla\x8ct", fr, SlipKind::Accents, "S'il vous plai^t",
         SlipDetail::CodeBackwards, 14},
        {"fe^et", "fe\x88t", fr, SlipKind::Accents, "fee^t", SlipDetail::CodeBackwards, 3},
        // A marker that is no code for its letter.
        {"garc,on", "gar\x87on", fr, SlipKind::Accents, "garc&on", SlipDetail::NoSuchCode, 4},
        {"garc'on", "gar\x87on", fr, SlipKind::Accents, "garc&on", SlipDetail::NoSuchCode, 4},
        {"garc^on", "gar\x87on", fr, SlipKind::Accents, "garc&on", SlipDetail::NoSuchCode, 4},
        {"i'le", "\x8cle", fr, SlipKind::Accents, "i^le", SlipDetail::NoSuchCode, 1},
        {"a' la gare", "\x85 la gare", fr, SlipKind::Accents, "a` la gare", SlipDetail::NoSuchCode,
         1},
        {"e&te", "\x82te", fr, SlipKind::Accents, "e'te", SlipDetail::NoSuchCode, 1},
        // Caps Lock: capitals take no codes; capitals with accents left out.
        {"DE'SOLE'", "d\x82sol\x82", fr, SlipKind::LetterCase, "de'sole'"},
        {"DESOLE", "d\x82sol\x82", fr, SlipKind::Accents, "de'sole'", SlipDetail::MarkerMissing, 2},
        {"DE'SOLE", "d\x82sol\x82", fr, SlipKind::Accents, "de'sole'", SlipDetail::MarkerMissing,
         6},
        // Articles, French and English.
        {"chien", "le chien", fr, SlipKind::Article, "le chien", SlipDetail::ArticleMissing, 1},
        {"la chien", "le chien", fr, SlipKind::Article, "le chien", SlipDetail::OtherArticle, 1},
        {"\x82l\x8ave", "l'\x82l\x8ave", fr, SlipKind::Article, "l'e'le`ve",
         SlipDetail::ArticleMissing, 1},
        {"le \x82l\x8ave", "l'\x82l\x8ave", fr, SlipKind::Article, "l'e'le`ve",
         SlipDetail::OtherArticle, 1},
        {"un livre", "le livre", fr, SlipKind::Article, "le livre", SlipDetail::OtherArticle, 1},
        {"des amis", "les amis", fr, SlipKind::Article, "les amis", SlipDetail::OtherArticle, 1},
        {"une pomme", "pomme", fr, SlipKind::Article, "pomme", SlipDetail::ArticleExtra, 1},
        {"dog", "the dog", en, SlipKind::Article, "the dog", SlipDetail::ArticleMissing, 1},
        {"a apple", "an apple", en, SlipKind::Article, "an apple", SlipDetail::OtherArticle, 1},
        // The to of an infinitive is no article.
        {"eat", "to eat", en, SlipKind::Infinitive, "to eat", SlipDetail::ToMissing, 1},
        {"To be", "to be", en, SlipKind::LetterCase, "to be"},
        {"to walk", "walk", en, SlipKind::Infinitive, "walk", SlipDetail::ToExtra, 1},
        {"be", "to be", fr, SlipKind::OneWord, "to be", SlipDetail::WordMissing, 1},
        // An article swapped for one a letter longer: the article wins.
        {"les chat", "le chat", fr, SlipKind::Article, "le chat", SlipDetail::OtherArticle, 1},
        // "le" is no article of English answers: one letter missing there.
        {"he dog", "the dog", en, SlipKind::OneLetter, "the dog", SlipDetail::LetterMissing, 1},
        // One letter.
        {"maisn", "maison", fr, SlipKind::OneLetter, "maison", SlipDetail::LetterMissing, 5},
        {"maisonn", "maison", fr, SlipKind::OneLetter, "maison", SlipDetail::LetterExtra, 7},
        {"maizon", "maison", fr, SlipKind::OneLetter, "maison", SlipDetail::LetterWrong, 4},
        {"maiosn", "maison", fr, SlipKind::OneLetter, "maison", SlipDetail::LettersSwapped, 4},
        {"lechat", "le chat", fr, SlipKind::OneLetter, "le chat", SlipDetail::LetterMissing, 3},
        {"hosue", "house", en, SlipKind::OneLetter, "house", SlipDetail::LettersSwapped, 3},
        {"lec hat", "le chat", fr, SlipKind::OneLetter, "le chat", SlipDetail::LettersSwapped, 3},
        // A word typed twice, named where the second stands.
        {"le le chat", "le chat", fr, SlipKind::DoubledWord, "le chat", SlipDetail::None, 4},
        {"the big big dog", "the big dog", en, SlipKind::DoubledWord, "the big dog",
         SlipDetail::None, 9},
        // One word left out or one too many; a letter left out or swapped
        // around a marker, which the code then takes.
        {"bient\x93t", "\x85 bient\x93t", fr, SlipKind::OneWord, "a` biento^t",
         SlipDetail::WordMissing, 1},
        {"la maison rouge", "la maison", fr, SlipKind::OneWord, "la maison", SlipDetail::WordExtra,
         11},
        {"the butche's shop", "the butcher's shop", en, SlipKind::OneLetter, "the butcher's shop",
         SlipDetail::KeyMissing, 11},
        {"le'au", "l'eau", fr, SlipKind::OneLetter, "l'eau", SlipDetail::KeysSwapped, 2},
        {"l'annee'",
         "l'ann\x82"
         "e",
         fr, SlipKind::OneLetter, "l'anne'e", SlipDetail::LettersSwapped, 6},
        // Word order.
        {"rouge voiture la", "la voiture rouge", fr, SlipKind::WordOrder, "la voiture rouge"},
        {"morning good", "good morning", en, SlipKind::WordOrder, "good morning"},
        // The question typed back.
        {"the question", "la question", fr, SlipKind::QuestionTypedBack, "la question"},
        {"The Question", "le sujet", fr, SlipKind::QuestionTypedBack, "le sujet"},
        // Otherwise just the keys, and notes are not typed.
        {"chat", "le chien", fr, SlipKind::Other, "le chien"},
        {"tu", "you (familiar)", en, SlipKind::Other, "you"},
        {"You", "you (familiar)", en, SlipKind::LetterCase, "you"},
        // A note that contradicts the answer's: told before anything else.
        {"the cousin (female)", "the cousin (male)", en, SlipKind::OtherNote, "the cousin"},
        {"The cousin (female)", "the cousin (male)", en, SlipKind::LetterCase, "the cousin"},
        {"l'ecole",
         "l'\x82"
         "cole (f)",
         fr, SlipKind::Accents, "l'e'cole", SlipDetail::MarkerMissing, 3},
        // Letters no code gives stand as they are; an accented capital counts
        // as its plain one, so it is spelled so.
        {"Noel", "No\x89l", fr, SlipKind::Accents, "No\x89l", SlipDetail::MarkerMissing, 3},
        {"Ete", "\x90t\x82", fr, SlipKind::Accents, "Ete'", SlipDetail::MarkerMissing, 3},
        {"ete", "\x90t\x82", fr, SlipKind::Accents, "Ete'", SlipDetail::MarkerMissing, 3},
        // Blanks typed between words count.
        {"la  maison", "la maison", fr, SlipKind::OneLetter, "la maison", SlipDetail::LetterExtra,
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " for " + std::string(c.expected));
        const Slip slip = classifySlip({c.typed, c.expected, question, c.language});
        EXPECT_EQ(slip.kind, c.kind);
        EXPECT_EQ(slip.spelled.keys, c.keys);
        // A row that gives a detail has its position compared even when that is 0, as for an empty
        // line.
        if (c.detail != SlipDetail::None || c.position != 0) {
            EXPECT_EQ(slip.detail, c.detail);
            EXPECT_EQ(slip.position, c.position);
        }
        // Whatever the kind, a line that can be matched is matched by its keys.
        if (slip.kind != SlipKind::CannotMatch) {
            // The advice must work: the keys, typed as shown, have to be accepted. Lines that no
            // typing matches are left out because for them the keys are just the line itself.
            EXPECT_TRUE(answersMatch(normaliseAnswer(slip.spelled.keys), c.expected));
        }
    }
}

TEST(SlipClassifier, NamesEveryAccentThatDiffersAndWhatElseWentWithIt)
{
    // One entry of the list that slip.accents must equal, in the order of the expected line.
    struct Difference {
        SlipDetail detail;
        // Counted from 1 in the expected line, also when the typed line is longer because codes in
        // it failed.
        std::size_t position;
        // What stood in the letter's place: a plain letter, another accented letter, or the two
        // keys of a code that did not work, such as "^i".
        std::string_view typed;
    };
    struct AccentCase {
        std::string_view typed;
        std::string_view expected;
        std::vector<Difference> differences;
        // Set when letter case differs as well, in either direction: DESOLE for small letters, but
        // also noel for a line that starts with a capital.
        bool capitals = false;
        // Set only when a marker was typed after a capital, where it makes no code. DE'SOLE sets
        // it; DESOLE, with no marker at all, does not.
        bool codesAfterCapitals = false;
    } const cases[] = {
        {"a cote de",
         "\x85 c\x93t\x82 de",
         {{SlipDetail::MarkerMissing, 1, "a"},
          {SlipDetail::MarkerMissing, 4, "o"},
          {SlipDetail::MarkerMissing, 6, "e"}}},
        {"l'\x82l\x88ve", "l'\x82l\x8ave", {{SlipDetail::OtherMarker, 5, "\x88"}}},
        {"S'il vous pla^it", "S'il vous pla\x8ct", {{SlipDetail::CodeBackwards, 14, "^i"}}},
        {"gar'ec,on",
         "gar\x82\x87on",
         {{SlipDetail::CodeBackwards, 4, "'e"}, {SlipDetail::NoSuchCode, 5, "c,"}}},
        {"DESOLE",
         "d\x82sol\x82",
         {{SlipDetail::MarkerMissing, 2, "e"}, {SlipDetail::MarkerMissing, 6, "e"}},
         true},
        {"DE'SOLE", "d\x82sol\x82", {{SlipDetail::MarkerMissing, 6, "e"}}, true, true},
        {"noel", "No\x89l", {{SlipDetail::MarkerMissing, 3, "e"}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed));
        const Slip slip = classifySlip({c.typed, c.expected, question, fr});
        ASSERT_EQ(slip.kind, SlipKind::Accents);
        // The entries are read by index below, so a list of another length has to stop the test
        // here.
        ASSERT_EQ(slip.accents.size(), c.differences.size());
        for (std::size_t at = 0; at < c.differences.size(); ++at) {
            EXPECT_EQ(slip.accents[at].detail, c.differences[at].detail);
            EXPECT_EQ(slip.accents[at].position, c.differences[at].position);
            // The expected letter is not written in the table but taken from the line; the minus
            // one turns the position into an index. A wrong position therefore usually fails here
            // too.
            EXPECT_EQ(slip.accents[at].expected, c.expected[c.differences[at].position - 1]);
            EXPECT_EQ(slip.accents[at].typed, c.differences[at].typed);
        }
        EXPECT_EQ(slip.capitals, c.capitals);
        EXPECT_EQ(slip.codesAfterCapitals, c.codesAfterCapitals);
    }
    // The flag is also set when the slip is named as one of letter case, as DE'SOLE' is in the
    // table above.
    EXPECT_TRUE(classifySlip({"DE'SOLE'", "d\x82sol\x82", question, fr}).codesAfterCapitals);
    EXPECT_FALSE(classifySlip({"DESOLE", "desole", question, fr}).codesAfterCapitals);
}

TEST(SlipClassifier, KnowsTheFrenchQuestionTypedBackWithoutItsAccents)
{
    // The question counts as typed back without its accents, with only some of them, or in
    // capitals. The keys e' and e` also reach it, since they become the letters of the question.
    for (const std::string_view typed : {"l'eleve", "L'ELEVE", "l'e'le`ve", "l'\x82leve"}) {
        SCOPED_TRACE(std::string(typed));
        EXPECT_EQ(classifySlip({typed, "the pupil", "l'\x82l\x8ave", en}).kind,
                  SlipKind::QuestionTypedBack);
    }
    // A line that merely begins like the question is not the question.
    EXPECT_EQ(classifySlip({"l'elevage", "the pupil", "l'\x82l\x8ave", en}).kind, SlipKind::Other);
}

TEST(SlipClassifier, NamesTheWordAndTheLetterWithinIt)
{
    // A position in a line and the word expected around it, with the letter counted from 1 inside
    // that word.
    struct PlaceCase {
        std::string_view text;
        std::size_t position;
        std::string_view word;
        std::size_t letter;
    } const cases[] = {
        {"S'il vous pla\x8ct", 14, "pla\x8ct", 4},
        {"S'il vous pla\x8ct", 1, "S'il", 1},
        {"le chat", 3, "", 0},  // a blank is in no word
        {"le chat", 7, "chat", 4},
        {"le chat", 8, "", 0},
        {"le chat", 0, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.position));
        // Position 14 falls in the word that starts at 11, so the letter is 14 - 11 + 1 = 4. An
        // apostrophe does not split a word. Blanks, 0 and places past the end give an empty word
        // and letter 0, so a caller can pass a slip's position 0 as it is.
        const WordPlace place = wordAt(c.text, c.position);
        EXPECT_EQ(place.word, c.word);
        EXPECT_EQ(place.letter, c.letter);
    }
}

// Slips made on every bundled answer, both directions: each is named as the
// slip it is, and every dropped letter leaves a mark in the echo.
TEST(SlipClassifier, NamesTheSlipsMadeOnEveryBundledAnswer)
{
    const auto keysOf = [](std::string_view text) { return spellInKeys(text).keys; };
    // Counts the lines classified, so that the test cannot pass by skipping everything.
    int tried = 0;
    for (int unit = 1; unit <= test::unitCount; ++unit) {
        const auto lines = test::unitLines(unit);
        // Takes at most twenty items a unit and only groups that have all three lines.
        for (std::size_t item = 0; item + 2 < lines.size() && item < 60; item += 3) {
            for (const bool french : {true, false}) {
                // Of the first two lines of an item one is the answer and the other the question;
                // the second pass swaps them.
                const std::string& expected = lines[item + (french ? 1 : 0)];
                const std::string& asked = lines[item + (french ? 0 : 1)];
                const AnswerLanguage language = french ? fr : en;
                // Slips are made on the part that has to be typed. A letter dropped inside a note
                // would not be a slip, since the matcher leaves notes out.
                const std::string bare = whatToType(expected);
                // A line that typing cannot reach would be classed as CannotMatch whatever slip
                // was made on it.
                if (!spellInKeys(expected).reachable) continue;
                SCOPED_TRACE(test::unitFileName(unit) + ": " + expected);
                const auto kindOf = [&](const std::string& typed) {
                    ++tried;
                    return classifySlip({typed, expected, asked, language}).kind;
                };
                // The capitals are made from the keys and not from the letters. An accent is then
                // typed as E', as with Caps Lock on, and must still count as letter case and not
                // as a missing accent.
                std::string caps = keysOf(bare);
                std::transform(caps.begin(), caps.end(), caps.begin(),
                               [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; });
                // A line without small letters comes out the same and would be a right answer.
                if (caps != keysOf(bare)) {
                    EXPECT_EQ(kindOf(caps), SlipKind::LetterCase);
                }
                for (std::size_t at = 0; at < bare.size(); ++at) {
                    std::string dropped = bare;
                    // One byte is one letter here, so an accented letter goes as a whole and not
                    // just its marker.
                    dropped.erase(at, 1);
                    const std::string typed = keysOf(dropped);
                    // Dropping a letter can bring another letter and a marker together. "the
                    // butche's shop" normalises to a line with \x82 in it, so the echo has to be
                    // taken from this result and not from the shortened line.
                    const std::string normalised = normaliseAnswer(typed);
                    // Dropping the only letter leaves nothing to class, and a line that still
                    // matches is no slip.
                    if (normalised.empty() || answersMatch(normalised, expected)) continue;
                    const SlipKind kind = kindOf(typed);
                    // Three kinds are right for one lost letter. It may be a whole word, as the
                    // \x85 of "\x85 bient\x93t" is, or it may turn one article into another or
                    // remove it.
                    EXPECT_TRUE(kind == SlipKind::OneLetter || kind == SlipKind::OneWord ||
                                kind == SlipKind::Article)
                        << typed;
                    // A lost letter must be visible in the echo: as a gap where it stood, or as a
                    // differing letter where its neighbours joined into a code.
                    const EchoMarks marks = echoMarks(normalised, expected);
                    EXPECT_TRUE(std::find(marks.missingBefore.begin(), marks.missingBefore.end(),
                                          true) != marks.missingBefore.end() ||
                                std::find(marks.differs.begin(), marks.differs.end(), true) !=
                                    marks.differs.end())
                        << typed;
                    const AccentCode* code = codeOf(bare[at]);
                    // Only letters that a code makes can have their accent typed wrongly.
                    if (code == nullptr) continue;
                    // The accent left out, the code backwards, a marker no code takes.
                    const std::string before = keysOf(bare.substr(0, at));
                    // The parts on either side are spelled separately, so the wrong letter between
                    // them is put in exactly as it is built below.
                    const std::string after = keysOf(bare.substr(at + 1));
                    // For the \x8a of "p\x8are" the three lines are pere, p`ere and pe,re. The
                    // comma stands for a marker that is no code after any letter.
                    for (const std::string& slip : {before + code->letter + after,
                                                    before + code->marker + code->letter + after,
                                                    before + code->letter + ',' + after}) {
                        EXPECT_EQ(kindOf(slip), SlipKind::Accents) << slip;
                    }
                }
            }
        }
    }
    // A floor far above a handful of lines: if units came back empty or most answers were skipped,
    // the checks above would pass without having run.
    EXPECT_GT(tried, 5000);
}

TEST(SlipClassifier, HostileLinesAreClassedWithoutHarm)
{
    const std::string longest(255, 'e');
    // 42 groups of six bytes make 252, the first length that is not below 250, and "fin" brings
    // the line to 255.
    const std::string longAccented = [] {
        std::string line;
        while (line.size() < 250)
            line += "\x82l\x8ave ";
        return line + "fin";
    }();
    // Blanks only, markers without letters, control bytes, lone parentheses and lines of full
    // length. Every one is tried against every answer below.
    const std::string_view typed[] = {
        "",
        "   ",
        "'",
        "^^^",
        "&&",
        "`",
        "e\x01\x1b[2J",
        "\x7f\xff",
        "(",
        ")(",
        "l'eleve",
        longest,
        std::string_view(longAccented).substr(0, 255),
    };
    // Holds lines that can be reached and lines that cannot, such as " ", "chat " and "one's", so
    // both outcomes of the checks below occur.
    const std::string_view expected[] = {
        "",     " ",     "chat ",     "l'\x82l\x8ave", "No\x89l",    "(note)",
        "a (b", "one's", "\x90t\x82", "t\ab",          longAccented, longest,
    };
    for (const std::string_view answer : expected) {
        for (const std::string_view line : typed) {
            SCOPED_TRACE(std::string(line.substr(0, 20)) + " for " +
                         std::string(answer.substr(0, 20)));
            const Slip slip = classifySlip({line, answer, "", AnswerLanguage::French});
            const std::string normalised = normaliseAnswer(line);
            // The marks are laid under the echo byte by byte, so their number has to equal its
            // length even when nothing matches.
            EXPECT_EQ(differingLetters(normalised, answer).size(), normalised.size());
            // The two ways of saying that an answer is out of reach have to agree for every pair
            // of lines.
            EXPECT_EQ(slip.spelled.reachable, slip.kind != SlipKind::CannotMatch);
            if (slip.spelled.reachable) {
                EXPECT_TRUE(answersMatch(normaliseAnswer(slip.spelled.keys), answer));
            }
            // The answer has to be reachable as well: an empty line typed for an empty answer is
            // CannotMatch and not NothingTyped.
            if (normalised.empty() && slip.spelled.reachable) {
                EXPECT_EQ(slip.kind, SlipKind::NothingTyped);
            }
        }
    }
}

// The marks as a picture: ^ under each byte of the echo that differs.
std::string marksOf(std::string_view normalised, std::string_view expected)
{
    std::string picture;
    for (const bool differs : differingLetters(normalised, expected))
        picture += differs ? '^' : ' ';
    // Keeps the blanks at the end, so a picture is as long as the echo and a table row has to
    // spell them out.
    return picture;
}

// The gaps as a picture: ^ under the byte before which letters are missing.
std::string gapsOf(std::string_view normalised, std::string_view expected)
{
    std::string picture;
    for (const bool missing : echoMarks(normalised, expected).missingBefore)
        picture += missing ? '^' : ' ';
    // Cuts the blanks after the last gap. With no gap at all the search gives npos, and adding one
    // wraps to 0, which yields an empty picture.
    return picture.substr(0, picture.find_last_not_of(' ') + 1);
}

TEST(SlipClassifier, MarksTheLettersOfTheEchoThatDiffer)
{
    struct MarkCase {
        std::string_view normalised;
        std::string_view expected;
        // One character for each byte of the normalised line, written so that it can be read
        // against it.
        std::string_view marks;
    } const cases[] = {
        {"l'eleve", "l'\x82l\x8ave", "  ^ ^  "},
        {"le chat", "le chat", "       "},
        {"la chien", "le chien", " ^      "},
        {"maisonn", "maison", "      ^"},
        {"maisn", "maison", "     "},  // a missing letter marks nothing typed
        {"Chat", "chat", "^   "},
        {"\x90tat", "Etat", "    "},  // the matcher takes it for E
        {"you", "you (familiar)", "   "},
        {"xyz", "", "^^^"},
        {"chat", "chien", "  ^^"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.normalised));
        // The two lines are aligned before they are compared: in "maisonn" only the extra n is
        // marked, and in "maisn" the n after the lost o is not. Notes of the expected line cause
        // no marks, and against an empty answer every byte differs.
        EXPECT_EQ(marksOf(c.normalised, c.expected), c.marks);
    }
    // Where letters or words are missing; a letter in another's place is no gap.
    struct GapCase {
        std::string_view normalised;
        std::string_view expected;
        // The sign stands under the byte before which something is missing: for "lechat" under the
        // c, where the blank belongs. A whole lost word gives one sign too, as for "la rouge".
        std::string_view gaps;
    } const gaps[] = {
        {"maisn", "maison", "    ^"},
        {"maiso", "maison", "     ^"},
        {"aison", "maison", "^"},
        {"lechat", "le chat", "  ^"},
        {"chat", "le chat", "^"},
        {"la voiture", "la voiture rouge", "          ^"},
        {"la rouge", "la voiture rouge", "   ^"},
        {"maizon", "maison", ""},
        {"chien", "chat", ""},
        {"le chat", "le chat", ""},
        {"", "chat", "^"},
    };
    for (const auto& c : gaps) {
        SCOPED_TRACE(std::string(c.normalised));
        EXPECT_EQ(gapsOf(c.normalised, c.expected), c.gaps);
        // There is one entry more than there are bytes. The last stands for the place behind the
        // echo, as when "maiso" lacks its n, and it is the only one for an empty echo.
        EXPECT_EQ(echoMarks(c.normalised, c.expected).missingBefore.size(),
                  c.normalised.size() + 1);
    }
    // The longest line there is, against another: every letter is looked at.
    const std::string typed(255, 'a');
    std::string expected(255, 'a');
    // One letter in the middle differs between two lines of 255 equal letters. Exactly one mark at
    // that index shows that the alignment does not shift over a long run of repeats.
    expected[100] = 'b';
    const auto marks = differingLetters(typed, expected);
    EXPECT_EQ(std::count(marks.begin(), marks.end(), true), 1);
    EXPECT_TRUE(marks[100]);
}

}  // namespace
}  // namespace vek
