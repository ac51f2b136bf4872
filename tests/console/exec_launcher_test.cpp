/*
 * Checks that ExecLauncher marks an open descriptor close-on-exec even where close_range fails, by
 * running it in a death-test child behind a seccomp filter. The exit code carries the result: 0
 * for marked, 1 for unmarked, 2 when the filter could not be installed.
 */
#include "console/exec_launcher.hpp"
#include "console/run_failure.hpp"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vek {

namespace {

// From here on close_range fails as on a kernel before 5.11.
bool refuseCloseRange()
{
    // Loads the system call number and compares it. A match falls through to the ENOSYS answer;
    // anything else skips one instruction and is allowed.
    sock_filter rules[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_close_range, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program = {static_cast<unsigned short>(std::size(rules)), rules};
    // The first call must precede the second, since an unprivileged process may not install a
    // filter without it. The filter cannot be taken off again, so this belongs in a child process.
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

}  // namespace

// The exec fails (no such sibling), so the descriptor stays to be looked at.
TEST(ExecLauncherDeathTest, WithoutCloseRangeEveryDescriptorIsStillMarkedCloseOnExec)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (!refuseCloseRange()) std::exit(2);
            const int descriptor = open("/dev/null", O_RDONLY);
            try {
                ExecLauncher().replaceProcess("no-such-sibling-of-the-tests");
            } catch (const RunFailure&) {
            }
            std::exit((fcntl(descriptor, F_GETFD) & FD_CLOEXEC) != 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace vek
