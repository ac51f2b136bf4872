#include "console/console.hpp"
#include "console/exec_launcher.hpp"
#include "console/ncurses_terminal.hpp"
#include "console/posix_file_system.hpp"
#include "console/silent_speaker.hpp"
#include "console/sleeping_pauser.hpp"
#include "info/pager.hpp"

#include <cstdio>

int main()
{
    using namespace vek;
    try {
        NcursesTerminal terminal;
        SilentSpeaker speaker;
        SleepingPauser pauser;
        ExecLauncher launcher;
        PosixFileSystem fileSystem;
        Console console({terminal, speaker, pauser, launcher, fileSystem});
        return runPager(console);
    } catch (const NoTerminal& refusal) {
        std::fprintf(stderr, "quilmar: %s\n", refusal.what());
        return 2;
    }
}
