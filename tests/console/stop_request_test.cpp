#include "console/log_file.hpp"
#include "console/posix_file_system.hpp"
#include "console/stop_request.hpp"
#include "support/temp_work_dir.hpp"

#include <csignal>
#include <gtest/gtest.h>
#include <pthread.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vek {
namespace {

bool blocked(int signalNumber)
{
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    return sigismember(&mask, signalNumber) == 1;
}

// A sound plugin's thread, started while the device opens, never takes a stop
// or a resize: they reach the thread that waits for keys.
TEST(BlockedStopSignals, ThreadsStartedMeanwhileKeepTheBlockAndTheCallerGetsItsMaskBack)
{
    const int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGCONT};
    for (const int signalNumber : signals)
        ASSERT_FALSE(blocked(signalNumber)) << signalNumber;
    bool inThread[std::size(signals)] = {};
    {
        const BlockedStopSignals guard;
        std::thread plugin([&] {
            for (std::size_t i = 0; i < std::size(signals); ++i)
                inThread[i] = blocked(signals[i]);
        });
        plugin.join();
    }
    for (std::size_t i = 0; i < std::size(signals); ++i) {
        SCOPED_TRACE(signals[i]);
        EXPECT_TRUE(inThread[i]);
        EXPECT_FALSE(blocked(signals[i]));
    }
    EXPECT_FALSE(blocked(SIGSEGV));
}

// Under ulimit -f, a write past the limit would kill the drill with SIGXFSZ in
// the middle of a lesson, its terminal raw. With the handlers of every start
// the append fails as on a full disk, and the program goes on.
TEST(FileSizeLimit, AWritePastItFailsAndTheProgramGoesOn)
{
    const TempWorkDir workDir;
    workDir.writeFile("log.tsv", std::string(1023, 'x') + '\n');  // at the limit
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        installStopHandlers();
        const rlimit limit{1024, 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        PosixFileSystem disk;
        const bool written = appendToLog(disk, "log.tsv", std::string(100, 'y') + '\n', "");
        ::_exit(written ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the append said it wrote, 3: no limit set";
}

}  // namespace
}  // namespace vek
