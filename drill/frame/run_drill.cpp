/*
 * Runs the program as one loop over screens: runScreen shows the screen named by next and hands
 * back the one to follow. A screen can also end by an exception, which a handler turns into a new
 * value of next, a stored job or the end of the program. Stored jobs, namely a failure, a review
 * or a dictation, are run by the following pass, after the stack of the screen that asked for them
 * is gone.
 */
#include "drill/frame/run_drill.hpp"

#include "console/console.hpp"
#include "console/run_failure.hpp"
#include "drill/editor/editor_menu.hpp"
#include "drill/extras/common_words.hpp"
#include "drill/frame/failure_recovery.hpp"
#include "drill/frame/loading_screen.hpp"
#include "drill/frame/main_menu.hpp"
#include "drill/frame/title_screen.hpp"
#include "drill/lesson/dictation_round.hpp"
#include "drill/lesson/review_round.hpp"
#include "drill/lesson/structure_screen.hpp"
#include "drill/lesson/unit_prompt.hpp"
#include "drill/parameters/parameter_screens.hpp"
#include "drill/parameters/settings_file.hpp"
#include "drill/state/dictation_request.hpp"
#include "drill/state/drill_state.hpp"
#include "drill/state/next_screen.hpp"
#include "drill/state/review_request.hpp"
#include "material/coach_switch.hpp"
#include "material/speech_switch.hpp"

#include <new>
#include <optional>
#include <system_error>

namespace vek {

namespace {

// Read once, at the first screen that can speak (every lesson, review and
// dictation starts at one of them): the start, which speaks nothing, does no
// more work for it.
void readSpeechSwitchOnce(NextScreen screen, Console& console, DrillState& state)
{
    if (state.speechSwitchRead) return;
    if (screen != NextScreen::Lessons && screen != NextScreen::Editor &&
        screen != NextScreen::SetNumberPrompt && screen != NextScreen::UnitNumberPrompt)
        return;
    // The flag is set after the reading, so if that throws, the next screen that can speak tries
    // again.
    state.speechOn = readSpeechSwitch(console);
    state.speechSwitchRead = true;
}

NextScreen runScreen(NextScreen screen, Console& console, DrillState& state)
{
    // Comes before the switch because the screens started there look at speechOn.
    readSpeechSwitchOnce(screen, console, state);
    switch (screen) {
    case NextScreen::Start:
        state.coachOn = readCoachSwitch(console);
        readSettings(console, state.settings);
        return NextScreen::TitleScreen;
    case NextScreen::TitleScreen:
        showTitleScreen(console);
        return NextScreen::MainMenu;
    case NextScreen::MainMenu:
        return showMainMenu(console, state);
    case NextScreen::Information:
        showLoadingScreen(console);
        console.runProgram("QUILMAR");
    case NextScreen::Lessons:
        return showStructureScreen(console, state);
    case NextScreen::SetNumberPrompt:
        return askSetNumber(console, state);
    case NextScreen::UnitNumberPrompt:
        return askUnitNumber(console, state);
    case NextScreen::Parameters:
        runParameterScreens(console, state);
        return NextScreen::MainMenu;
    case NextScreen::CommonWords:
        showCommonWords(console);
        return NextScreen::MainMenu;
    case NextScreen::Editor:
        runEditorMenu(console, state);
        return NextScreen::MainMenu;
    }
    // Every screen has its case above; the menu is the safe place for any other value.
    console.clearScreen();
    return NextScreen::MainMenu;
}

}  // namespace

int runDrill(Console& console, DrillState& state)
{
    NextScreen next = NextScreen::Start;
    // These three carry a job from a handler to the next pass. At most one is set at a time: a
    // pass empties the one it takes, and a handler fills no more than one.
    std::optional<FailureKind> failure;
    std::optional<StartReviewRound> review;
    std::optional<StartDictation> dictation;
    for (;;) {
        try {
            // Recovery runs inside the try as well, so a failure or a jump raised while its
            // message is shown is handled like one from a screen.
            if (failure) {
                const FailureKind kind = *failure;
                // Emptied before the recovery runs; otherwise an exception out of it would leave
                // the old failure set, and the same message would come up again.
                failure.reset();
                next = recoverFromFailure(kind, console, state);
            } else if (review) {
                // The request moves into a local that lives as long as the round, which leaves the
                // optional free for a new request thrown by the round itself.
                const StartReviewRound round = std::move(*review);
                review.reset();
                runReviewRound(console, state, round.items);
                next = NextScreen::Editor;  // where the progress screen is
            } else if (dictation) {
                const StartDictation round = std::move(*dictation);
                dictation.reset();
                runDictationRound(console, state, round.unitText);
                next = NextScreen::Editor;
            } else {
                // If the screen throws, next keeps its old value, but the handler or the job it
                // stores then gives it a new one.
                next = runScreen(next, console, state);
            }
        } catch (const ReturnToMenu&) {
            next = NextScreen::MainMenu;
        } catch (StartReviewRound& request) {
            // Caught by non-const reference so that the contents can be moved out rather than
            // copied.
            review = std::move(request);
        } catch (StartDictation& request) {
            dictation = std::move(request);
        } catch (const RunFailure& raised) {
            failure = raised.kind();
        } catch (const LeaveProgram&) {
            return 0;
        } catch (const std::bad_alloc&) {
            // Kind Other leads to the bad-data message and from there to the main menu.
            failure = FailureKind::Other;  // out of memory is a failure like any other
        } catch (const std::system_error&) {
            failure = FailureKind::Other;
        }  // anything else is a fault of the program: main ends it loudly
    }
}

}  // namespace vek
