/*
 * Runs lessons and dictations with a scripted console whose speech engine and speaker record what
 * they are given, and checks which French lines are spoken, when, and what the screen shows then.
 * Speech.dat switches the speaking on, and Vek.dat sets whether the French is the question or the
 * answer. The switch files and the unit are written before runDrill starts, and the keys are
 * queued first as well. Screens are then looked up by the number of the prompt, counted from 0 at
 * the title, so a line added to the keys shifts the later indexes.
 */
#include "console/speech.hpp"
#include "drill/frame/run_drill.hpp"
#include "drill/lesson/lesson_fixture.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::fileOf;
using test::madeUpUnit;
using test::trimmedRow;

// Row 24 after a miss with speech off. The prompt that also offers the question mark must not
// appear then.
constexpr std::string_view continuePrompt =
    "                      Enter R or S or Press Enter to Continue";
constexpr std::string_view continuePromptSpeaking =
    "          Enter R or S, ? to Hear It Again, or Press Enter to Continue";

// Both ends are included: 1 to 3 gives A1f, A2f, A3f. A start above the end gives an empty list.
std::vector<std::string> frenchLines(int from, int to)
{
    std::vector<std::string> lines;
    for (int item = from; item <= to; ++item)
        lines.push_back("A" + std::to_string(item) + "f");
    return lines;
}

// Starts with speech on and unit 3 in place; the direction is left to the tests, which write
// Vek.dat themselves or pass its text to runPass.
class SpeechTest : public test::LessonTest {
  protected:
    SpeechTest()
    {
        workDir.writeFile("FR3.DAT", fileOf(madeUpUnit("A")));
        workDir.writeFile("Speech.dat", "on\r\n");
    }

    // Item 1 missed, the others answered right, in the direction's language.
    void runPass(std::string_view vekDat, char answerEnd)
    {
        // The last character of an answer selects the language: e for the English line, f for the
        // French. The empty line after zz leaves the continue prompt of the missed item, so the
        // pass scores 19.
        workDir.writeFile("Vek.dat", vekDat);
        console.typeLines({"", "1", "", "3", "zz", ""});
        for (int item = 2; item <= 20; ++item)
            console.typeLines({"A" + std::to_string(item) + answerEnd});
        runDrill(console, state);
    }
};

TEST_F(SpeechTest, TheFrenchIsSpokenAtTheQuestionOrWithTheAnswerAfterTheScreenIsDrawn)
{
    struct Case {
        std::string_view vekDat;
        char answerEnd;
        int rowOfLine;  // where the French stands as the first line is spoken
        bool atContinuePrompt;
    } const cases[] = {
        {test::frenchToEnglish, 'e', 11, false},  // the question
        {test::englishToFrench, 'f', 20, true},   // the answer after a miss
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.vekDat));
        test::TestConsole fresh;
        std::vector<VirtualScreen> shownAt;
        // Takes a copy of the screen while a line is being spoken, which shows whether the text
        // was drawn before the sound began.
        fresh.speaker.whileSpeaking = [&] { shownAt.push_back(fresh.screen()); };
        workDir.writeFile("Vek.dat", c.vekDat);
        workDir.writeFile("FR3.DAT", fileOf(madeUpUnit("A")));  // the pass before rotated it
        fresh.typeLines({"", "1", "", "3", "zz", ""});
        for (int item = 2; item <= 20; ++item)
            fresh.typeLines({"A" + std::to_string(item) + c.answerEnd});
        DrillState run;
        runDrill(fresh, run);
        // Every French line once, in order: at its question, or with its answer
        // (after the miss, and after each right answer).
        EXPECT_EQ(fresh.speech.lines, frenchLines(1, 20));
        ASSERT_EQ(fresh.speaker.spoken.size(), 20u);
        // Played to the last sample: the lines queued in advance do not count as keys that
        // interrupt the speech.
        EXPECT_EQ(fresh.speaker.spoken[0].played, fresh.speaker.spoken[0].samples);
        ASSERT_FALSE(shownAt.empty());
        EXPECT_EQ(trimmedRow(shownAt[0], c.rowOfLine), "A1f");
        const std::string cursorRow = trimmedRow(shownAt[0], shownAt[0].cursorRow());
        // Going English to French, the first line spoken follows a miss, so the cursor already
        // stands at the continue prompt. The other way round it is spoken at the question, and the
        // cursor row must hold something else.
        EXPECT_EQ(cursorRow == continuePromptSpeaking, c.atContinuePrompt) << cursorRow;
        EXPECT_EQ(run.lesson.score, 19);
    }
}

