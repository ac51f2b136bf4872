#include "console/ncurses_terminal.hpp"
#include "console/virtual_screen.hpp"
#include "realterm/drill_run.hpp"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The child's fault, armed just before a refresh: the next write to the
// terminal, which curses makes in the middle of that refresh, crashes there.
volatile std::sig_atomic_t faultArmed = 0;
int faultSignal = 0;
// Curses is not reentrant: once its output was cut off, writing through it
// again finds its buffer half sent (in a threaded build, its lock held). The
// child stands for that by never coming back from a second write of that buffer.
const void* faultedBuffer = nullptr;

[[noreturn]] void crashHere()
{
    if (faultSignal == SIGABRT) std::abort();
    void* const page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile char*>(page) = 1;
    std::abort();  // not reached: the page takes no write
}

}  // namespace

// Every write of this test program, curses' own among them, comes here first.
extern "C" ssize_t write(int descriptor, const void* bytes, std::size_t count)
{
    if (faultArmed != 0 && descriptor == STDOUT_FILENO) {
        faultArmed = 0;
        faultedBuffer = bytes;
        crashHere();
    }
    if (faultedBuffer != nullptr && bytes == faultedBuffer)
        for (;;)
            pause();
    return syscall(SYS_write, descriptor, bytes, count);
}

namespace vek::realterm {

// Runs only as the child of the test below, on its pseudo-terminal.
TEST(CrashChild, FaultsInTheMiddleOfARefresh)
{
    const char* const fault = std::getenv("VEK_CRASH_CHILD");
    if (fault == nullptr) GTEST_SKIP() << "only the crash test's child runs this";
    faultSignal = std::string(fault) == "abort" ? SIGABRT : SIGSEGV;
    NcursesTerminal terminal;
    VirtualScreen screen;
    screen.write("Before the crash");
    terminal.show(screen);
    screen.moveCursor(10, 1);
    screen.write("In the middle of a refresh");
    faultArmed = 1;
    terminal.show(screen);
    ADD_FAILURE() << "the refresh did not crash";
}

TEST(Crash, ACrashInTheMiddleOfARefreshGivesTheTerminalBackAndIsReportedAsTheCrash)
{
    for (const auto& [name, signalNumber] : {std::pair<std::string, int>{"segv", SIGSEGV},
                                             std::pair<std::string, int>{"abort", SIGABRT}}) {
        SCOPED_TRACE(name);
        const TempDir workDir;
        Launch launch;
        launch.program = std::filesystem::read_symlink("/proc/self/exe");
        launch.workDir = workDir.path();
        launch.environment = {{"VEK_CRASH_CHILD", name},
                              {"GTEST_FILTER", "CrashChild.FaultsInTheMiddleOfARefresh"}};
        PtySession session(launch);
        const auto exit = session.waitExit(5s);
        ASSERT_TRUE(exit.has_value()) << "hung in the crash handler";
        EXPECT_NE(session.output().find("Before the crash"), std::string::npos);
        ASSERT_TRUE(WIFSIGNALED(exit->status)) << "wait status " << exit->status;
        EXPECT_EQ(WTERMSIG(exit->status), signalNumber);
        expectTerminalRestored(session);
    }
}

}  // namespace vek::realterm
