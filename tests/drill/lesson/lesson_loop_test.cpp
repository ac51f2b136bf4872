/*
 * Runs whole lessons against a scripted console and a temporary work folder, then checks the
 * screens, the score and the bytes of the unit file. A test first writes the settings and unit
 * files, then queues everything the pupil types, and only then calls runDrill, which uses up the
 * queue. The screens recorded at ENTER are looked up afterwards by index from 0, so a line added
 * to or taken from a script shifts the later indexes. Four lines lead to the first question, which
 * is therefore ENTER 4. A right answer takes one ENTER, a wrong or empty one takes two because of
 * the continue prompt.
 */
#include "drill/frame/run_drill.hpp"
#include "drill/lesson/lesson_fixture.hpp"
#include "support/folder_names.hpp"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace vek {
namespace {

using test::fileOf;
using test::madeUpUnit;
using test::namesIn;
using test::rotated;
using test::trimmedRow;

constexpr std::string_view header =
    "Enter m for Menu or x for DOS                              Unit #  3";
// The text ends in column 61 and a reply is typed from column 65. Tests that look at the prompt
// after a reply therefore append three blanks and the letter.
constexpr std::string_view continuePrompt =
    "                      Enter R or S or Press Enter to Continue";
constexpr std::string_view menuRow5 =
    "              Ff VEK!       1 = VELTORING FRENCH          VEK! fF";

// The screens held by a counted pause on the 80-column screen: the item's
// lines after a right answer.
std::vector<VirtualScreen> heldScreens(const test::LessonConsole& console)
{
    // A screen is kept only if it is 80 columns wide and has text in some row from 1 to 25.
    // Cleared screens and screens of another width are dropped, so the number of screens left is
    // the number of right answers.
    std::vector<VirtualScreen> held;
    for (const VirtualScreen& screen : console.terminal.shown) {
        bool blank = true;
        for (int row = 1; row <= 25 && blank; ++row)
            blank = trimmedRow(screen, row).empty();
        if (screen.width() == 80 && !blank) held.push_back(screen);
    }
    return held;
}

// Rows from `from` to `to` that are missing from the map must be empty, so stray text fails the
// check as well as wrong text. An empty map demands a blank range. Rows outside the range are not
// looked at.
void expectRows(const VirtualScreen& screen, const std::map<int, std::string>& rows, int from,
                int to)
{
    for (int row = from; row <= to; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        const auto wanted = rows.find(row);
        EXPECT_EQ(trimmedRow(screen, row), wanted == rows.end() ? "" : wanted->second);
    }
}

// The lines of a right answer: after the banner from row 19, after a praise
// from row 11.
void expectItemLines(const VirtualScreen& screen, int questionRow, const std::string& question,
                     const std::string& answer, const std::string& phonetic)
{
    // For a question in row 19 this checks rows 18 to 24: text in 19, 22 and 24, nothing in 18,
    // 20, 21 and 23.
    expectRows(screen,
               {{questionRow, question}, {questionRow + 3, answer}, {questionRow + 5, phonetic}},
               questionRow - 1, questionRow + 5);
}

std::vector<std::string> repeated(std::string_view line, int times)
{
    return std::vector<std::string>(static_cast<std::size_t>(times), std::string(line));
}

class LessonLoopTest : public test::LessonTest {
  protected:
    // The settings are in place before any test body runs. A test that needs the other direction
    // writes Vek.dat again before runDrill.
    LessonLoopTest() { workDir.writeFile("Vek.dat", test::englishToFrench); }
};

TEST_F(LessonLoopTest, AWholePassFromTheMenuToTheScoreScreen)
{
    // Six real items make 18 lines. The made-up unit then gives its lines from index 18 on, which
    // are items 7 to 20, so the seventh question is A7e and the unit still has 20 items.
    std::vector<std::string> lines = {
        "the pupil", "\x82l\x8ave", "ay-lev",    "the house", "la maison", "lah may-zohn",
        "the dog",   "le chien",    "luh shyan", "the cat",   "le chat",   "luh shah",
        "the bread", "le pain",     "luh pan",   "the water", "l'eau",     "loh",
    };
    const auto rest = madeUpUnit("A");
    lines.insert(lines.end(), rest.begin() + 18, rest.end());
    workDir.writeFile("FR3.DAT", fileOf(lines));
    // With this file present the test types 1 at the third prompt, where tests without it press
    // ENTER alone. Either way that prompt takes one line, and the unit number stays at ENTER 3.
    workDir.writeFile("set1.FRN", "Nouns\r\n");

    // The ENTERs of the run, counted from 0, at which a screen is looked at.
    struct Marks {
        std::size_t firstAnswer = 4;   // the pupil, right: odd, the banner
        std::size_t wrongAnswer = 7;   // the dog's continue prompt
        std::size_t nothingTyped = 9;  // the cat's continue prompt
        std::vector<std::size_t> backFromReference = {12, 14, 17};  // rules, guide, rules
        std::size_t xAndABlank = 19;                                // an answer, not the way out
        std::size_t waterAsked = 21;
        std::size_t seventhAsked = 22;
        std::size_t score = 50;
        std::size_t menu = 51;
        // The script holds 4 + 2 + 2 + 2 + 7 + 1 + 4 + 28 + 2 = 52 lines, so the last ENTER is
        // number 51.
        std::size_t count = 52;
    } const at;
    console.typeLines({"", "1", "1", "3"});
    // Blanks around the answer do not matter, and an accent may be typed as a mark after its
    // letter: e' matches byte \x82 and e` matches byte \x8a.
    console.typeLines({"  e'le`ve ", "la maison"});           // right, odd and even
    console.typeLines({"le chat", ""});                       // wrong
    console.typeLines({"", ""});                              // nothing typed
    // ENTER 10 asks for the rules and 11 leaves them, 12 asks for the guide and 13 leaves it.
    // "nope" at 14 is a wrong answer, and the R at its continue prompt opens the rules again.
    // After ENTER 16 the same item is asked afresh, at 17.
    console.typeLines({"R", "", "S", "R", "nope", "R", ""});  // rules, guide, rules
    console.typeLines({"le pain"});                           // right after all that
    // "x " is a wrong answer, S at its continue prompt opens the guide and R leaves it. The water
    // is then asked a second time, at ENTER 21.
    console.typeLines({"x ", "S", "R", "l'eau"});
    console.typeLines(repeated("", 28));  // items 7 to 20, each wrong: the answer, the prompt
    console.typeLines({"", "x"});         // the score, the menu
    runDrill(console, state);
    // Stops the test here if the script and the prompts fell out of step, since every index below
    // would then point at the wrong screen.
    ASSERT_EQ(console.terminal.screensAtKeys.size(), at.count);

    const VirtualScreen& question = console.screenAtEnter(at.firstAnswer);
    expectRows(question,
               {{1, std::string(header)},
                {3, "Enter R or r for Rules or"},
                {5, "Enter S or s for Sounds or"},
                {7, "Enter Translation"},
                {11, "the pupil"},
                {14, "  e'le`ve"}},
               1, 25);
    EXPECT_EQ(question.cellAt(1, 67).byte, ' ');
    EXPECT_EQ(question.cellAt(1, 68).byte, '3');

    const auto held = heldScreens(console);
    ASSERT_EQ(held.size(), 4u);
    expectItemLines(held[0], 19, "the pupil", "\x82l\x8ave", "ay-lev");
    expectItemLines(held[1], 11, "the house", "la maison", "lah may-zohn");
    // Nothing may be left above the item's lines when they start in row 11.
    expectRows(held[1], {}, 1, 10);
    expectItemLines(held[2], 19, "the bread", "le pain", "luh pan");
    expectItemLines(held[3], 11, "the water", "l'eau", "loh");

    const VirtualScreen& wrong = console.screenAtEnter(at.wrongAnswer);
    expectRows(wrong,
               {{14, "le chat"},
                {18, "le chat"},
                {20, "le chien"},
                {22, "luh shyan"},
                {24, std::string(continuePrompt)}},
               14, 25);
    EXPECT_EQ(wrong.cursorRow(), 24);
    EXPECT_EQ(wrong.cursorColumn(), 65);

    const VirtualScreen& empty = console.screenAtEnter(at.nothingTyped);
    // With nothing typed there is no echo in row 18, and the lines below close up: the answer is
    // in row 17 instead of 20, the phonetic in 19 instead of 22, the prompt in 21 instead of 24.
    expectRows(
        empty,
        {{11, "the cat"}, {17, "le chat"}, {19, "luh shah"}, {21, std::string(continuePrompt)}}, 11,
        25);

    // The reference screens come back to a fresh question screen of item 5.
    for (const std::size_t enter : at.backFromReference) {
        SCOPED_TRACE(enter);
        const VirtualScreen& again = console.screenAtEnter(enter);
        EXPECT_EQ(trimmedRow(again, 1), header);
        EXPECT_EQ(trimmedRow(again, 11), "the bread");
        expectRows(again, {}, 15, 25);
    }
    EXPECT_EQ(trimmedRow(console.screenAtEnter(at.xAndABlank), 18),
              "x");  // x and a blank is an answer
    EXPECT_EQ(trimmedRow(console.screenAtEnter(at.waterAsked), 11), "the water");
    EXPECT_EQ(trimmedRow(console.screenAtEnter(at.seventhAsked), 11), "A7e");

    const VirtualScreen& score = console.screenAtEnter(at.score);
    expectRows(score,
               {{10, std::string(15, ' ') +
                         "Il y a une s\x82r\x82nade s'il y a 15+ correct.  Votre marque est  4"},
                {12, "               Press ENTER to Continue"},
                {14, "               Or Enter R to repeat this lesson"}},
               1, 25);
    // Byte 130 is the \x82 in the text: 15 blanks and the 12 characters before it put it in column
    // 28.
    EXPECT_EQ(score.cellAt(10, 28).byte, 130);
    EXPECT_EQ(score.cellAt(10, 77).byte, '4');
    EXPECT_EQ(score.cursorRow(), 14);
    EXPECT_EQ(score.cursorColumn(), 50);
    // The pupil, the house, the bread and the water. The last two were first answered wrong, but a
    // right answer after coming back from a reference screen still earns the point.
    EXPECT_EQ(state.lesson.score, 4);

    EXPECT_EQ(trimmedRow(console.screenAtEnter(at.menu), 5), menuRow5);
    EXPECT_EQ(workDir.readFile("FR3.DAT"), fileOf(rotated(lines)));
}

TEST_F(LessonLoopTest, FrenchToEnglishAsksTheFrenchAndANoteNeedNotBeTyped)
{
    workDir.writeFile("Vek.dat", test::frenchToEnglish);
    std::vector<std::string> lines = {"you (familiar)", "tu",        "tew",
                                      "the house",      "la maison", "lah may-zohn"};
    const auto rest = madeUpUnit("A");
    lines.insert(lines.end(), rest.begin() + 6, rest.end());
    workDir.writeFile("FR3.DAT", fileOf(lines));

    // "you" is right without the note in brackets, while "house" is wrong because the article
    // belongs to the answer. M at the continue prompt then leads to the menu.
    console.typeLines({"", "1", "", "3", "you", "house", "M", "x"});
    runDrill(console, state);

    EXPECT_EQ(trimmedRow(console.screenAtEnter(4), 11), "tu");
    const auto held = heldScreens(console);
    ASSERT_EQ(held.size(), 1u);
    expectItemLines(held[0], 19, "tu", "you (familiar)", "tew");
    expectRows(console.screenAtEnter(6),
               {{11, "la maison"},
                {14, "house"},
                {18, "house"},
                {20, "the house"},
                {22, "lah may-zohn"},
                {24, std::string(continuePrompt) + "   M"}},
               11, 25);
    EXPECT_EQ(trimmedRow(console.screenAtEnter(7), 5), menuRow5);
    EXPECT_EQ(workDir.readFile("FR3.DAT"), fileOf(lines));  // a pass left early writes nothing
}

// A keyboard gives the code page's accented capitals (\220 is E acute); the
// rules page promises none, so they count as plain, typed or in a unit made
// elsewhere.
TEST_F(LessonLoopTest, AccentedCapitalsCountAsPlainOnes)
{
    // The two items try both directions: an accented capital typed for a plain one in the file,
    // and a plain one typed for an accented one. The accents are octal escapes because a hex
    // escape would take the c of "cole" as another digit.
    std::vector<std::string> lines = {"school", "Ecole", "ay-kol", "summer", "\220t\202", "ay-tay"};
    const auto rest = madeUpUnit("A");
    lines.insert(lines.end(), rest.begin() + 6, rest.end());
    workDir.writeFile("FR3.DAT", fileOf(lines));

    console.typeLines({"", "1", "", "3", "\220cole", "Et\202", "M", "x"});
    runDrill(console, state);

    const auto held = heldScreens(console);
    ASSERT_EQ(held.size(), 2u);
    // The answer is shown as the file spells it, not as it was typed.
    expectItemLines(held[0], 19, "school", "Ecole", "ay-kol");
}

TEST_F(LessonLoopTest, ALongQuestionMovesTheRowsBelowItDown)
{
    std::vector<std::string> lines = madeUpUnit("A");
    lines[0] = std::string(100, 'q');
    workDir.writeFile("FR3.DAT", fileOf(lines));

    console.typeLines({"", "1", "", "3", "zz", "x"});
    runDrill(console, state);

    // 100 letters fill row 11 and 20 columns of row 12. That one extra row moves the typed answer
    // from 14 to 15 and the continue prompt from 24 to 25, the last row checked.
    expectRows(console.screenAtEnter(5),
               {{11, std::string(80, 'q')},
                {12, std::string(20, 'q')},
                {15, "zz"},
                {19, "zz"},
                {21, "A1f"},
                {23, "A1p"},
                {25, std::string(continuePrompt) + "   x"}},
               11, 25);
}

TEST_F(LessonLoopTest, RepeatingAsksTheSameOrderAndWritesTheSameLines)
{
    const auto lines = madeUpUnit("A");
    workDir.writeFile("FR3.DAT", fileOf(lines));

    console.typeLines({"", "1", "", "3"});
    console.typeLines(repeated("", 40));
    console.typeLines({"r"});
    console.typeLines(repeated("", 40));
    console.typeLines({"", "x"});
    runDrill(console, state);
    // 4 lines to the first question, 40 for the first pass, the r, 40 for the second pass, then
    // the score and the menu: 87. The scores are thus at ENTER 44 and 85.
    ASSERT_EQ(console.terminal.screensAtKeys.size(), 87u);

    const VirtualScreen& firstScore = console.screenAtEnter(44);
    EXPECT_EQ(trimmedRow(firstScore, 10).substr(15),
              std::string("Il y a une s\x82r\x82nade s'il y a 15+ correct.  Votre marque est  0"));
    EXPECT_EQ(trimmedRow(console.screenAtEnter(45), 11), "A1e");
    EXPECT_EQ(trimmedRow(console.screenAtEnter(47), 11), "A2e");
    EXPECT_EQ(trimmedRow(console.screenAtEnter(85), 10).substr(15, 8), "Il y a u");
    EXPECT_EQ(trimmedRow(console.screenAtEnter(86), 5), menuRow5);
    // Rotating by 10 of 20 items twice would give the starting order back, so this also fails if
    // the repeated pass rotates what the first one wrote.
    EXPECT_EQ(workDir.readFile("FR3.DAT"), fileOf(rotated(lines)));
}

TEST_F(LessonLoopTest, TwentyRightAnswersGoBackToTheFileOfAnotherLetterCase)
{
    const auto lines = madeUpUnit("A");
    workDir.writeFile("fr7.dat", fileOf(lines));

    console.typeLines({"", "1", "", "7"});
    for (int item = 1; item <= 20; ++item)
        console.typeLines({"A" + std::to_string(item) + "f"});
    console.typeLines({"R"});  // a repeat, then the input ends at its first item
    runDrill(console, state);

    const VirtualScreen& score = console.screenAtEnter(24);
    // substr counts from 0 and cells from 1: index 71 is column 72, which puts the 2 of 20 in
    // column 77, where a one-digit score also stands.
    EXPECT_EQ(trimmedRow(score, 10).substr(71), "est  20");
    EXPECT_EQ(score.cellAt(10, 77).byte, '2');
    EXPECT_EQ(score.cellAt(10, 78).byte, '0');
    EXPECT_EQ(workDir.readFile("fr7.dat"), fileOf(rotated(lines)));
    // The pass is written back under the name found, with no second FR7.DAT beside it and no
    // working file left over.
    EXPECT_EQ(namesIn(workDir.path()),
              (std::vector<std::string>{"Vek.dat", "fr7.dat", "progress.tsv"}));
}

TEST_F(LessonLoopTest, AFailedWriteBackKeepsTheOldFileAndShowsNoScore)
{
    struct Case {
        std::string name;
        std::function<void(test::LessonConsole&, const TempWorkDir&)> fault;
        std::string row10;
        std::string row11;
    };
    // The message starts in column 43 and runs over the edge of the 80-column row. "Suspect ...
    // to" ends in column 79, so "Continue" opens row 11; the write-protect text fills column 80 in
    // the middle of "Press", leaving "s ENTER to Continue".
    const std::string lead(42, ' ');
    const Case cases[] = {
        {"file marked read-only",
         [](test::LessonConsole&, const TempWorkDir& dir) {
             // On POSIX a rename needs write permission on the folder, not on the file it
             // replaces, so the mark on the file has to be respected for its own sake.
             std::filesystem::permissions(dir.path() / "FR3.DAT",
                                          std::filesystem::perms::owner_read |
                                              std::filesystem::perms::group_read |
                                              std::filesystem::perms::others_read);
         },
         lead + "Suspect Bad Data File. Press ENTER to", "Continue"},
        {"read-only file system",
         [](test::LessonConsole& faulty, const TempWorkDir&) {
             faulty.files.failAt(test::FileOperation::CreateExclusive, EROFS);
         },
         lead + "Check Disk for Write Protect On.  Pres", "s ENTER to Continue"},
        {"full disk",
         [](test::LessonConsole& faulty, const TempWorkDir&) {
             faulty.files.failAt(test::FileOperation::Write, ENOSPC);
         },
         lead + "Suspect Bad Data File. Press ENTER to", "Continue"},
        {"failing rename",
         [](test::LessonConsole& faulty, const TempWorkDir&) {
             faulty.files.failAt(test::FileOperation::Rename, EIO);
         },
         lead + "Suspect Bad Data File. Press ENTER to", "Continue"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder, console and state of its own for each case keep one fault from reaching the
        // next. The fixture's folder is not used, so the settings are written again here.
        TempWorkDir dir;
        test::LessonConsole fresh;
        DrillState freshState;
        const std::string before = fileOf(madeUpUnit("A"));
        dir.writeFile("Vek.dat", test::englishToFrench);
        dir.writeFile("FR3.DAT", before);
        // Must follow the writing of FR3.DAT: the read-only case changes the permissions of a file
        // that has to exist already.
        c.fault(fresh, dir);
        fresh.typeLines({"", "1", "", "3"});
        fresh.typeLines(repeated("", 40));
        fresh.typeLines({"", "x"});
        runDrill(fresh, freshState);

        // ENTER 44 is where the score stands after a pass that could be written. Here the message
        // takes its place, and ENTER leads on to the menu.
        const VirtualScreen& failure = fresh.screenAtEnter(44);
        EXPECT_EQ(trimmedRow(failure, 10), c.row10);
        EXPECT_EQ(trimmedRow(failure, 11), c.row11);
        EXPECT_EQ(trimmedRow(fresh.screenAtEnter(45), 5), menuRow5);
        for (const VirtualScreen& screen : fresh.terminal.screensAtKeys)
            EXPECT_EQ(screen.rowText(10).find("Votre marque"), std::string::npos);
        EXPECT_EQ(dir.readFile("FR3.DAT"), before);
        // No half-written file stays behind, and progress.tsv, which a successful pass leaves, is
        // absent.
        EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"FR3.DAT", "Vek.dat"}));
    }
}

