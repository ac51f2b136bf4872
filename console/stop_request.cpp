#include "console/stop_request.hpp"

#include <csignal>
#include <initializer_list>

namespace vek {

namespace {

volatile std::sig_atomic_t stopFlag = 0;

extern "C" void onStopSignal(int)
{
    stopFlag = 1;
}

}  // namespace

void installStopHandlers()
{
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocked read or sleep comes back at once and sees the flag.
    action.sa_flags = 0;
    // SIGQUIT ends the drill like SIGTERM: its default would leave a core and a raw terminal.
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaction(signalNumber, &action, nullptr);
}

bool stopRequested()
{
    return stopFlag != 0;
}

void requestStop()
{
    stopFlag = 1;
}

}  // namespace vek
