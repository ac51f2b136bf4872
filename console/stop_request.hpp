#pragma once

#include <csignal>

namespace vek {

// Ctrl-C, SIGTERM and SIGHUP only raise a flag; the key loop, pauses and tones
// look at it and end the program the way X does, so destructors run. A
// file-size limit is ignored as ignoreFileSizeLimit does.
void installStopHandlers();

// A write past the file-size limit (ulimit -f) fails as a write to a full disk
// does, instead of killing the program with SIGXFSZ.
void ignoreFileSizeLimit();
bool stopRequested();
void requestStop();  // the end of keyboard input counts the same
// For tests, which share one process: a stop they raised must not end the next.
void withdrawStopRequest();

// The signals that stop the program or wake its key wait (a resize, a
// continue after a stop).
sigset_t stopAndWakingSignals();

// While it lives, the calling thread takes none of those signals. Threads
// started meanwhile (sound plugins start their own) keep the block for good,
// so every such signal reaches the thread that waits for keys and wakes it.
class BlockedStopSignals {
  public:
    BlockedStopSignals();
    ~BlockedStopSignals();
    BlockedStopSignals(const BlockedStopSignals&) = delete;
    BlockedStopSignals& operator=(const BlockedStopSignals&) = delete;

  private:
    sigset_t previous_;
};

}  // namespace vek