TEST_F(SpeechTest, WithTheSwitchOffNothingIsSpokenAndThePromptIsAsBefore)
{
    // An empty entry stands for no file at all. The last one has a blank after the word, which is
    // enough to leave speech off, as the text has to match exactly.
    for (const std::string_view switchFile : {"", "off\r\n", "yes\r\n", "on \r\n"}) {
        SCOPED_TRACE(std::string(switchFile));
        test::TestConsole fresh;
        if (switchFile.empty())
            std::filesystem::remove(workDir.path() / "Speech.dat");
        else
            workDir.writeFile("Speech.dat", switchFile);
        workDir.writeFile("Vek.dat", test::englishToFrench);
        workDir.writeFile("FR3.DAT", fileOf(madeUpUnit("A")));
        fresh.typeLines({"", "1", "", "3", "zz", ""});
        DrillState run;
        runDrill(fresh, run);
        EXPECT_TRUE(fresh.speech.lines.empty());
        EXPECT_TRUE(fresh.speaker.spoken.empty());
        // Prompts 0 to 3 lead to the unit and prompt 4 takes zz, so prompt 5 is the continue
        // prompt after the miss.
        EXPECT_EQ(trimmedRow(fresh.screenAtPrompt(5), 24), continuePrompt);
    }
    // A folder of that name is off too.
    std::filesystem::remove(workDir.path() / "Speech.dat");
    std::filesystem::create_directory(workDir.path() / "Speech.dat");
    runPass(test::englishToFrench, 'f');
    EXPECT_TRUE(console.speech.lines.empty());
}

TEST_F(SpeechTest, TheSayAgainKeySpeaksAgainOnTheSameRowAndIsNoAnswer)
{
    workDir.writeFile("Vek.dat", test::englishToFrench);
    // At the continue prompt the question mark repeats the line, with or without blanks around it,
    // and the empty line moves on.
    console.typeLines({"", "1", "", "3", "zz", "?", " ? ", ""});
    console.typeLines({"A2f"});
    runDrill(console, state);
    // A1f comes once with the answer and once for each of the two repeats; A2f follows with its
    // right answer.
    EXPECT_EQ(console.speech.lines, (std::vector<std::string>{"A1f", "A1f", "A1f", "A2f"}));
    for (const std::size_t prompt : {5, 6, 7}) {
        SCOPED_TRACE(prompt);
        const VirtualScreen& asked = console.screenAtPrompt(prompt);
        EXPECT_EQ(asked.cursorRow(), 24);
        EXPECT_EQ(trimmedRow(asked, 24), continuePromptSpeaking);
    }
    // The next item came after ENTER: the key was not taken as a copy-back.
    EXPECT_EQ(trimmedRow(console.screenAtPrompt(8), 11), "A2e");
}

TEST_F(SpeechTest, AKeyTypedWhileTheLineIsSpokenStopsItAndStaysForThePrompt)
{
    // Types the answer while the first line is being spoken. The size check limits this to that
    // line; without it, A1e would also be typed during the later ones and upset their answers.
    console.speaker.whileSpeaking = [this] {
        if (console.speaker.spoken.size() == 1) console.terminal.typeNow("A1e\n");
    };
    workDir.writeFile("Vek.dat", test::frenchToEnglish);
    console.typeLines({"", "1", "", "3"});
    for (int item = 2; item <= 20; ++item)
        console.typeLines({"A" + std::to_string(item) + "e"});
    runDrill(console, state);
    ASSERT_EQ(console.speaker.spoken.size(), 20u);
    // Nothing of the first line was played, since the keys arrived as it began. The second line
    // plays in full, so the interruption does not last beyond its own line.
    EXPECT_EQ(console.speaker.spoken[0].played, 0u);
    EXPECT_EQ(console.speaker.spoken[1].played, console.speaker.spoken[1].samples);
    // The keys answered the first question: nothing missed this time.
    EXPECT_EQ(state.lesson.score, 20);
}

TEST_F(SpeechTest, NoEngineOrNoDeviceIsSaidOnceOnAFreeRowAndTheLessonGoesOn)
{
    struct Case {
        bool engine;
        bool device;
        std::string_view notice;
    } const cases[] = {
        {false, true, noSpeechEngineNotice},
        {true, false, noSoundDeviceNotice},
    };
    // A missing engine and a missing device are tried one at a time, so each case shows its own
    // notice.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.notice));
        test::TestConsole fresh;
        fresh.speech.engineFound = c.engine;
        fresh.speaker.deviceFound = c.device;
        workDir.writeFile("Vek.dat", test::frenchToEnglish);
        workDir.writeFile("FR3.DAT", fileOf(madeUpUnit("A")));
        fresh.typeLines({"", "1", "", "3", "A1e", "A2e"});
        DrillState run;
        runDrill(fresh, run);
        const VirtualScreen& first = fresh.screenAtPrompt(4);
        EXPECT_EQ(trimmedRow(first, 11), "A1f");
        // Searched for within the row, so that the place of the notice on row 25 is left open.
        EXPECT_EQ(trimmedRow(first, 25).find(c.notice) != std::string::npos, true)
            << trimmedRow(first, 25);
        // The notice must not move the cursor from the row where the answer is typed.
        EXPECT_EQ(first.cursorRow(), 14);
        // By the second question the notice is gone again, and it is not repeated although the
        // fault remains.
        EXPECT_EQ(trimmedRow(fresh.screenAtPrompt(5), 25), "");
        EXPECT_EQ(run.lesson.score, 2);
    }
}

