#include "console/alsa_speaker.hpp"
#include "console/console.hpp"
#include "console/exec_launcher.hpp"
#include "console/ncurses_terminal.hpp"
#include "console/posix_file_system.hpp"
#include "console/sleeping_pauser.hpp"
#include "drill/frame/drill_state.hpp"
#include "drill/frame/run_drill.hpp"

#include <cstdio>

int main()
{
    using namespace vek;
    try {
        NcursesTerminal terminal;
        AlsaSpeaker speaker;
        SleepingPauser pauser;
        ExecLauncher launcher;
        PosixFileSystem fileSystem;
        Console console({terminal, speaker, pauser, launcher, fileSystem});
        DrillState state;
        return runDrill(console, state);
    } catch (const NoTerminal& refusal) {
        std::fprintf(stderr, "tavrin: %s\n", refusal.what());
        return 2;
    }
}
