/*
 * Runs the editor menu from typed lines and checks its rows, its two switches and what becomes of
 * them on disk. A switch is followed through three places that have to agree: the menu row at the
 * next prompt, the small .dat file in the working folder and, for the coach, the drill's state.
 * The line typed at prompt n shows its effect at prompt n + 1, and the editor menu first stands at
 * prompt 2.
 */
#include "drill/editor/editor_fixture.hpp"

#include <cerrno>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::trimmedRow;

class EditorMenuTest : public test::EditorTest {
  protected:
    // What Coach.dat held in the middle of a run; filled by the onEnter hook, as the file itself
    // shows only the last switch afterwards.
    std::vector<std::string> saved;
};

TEST_F(EditorMenuTest, AsksAgainUntilAChoiceIsKnownAndLeavesByMOrX)
{
    // The first four lines are no choices and leave the menu standing at prompts 2 to 5. M at
    // prompt 6 goes to the drill's menu, which is prompt 7 and so not in the loop below; 5 comes
    // back for prompt 8, where X ends the run.
    runEditor({"", "10", "0.2", "abc", "M", "5", "x"});
    for (const std::size_t prompt : {2, 3, 4, 5, 6, 8}) {
        SCOPED_TRACE(prompt);
        const VirtualScreen& screen = console.screenAtPrompt(prompt);
        EXPECT_EQ(trimmedRow(screen, 1), "                                THE UNIT EDITOR");
        EXPECT_EQ(trimmedRow(screen, 6),
                  "              Ff VEK!       1 = EDIT A UNIT               VEK! fF");
        EXPECT_EQ(trimmedRow(screen, 8),
                  "              Ff            3 = CHECK THE UNITS                fF");
        EXPECT_EQ(trimmedRow(screen, 9),
                  "              Ff                                               fF");
        EXPECT_EQ(trimmedRow(screen, 14),
                  "              Ff            7 = COACH IS OFF: TURN ON          fF");
        EXPECT_EQ(trimmedRow(screen, 15),
                  "              Ff            8 = SPEECH IS OFF: TURN ON         fF");
        EXPECT_EQ(trimmedRow(screen, 16),
                  "              Ff VEK!       9 = DICTATION                 VEK! fF");
        EXPECT_EQ(trimmedRow(screen, 19),
                  "              FfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfF");
        EXPECT_EQ(trimmedRow(screen, 21), "                              Select by Number");
        EXPECT_EQ(trimmedRow(screen, 24),
                  "                  Enter M at any input point to return to Menu");
        EXPECT_EQ(screen.cursorRow(), 21);
        EXPECT_EQ(screen.cursorColumn(), 50);
    }
    EXPECT_EQ(trimmedRow(console.screenAtPrompt(7), 5),
              "              Ff VEK!       1 = VELTORING FRENCH          VEK! fF");
    EXPECT_EQ(trimmedRow(console.terminal.lastShown, 1), "");  // X cleared the screen
}

TEST_F(EditorMenuTest, SevenSwitchesTheCoachAndSavesTheSwitchAtOnce)
{
    // Reads the file while the drill still runs, after the first 7 has been saved and before the
    // second one overwrites it. The count of 4 lets this happen once; a save put off until the end
    // of the run would not be seen here as "on".
    console.terminal.onEnter = [this] {
        if (console.terminal.screensAtKeys.size() == 4)
            saved.push_back(workDir.readFile("Coach.dat"));
    };
    runEditor({"7", "7", "x"});
    EXPECT_EQ(trimmedRow(console.screenAtPrompt(3), 14),
              "              Ff            7 = COACH IS ON: TURN OFF          fF");
    EXPECT_EQ(trimmedRow(console.screenAtPrompt(4), 14),
              "              Ff            7 = COACH IS OFF: TURN ON          fF");
    // Stops the test if the hook never took its reading, since saved[0] would then be out of
    // range.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0], "on\r\n");
    EXPECT_EQ(workDir.readFile("Coach.dat"), "off\r\n");
    EXPECT_FALSE(state.coachOn);
}

TEST_F(EditorMenuTest, ASwitchThatCannotBeSavedStaysAsItWasAndSaysSo)
{
    // The run starts with the coach on, from the file, so that 7 tries to turn it off and the
    // failing write has an old value to keep.
    workDir.writeFile("Coach.dat", "on\r\n");
    console.files.failAt(test::FileOperation::Write, ENOSPC);
    runEditor({"7", "1"});
    const VirtualScreen& after = console.screenAtPrompt(3);
    EXPECT_EQ(trimmedRow(after, 14),
              "              Ff            7 = COACH IS ON: TURN OFF          fF");
    EXPECT_EQ(trimmedRow(after, 25),
              "                 The coach's switch could not be saved here.");
    // File, state and menu row all keep the old value; a state changed before the failed save
    // would disagree with the file at the next start.
    EXPECT_EQ(workDir.readFile("Coach.dat"), "on\r\n");
    EXPECT_TRUE(state.coachOn);
}

TEST_F(EditorMenuTest, EightSwitchesSpeechAndNamesThePackageWhenTheEngineIsMissing)
{
    runEditor({"8", "8", "x"});
    EXPECT_EQ(trimmedRow(console.screenAtPrompt(3), 15),
              "              Ff            8 = SPEECH IS ON: TURN OFF         fF");
    EXPECT_EQ(trimmedRow(console.screenAtPrompt(3), 25), "");
    EXPECT_EQ(trimmedRow(console.screenAtPrompt(4), 15),
              "              Ff            8 = SPEECH IS OFF: TURN ON         fF");
    EXPECT_EQ(workDir.readFile("Speech.dat"), "off\r\n");
    EXPECT_TRUE(console.speech.lines.empty());

    // A second console without an engine runs in the same folder, where the first run left speech
    // off. The switch still goes on and is saved; the message on row 25 comes on top of that and
    // does not undo it.
    test::TestConsole missing;
    missing.speech.engineFound = false;
    DrillState fresh;
    missing.typeLines({"", "5", "8", "x"});
    runDrill(missing, fresh);
    const VirtualScreen& after = missing.screenAtPrompt(3);
    EXPECT_EQ(trimmedRow(after, 15),
              "              Ff            8 = SPEECH IS ON: TURN OFF         fF");
    EXPECT_EQ(trimmedRow(after, 25),
              "    Speech needs the speech engine: install the package libespeak-ng1.");
    EXPECT_EQ(workDir.readFile("Speech.dat"), "on\r\n");
}

TEST_F(EditorMenuTest, NineWithSpeechOffSaysSoAndAsksForNoUnit)
{
    runEditor({"9", "x"});
    // Prompt 3 is the editor menu again, not a question for a unit: the refusal comes before
    // anything else is asked.
    EXPECT_EQ(trimmedRow(console.screenAtPrompt(3), 1),
              "                                THE UNIT EDITOR");
    EXPECT_EQ(trimmedRow(console.screenAtPrompt(3), 25),
              "        A dictation speaks the French: turn speech on with 8 first.");
}

}  // namespace
}  // namespace vek
