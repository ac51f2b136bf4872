#include "console/clock.hpp"
#include "console/console.hpp"
#include "console/exec_launcher.hpp"
#include "console/ncurses_terminal.hpp"
#include "console/posix_file_system.hpp"
#include "console/silent_speaker.hpp"
#include "console/sleeping_pauser.hpp"
#include "info/pager.hpp"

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
        SilentSpeaker speaker;
        SleepingPauser pauser;
        ExecLauncher launcher;
        PosixFileSystem fileSystem;
        WallClock clock;
        Console console({terminal, speaker, pauser, launcher, fileSystem, clock});
        return runPager(console);
    } catch (const NoTerminal& refusal) {
        std::fprintf(stderr, "quilmar: %s\n", refusal.what());
        return 2;
    } catch (const std::exception& fault) {
        // A fault of the program, not of the learner's files: said only once
        // the terminal is back to normal, so that it can be read.
        std::fprintf(stderr, "quilmar: internal error: %s\n", fault.what());
        return internalError;
    } catch (...) {
        std::fprintf(stderr, "quilmar: internal error: an exception of no known kind\n");
        return internalError;
    }
}
