#pragma once

#include "console/console.hpp"
#include "support/model_file_system.hpp"
#include "support/set_clock.hpp"
#include "support/test_console.hpp"

namespace vek::fuzz {

struct MemoryBackends {
    test::ScriptedTerminal terminal;
    test::RecordingSpeaker speaker;
    test::CountingPauser pauser;
    test::FakeLauncher launcher;
    test::ModelFileSystem files;
    test::SetClock testClock;
};

// A console whose working directory lives in memory, so that a loader reads the
// fuzzer's bytes through the real file channel without touching the disk. No
// keys are typed.
class MemoryConsole : public MemoryBackends, public Console {
  public:
    MemoryConsole()
        : Console(ConsoleBackends{terminal, speaker, pauser, launcher, files, testClock})
    {
    }
};

}  // namespace vek::fuzz
