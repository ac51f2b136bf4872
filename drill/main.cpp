#include "console/alsa_speaker.hpp"
#include "console/clock.hpp"
#include "console/console.hpp"
#include "console/exec_launcher.hpp"
#include "console/ncurses_terminal.hpp"
#include "console/posix_file_system.hpp"
#include "console/sleeping_pauser.hpp"
#include "console/speech_engine.hpp"
#include "console/stale_temporaries.hpp"
#include "drill/frame/run_drill.hpp"
#include "drill/state/drill_state.hpp"

#include <cstdio>
#include <exception>

namespace {

constexpr int internalError = 70;  // EX_SOFTWARE

}  // namespace

int main()
{
    using namespace vek;
    try {
        NcursesTerminal terminal;
        AlsaSpeaker speaker;
        SleepingPauser pauser;
        ExecLauncher launcher;
        PosixFileSystem fileSystem;
        WallClock clock;
        SpeechEngine speech;  // loaded at the first line spoken, never at start
        Console console({terminal, speaker, pauser, launcher, fileSystem, clock, &speech});
        // Only once the drill has a terminal: a refused start changes nothing.
        removeStaleTemporaries(fileSystem, clock.now());
        DrillState state;
        return runDrill(console, state);
    } catch (const NoTerminal& refusal) {
        std::fprintf(stderr, "tavrin: %s\n", refusal.what());
        return 2;
    } catch (const std::exception& fault) {
        // A fault of the program, not of the learner's files: said only once
        // the terminal is back to normal, so that it can be read.
        std::fprintf(stderr, "tavrin: internal error: %s\n", fault.what());
        return internalError;
    } catch (...) {
        std::fprintf(stderr, "tavrin: internal error: an exception of no known kind\n");
        return internalError;
    }
}
