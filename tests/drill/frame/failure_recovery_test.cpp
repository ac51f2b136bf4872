/*
 * Checks what the learner sees and where the drill goes on after a failure. The first two tests
 * call recoverFromFailure directly with a failure kind and a file context, and look at the
 * returned screen, the message and the cursor. The others run the whole drill with a settings file
 * that is absent, damaged or handwritten, or with a launcher that finds, lacks or fails to start
 * the program, and follow the prompts in order. A captured prompt shows the screen before the
 * reply is typed, so the prompt number depends on how many lines were read before it.
 */
#include "drill/frame/failure_recovery.hpp"
#include "drill/frame/frame_fixture.hpp"
#include "drill/frame/run_drill.hpp"

#include <cerrno>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace vek {
namespace {

using test::trimmed;

class FailureRecoveryTest : public test::FrameTest {};

TEST_F(FailureRecoveryTest, ANumberNotFoundIsNamedBelowTheEntry)
{
    struct Case {
        FileContext context;
        NextScreen resume;
    };
    // The context alone decides where the learner resumes: the same NotFound leads back to the set
    // prompt or to the unit prompt, whichever number was being asked for.
    const Case cases[] = {{FileContext::ReadingTitleList, NextScreen::SetNumberPrompt},
                          {FileContext::ReadingUnit, NextScreen::UnitNumberPrompt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.context));
        test::TestConsole fresh;
        // The state is shared by both cases and recovery resets the context to None, so it has to
        // be set again each time round.
        state.fileContext = c.context;
        state.typedNumber = 7;
        fresh.locate(17, 1);
        EXPECT_EQ(recoverFromFailure(FailureKind::NotFound, fresh, state), c.resume);
        EXPECT_EQ(state.fileContext, FileContext::None);
        const std::string row = fresh.screen().rowText(18);
        EXPECT_EQ(trimmed(fresh.screen().rowText(17)), "");
        EXPECT_EQ(row.substr(23, 3), "No.");
        // The number has a blank on each side and one more blank follows: 7 fills columns 27 to 29
        // as " 7 ", column 30 is empty and "is" starts at column 31.
        EXPECT_EQ(row.substr(26, 3), " 7 ");
        EXPECT_EQ(trimmed(row.substr(29)), " is NOT on this Directory");
        EXPECT_EQ(row.substr(30, 2), "is");
        // The cursor ends at the start of the row below the message, so a prompt printed next does
        // not overwrite it.
        EXPECT_EQ(fresh.screen().cursorRow(), 19);
        EXPECT_EQ(fresh.screen().cursorColumn(), 1);
    }
}