TEST_F(SpeechTest, TheCoachsRoundOfTheMissedItemsSpeaksAsTheLessonDoes)
{
    workDir.writeFile("Coach.dat", "on\r\n");
    workDir.writeFile("Vek.dat", test::englishToFrench);
    // One miss is needed here, because the round offered at the score screen goes over missed
    // items.
    console.typeLines({"", "1", "", "3", "zz", ""});
    for (int item = 2; item <= 20; ++item)
        console.typeLines({"A" + std::to_string(item) + "f"});
    console.typeLines({"E", "A1f"});  // the round of the one missed item, right this time
    runDrill(console, state);
    std::vector<std::string> expected = frenchLines(1, 20);
    expected.push_back("A1f");  // with the round's right answer
    EXPECT_EQ(console.speech.lines, expected);
}

TEST_F(SpeechTest, ADictationRoundToItsScoreLeavesTheUnitAsItWasAndLogsOneDPass)
{
    workDir.writeFile("Vek.dat", test::frenchToEnglish);  // a dictation asks the same either way
    workDir.writeFile("progress.tsv", "");
    // Kept for the comparison at the end: a finished lesson pass rotates the items in the unit
    // file, and a dictation must leave them alone.
    const std::string unitBytes = workDir.readFile("FR3.DAT");
    // The title, choice 5 at the main menu for the editor, choice 9 there, then unit 3.
    console.typeLines({"", "5", "9", "3"});
    console.typeLines({"zz", "?", ""});  // item 1 missed, heard again at the continue prompt
    for (int item = 2; item <= 20; ++item)
        console.typeLines({"A" + std::to_string(item) + "f"});
    console.typeLines({""});  // the score screen, then the editor's menu
    runDrill(console, state);

    // Prompt 4 is the first question. Row 11 has a placeholder where a lesson shows its question,
    // so the line can be heard but not read.
    const VirtualScreen& first = console.screenAtPrompt(4);
    EXPECT_EQ(trimmedRow(first, 7), "Type the French You Hear, or ? to Hear It Again");
    EXPECT_EQ(trimmedRow(first, 11), "(the French line is spoken)");
    // After the miss: the English on the question's row, the line typed, the
    // French and its phonetic, the prompt on row 24 as in a lesson.
    const VirtualScreen& missed = console.screenAtPrompt(5);
    EXPECT_EQ(trimmedRow(missed, 1).substr(0, 29), "Enter m for Menu or x for DOS");
    EXPECT_EQ(trimmedRow(missed, 11), "A1e");
    EXPECT_EQ(trimmedRow(missed, 14), "zz");
    EXPECT_EQ(trimmedRow(missed, 20), "A1f");
    EXPECT_EQ(trimmedRow(missed, 22), "A1p");
    EXPECT_EQ(trimmedRow(missed, 24), continuePromptSpeaking);
    ASSERT_GE(console.speech.lines.size(), 3u);
    EXPECT_EQ(console.speech.lines[0], "A1f");  // at the question
    EXPECT_EQ(console.speech.lines[1], "A1f");  // with the answer
    EXPECT_EQ(console.speech.lines[2], "A1f");  // said again

    // The last prompt is the editor's menu, reached by the final ENTER, so the score screen is the
    // one before it.
    const VirtualScreen& score =
        console.terminal.screensAtPrompts.at(console.terminal.screensAtPrompts.size() - 2);
    EXPECT_EQ(trimmedRow(score, 10), "               The dictation: 19 right out of 20");
    EXPECT_EQ(trimmedRow(console.terminal.screensAtPrompts.back(), 1),
              "                                THE UNIT EDITOR");

    EXPECT_EQ(workDir.readFile("FR3.DAT"), unitBytes);
    const std::string log = workDir.readFile("progress.tsv");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;  // the header and one row
    // D stands where a lesson has its direction, followed by the score of 19. For item 1 the
    // French line appears twice, as the line and as the answer wanted, and then the text typed.
    EXPECT_NE(log.find("\tFR3.DAT\tD\t19\t1\t1\tA1f\tA1f\tzz\n"), std::string::npos) << log;
}

// A dictation the log cannot take is said on its score screen, as a lesson's is.
TEST_F(SpeechTest, ADictationTheLogCannotTakeIsSaidOnItsScoreScreen)
{
    workDir.writeFile("Vek.dat", test::frenchToEnglish);
    std::filesystem::create_directory(workDir.path() / "progress.tsv");
    console.typeLines({"", "5", "9", "3"});
    for (int item = 1; item <= 20; ++item)
        console.typeLines({"A" + std::to_string(item) + "f"});
    console.typeLines({""});
    runDrill(console, state);

    // The editor's menu is again the last prompt, so the score screen is second from the end.
    const VirtualScreen& score =
        console.terminal.screensAtPrompts.at(console.terminal.screensAtPrompts.size() - 2);
    EXPECT_EQ(trimmedRow(score, 10), "               The dictation: 20 right out of 20");
    EXPECT_EQ(trimmedRow(score, 22),
              std::string(15, ' ') + "This pass could not be added to the log progress.tsv.");
}

}  // namespace
}  // namespace vek
