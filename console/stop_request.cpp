#include "console/stop_request.hpp"

#include <initializer_list>
#include <pthread.h>

namespace vek {

namespace {

volatile std::sig_atomic_t stopFlag = 0;

extern "C" void onStopSignal(int)
{
    stopFlag = 1;
}

constexpr std::initializer_list<int> stopSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

}  // namespace

void installStopHandlers()
{
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocked read or sleep comes back at once and sees the flag.
    action.sa_flags = 0;
    // SIGQUIT ends the drill like SIGTERM: its default would leave a core and a raw terminal.
    for (const int signalNumber : stopSignals)
        sigaction(signalNumber, &action, nullptr);
    ignoreFileSizeLimit();
}

void ignoreFileSizeLimit()
{
    // Past a file-size limit the write fails with EFBIG, as on a full disk,
    // and the save or the append reports it; the signal would end the
    // program on the spot, the terminal left raw.
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGXFSZ, &action, nullptr);
}

bool stopRequested()
{
    return stopFlag != 0;
}

void requestStop()
{
    stopFlag = 1;
}

void withdrawStopRequest()
{
    stopFlag = 0;
}

sigset_t stopAndWakingSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signalNumber : stopSignals)
        sigaddset(&set, signalNumber);
    sigaddset(&set, SIGWINCH);
    sigaddset(&set, SIGCONT);
    return set;
}

BlockedStopSignals::BlockedStopSignals()
{
    const sigset_t blocked = stopAndWakingSignals();
    pthread_sigmask(SIG_BLOCK, &blocked, &previous_);
}

BlockedStopSignals::~BlockedStopSignals()
{
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace vek