// Slips mended with the keys that edit the line, as a terminal sends them:
// what counts is the line at ENTER, and the echo shows it as typed straight.
TEST_F(LessonLoopTest, AnAnswerMendedWithTheLineKeysIsRight)
{
    workDir.writeFile("FR3.DAT", fileOf(madeUpUnit("A")));
    workDir.writeFile("set1.FRN", "Nouns\r\n");
    console.typeLines({"", "1", "1", "3"});
    // Item n's answer is An f, typed with a slip and mended six ways in turn.
    const auto mended = [](int item) -> std::string {
        // Item 1 types Af, steps left and puts in 1. Item 4 types xA4ff, deletes the x at the
        // start and the second f at the end. Item 6 types "A6f la", Ctrl-W takes "la" and
        // backspace the blank. Each comes out as An f.
        const std::string n = std::to_string(item);
        switch ((item - 1) % 6) {
        case 0:
            return "Af\x1b[D" + n;  // a letter left out, put in
        case 1:
            return "A" + n + "g\x7f\x1b[D\x1b[Cf";  // backspace at the end, Left, Right
        case 2:
            // The literal is split because A is a hex digit and would otherwise become part of the
            // \x01 escape. The Ctrl-U case is split for the same reason.
            return n + "f\x01" "A";  // Ctrl-A
        case 3:
            return "xA" + n + "ff\x1b[H\x1b[3~\x1bOF\x7f";  // Home, Delete, End
        case 4:
            return "le chat\x15" "A" + n + "f";  // Ctrl-U
        default:
            return "A" + n + "f la\x17\x7f";  // Ctrl-W
        }
    };
    for (int item = 1; item <= 20; ++item)
        console.terminal.typeSent(mended(item) + "\r");
    runDrill(console, state);
    EXPECT_EQ(state.lesson.score, 20);
    EXPECT_EQ(trimmedRow(console.screenAtEnter(4), 14), "A1f");
    // Item 5 is the Ctrl-U case: nothing of "le chat" may remain on the row.
    EXPECT_EQ(trimmedRow(console.screenAtEnter(8), 14), "A5f");
}

}  // namespace
}  // namespace vek
