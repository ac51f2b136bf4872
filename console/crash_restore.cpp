#include "console/crash_restore.hpp"

#include "console/terminal_output.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <unistd.h>

namespace vek {

namespace {

constexpr std::array<int, 5> crashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// All a crash handler may use to give the terminal back, filled at start-up: it
// can call nothing that takes a lock or allocates (a crash inside malloc or in
// the middle of a refresh would hang there), and it can reach no object, so this
// one record lives in static storage. 64 bytes hold the three reset strings of
// every terminal type; longer ones are left out rather than cut.
struct CrashRestore {
    termios modes{};
    bool modesKnown = false;
    std::array<char, 64> reset{};
    std::size_t resetLength = 0;
};
CrashRestore crashRestore;

extern "C" void onCrash(int signalNumber)
{
    std::size_t written = 0;
    while (written < crashRestore.resetLength) {
        const ssize_t count = write(STDOUT_FILENO, crashRestore.reset.data() + written,
                                    crashRestore.resetLength - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        written += static_cast<std::size_t>(count);
    }
    if (crashRestore.modesKnown) tcsetattr(STDIN_FILENO, TCSANOW, &crashRestore.modes);
    raise(signalNumber);  // SA_RESETHAND: now the default, reported as the crash it is
}

}  // namespace

void keepCrashRestore(const termios& shellModes)
{
    crashRestore.modes = shellModes;
    crashRestore.modesKnown = true;
    crashRestore.resetLength = 0;
    for (const char* const name : {"rmcup", "sgr0", "cnorm"}) {
        const char* const text = terminalString(name);
        if (text == nullptr) continue;
        const std::size_t length = std::strlen(text);
        if (crashRestore.resetLength + length > crashRestore.reset.size()) continue;
        std::memcpy(crashRestore.reset.data() + crashRestore.resetLength, text, length);
        crashRestore.resetLength += length;
    }
}

void catchCrashes(bool catching)
{
    struct sigaction action {};
    action.sa_handler = catching ? onCrash : SIG_DFL;
    sigemptyset(&action.sa_mask);
    action.sa_flags = catching ? static_cast<int>(SA_RESETHAND | SA_NODEFER) : 0;
    for (const int signalNumber : crashSignals)
        sigaction(signalNumber, &action, nullptr);
}

}  // namespace vek