TEST_F(FailureRecoveryTest, EachKindShowsItsPromptWhereTheLearnerTypes)
{
    struct Case {
        FailureKind kind;
        FileContext context;
        int row10Column;
        std::string_view row10;
        std::string_view row11;
        int typingColumn;
    };
    // The columns follow from the 80-cell row. The not-found text is 56 characters from column 15,
    // so it ends at 70 and two blanks put the cursor at 73. The write-protect text fills columns
    // 27 to 80 and breaks inside "Press"; the 19 characters carried over and two blanks put the
    // cursor at 22 on the next row.
    const Case cases[] = {
        {FailureKind::NotFound, FileContext::AtMenu, 15,
         "The Selected File was not Found, Press ENTER to Continue", "", 73},
        {FailureKind::NotFound, FileContext::None, 15,
         "The Selected File was not Found, Press ENTER to Continue", "", 73},
        {FailureKind::PermissionDenied, FileContext::ReadingUnit, 27,
         "                Check Disk for Write Protect On.  Pres", "s ENTER to Continue", 22},
        {FailureKind::Other, FileContext::ReadingTitleList, 27,
         "                Suspect Bad Data File. Press ENTER to", "Continue", 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        test::TestConsole fresh;
        state.fileContext = c.context;
        // This line lands on row 1; finding that row blank later proves that the screen was
        // cleared before the message.
        fresh.printLine("left from the screen before");
        fresh.typeLines({""});
        EXPECT_EQ(recoverFromFailure(c.kind, fresh, state), NextScreen::MainMenu);
        const VirtualScreen& shown = fresh.screenAtPrompt(0);
        EXPECT_EQ(trimmed(shown.rowText(1)), "");
        EXPECT_EQ(shown.rowText(10).substr(0, c.row10Column - 1),
                  std::string(c.row10Column - 1, ' '));
        EXPECT_EQ(trimmed(shown.rowText(10).substr(c.row10Column - 1)), c.row10);
        EXPECT_EQ(trimmed(shown.rowText(11).substr(0, c.typingColumn - 1)), c.row11);
        EXPECT_EQ(shown.cursorRow(), c.row11.empty() ? 10 : 11);
        EXPECT_EQ(shown.cursorColumn(), c.typingColumn);
        // Unlike the number-not-found case, these screens leave the context as it was.
        EXPECT_EQ(state.fileContext, c.context);
    }
}

TEST_F(FailureRecoveryTest, AStartWithoutSettingsShowsTheNotFoundScreenAndNoTitleScreen)
{
    // The reply just dismisses the failure screen: even x and M lead to the menu, where the second
    // line, x, ends the run.
    for (const std::string_view reply : {"", "x", "M"}) {
        SCOPED_TRACE(std::string(reply));
        test::TestConsole fresh;
        DrillState freshState;
        fresh.typeLines({reply, "x"});
        EXPECT_EQ(runDrill(fresh, freshState), 0);
        const VirtualScreen& first = fresh.screenAtPrompt(0);
        EXPECT_EQ(trimmed(first.rowText(10)),
                  "              The Selected File was not Found, Press ENTER to Continue");
        const VirtualScreen& menu = fresh.screenAtPrompt(1);
        EXPECT_EQ(trimmed(menu.rowText(17)), "                              Select by Number");
        EXPECT_EQ(menu.rowText(3).substr(14, 4), "FfFf");
        EXPECT_EQ(menu.rowText(15).substr(14, 4), "FfFf");
        // With nothing read, the settings keep the values of a fresh state.
        EXPECT_EQ(freshState.settings.flashTime, 0);
        EXPECT_EQ(freshState.settings.direction, "");
    }
}

TEST_F(FailureRecoveryTest, ADamagedSettingsFileGivesTheBadDataScreenAndKeepsWhatWasRead)
{
    struct Case {
        std::string name;
        std::string bytes;
        float musicSpeed;
    };
    // Fields are stored as they are read, so a later failure does not undo them: with four fields
    // the music speed is already 33 when the direction is found missing. In the last case the end
    // mark stops the reading after the second field, so the 3 in fourth place is never stored. The
    // garbage has its length given because it contains a null byte, which would otherwise end the
    // string.
    const Case cases[] = {
        {"four fields", "7,0,50,33\r\n", 33},
        {"empty", "", 0},
        {"garbage", std::string("\x01\xff\x00\x1a\x80,\"", 7), 0},
        {"a megabyte line", std::string(1 << 20, 'A'), 0},
        {"end mark", "6,1\x1a,2,3,\"F\"\r\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestConsole fresh;
        DrillState freshState;
        writeSettings(c.bytes);
        fresh.typeLines({"", "x"});
        EXPECT_EQ(runDrill(fresh, freshState), 0);
        // Sixteen blanks and the 22 characters of the first sentence make the 38 compared; the
        // rest of the prompt is covered by the direct test above.
        EXPECT_EQ(fresh.screenAtPrompt(0).rowText(10).substr(26, 38),
                  "                Suspect Bad Data File.");
        EXPECT_EQ(trimmed(fresh.screenAtPrompt(1).rowText(17)),
                  "                              Select by Number");
        EXPECT_EQ(freshState.settings.musicSpeed, c.musicSpeed);
        EXPECT_EQ(freshState.settings.direction, "");
    }
}

TEST_F(FailureRecoveryTest, SettingsWrittenByHandAreRead)
{
    struct Case {
        std::string bytes;
        float foreground, flashTime;
        std::string direction;
    };
    // Line ends separate fields just as commas do, blanks around a number are skipped, and the
    // direction may lack its quotes and a final line end. Numbers are not rounded (6.6 stays 6.6),
    // letter case is kept, and fields after the fifth are ignored.
    const Case cases[] = {
        {"7,0,50,33,\"E\"\r\n", 7, 50, "E"},
        {" 6.6 , 2.5 \r\n1,1000,f", 6.6f, 1, "f"},
        {"1\n2\n3\n4\n\"F\"\n", 1, 3, "F"},
        {"3,1,20,33,\"e\",extra,fields\r\n", 3, 20, "e"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        test::TestConsole fresh;
        DrillState freshState;
        writeSettings(c.bytes);
        fresh.typeLines({"", "x"});
        runDrill(fresh, freshState);
        // Seeing the title at the first prompt means that the file was accepted, since a refused
        // one gives a failure screen there instead.
        EXPECT_EQ(trimmed(fresh.screenAtPrompt(0).rowText(6)),
                  "              Ff               VELTORING  FRENCH               fF");
        EXPECT_EQ(freshState.settings.foreground, c.foreground);
        EXPECT_EQ(freshState.settings.flashTime, c.flashTime);
        EXPECT_EQ(freshState.settings.direction, c.direction);
    }
}

TEST_F(FailureRecoveryTest, InformationShowsTheLoadingScreenAndHandsOver)
{
    writeSettings("7,0,50,33,\"E\"\r\n");
    // The launcher finds just the programs listed here; without this entry the same menu choice
    // ends in the not-found screen of the next test.
    console.launcher.programs.insert("QUILMAR");
    console.typeLines({"", "2"});
    try {
        runDrill(console, state);
        // A successful start is signalled by an exception in place of a return, so reaching this
        // line means that the program was never started.
        ADD_FAILURE() << "no hand-over";
    } catch (const test::ProgramStarted& started) {
        EXPECT_EQ(started.program, "QUILMAR");
    }
    const VirtualScreen& shown = console.terminal.lastShown;
    EXPECT_EQ(shown.rowText(10), std::string(29, ' ') + "LOADING PROGRAM" + std::string(36, ' '));
    EXPECT_EQ(console.terminal.handOvers, 1);
}

TEST_F(FailureRecoveryTest, InformationWithoutTheProgramGivesTheNotFoundScreenThenTheMenu)
{
    writeSettings("7,0,50,33,\"E\"\r\n");
    console.typeLines({"", "2", "", "x"});
    EXPECT_EQ(runDrill(console, state), 0);
    // Prompts 0 and 1 are the title and the menu, 2 is the failure and 3 the menu again.
    const VirtualScreen& notFound = console.screenAtPrompt(2);
    EXPECT_EQ(trimmed(notFound.rowText(10)),
              "              The Selected File was not Found, Press ENTER to Continue");
    EXPECT_EQ(trimmed(console.screenAtPrompt(3).rowText(17)),
              "                              Select by Number");
    // The program has to be looked for before the terminal is handed over, or this count would be
    // 1.
    EXPECT_EQ(console.terminal.handOvers, 0);
}

// Out of memory and system errors are failures like any other; a fault of
// the program itself must not pass for a damaged file.
TEST_F(FailureRecoveryTest, OnlyAllocationAndSystemErrorsGiveTheBadDataScreen)
{
    struct Case {
        const char* name;
        std::function<void()> raise;
        bool badData;  // otherwise the exception leaves the drill
    };
    const Case cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); }, true},
        {"system error", [] { throw std::system_error(EIO, std::generic_category()); }, true},
        {"out of range", [] { throw std::out_of_range("index"); }, false},
        {"logic error", [] { throw std::logic_error("bug"); }, false},
        {"bad optional", [] { throw std::bad_optional_access(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeSettings("7,0,50,33,\"E\"\r\n");
        test::TestConsole fresh;
        DrillState freshState;
        fresh.launcher.programs.insert("QUILMAR");
        // The exception is raised from inside the launcher, so it passes through the drill's own
        // handling on its way out.
        fresh.launcher.beforeStart = c.raise;
        fresh.typeLines({"", "2", "", "x"});
        if (!c.badData) {
            // The last two typed lines do not matter here, because the exception ends the run
            // before a failure screen can ask for them.
            EXPECT_ANY_THROW(runDrill(fresh, freshState));
            continue;
        }
        EXPECT_EQ(runDrill(fresh, freshState), 0);
        EXPECT_EQ(fresh.screenAtPrompt(2).rowText(10).substr(26, 38),
                  "                Suspect Bad Data File.");
    }
}

}  // namespace
}  // namespace vek
