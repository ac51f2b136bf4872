#pragma once

#include "console/console.hpp"
#include "console/launcher.hpp"
#include "console/pauser.hpp"
#include "console/posix_file_system.hpp"
#include "console/run_failure.hpp"
#include "console/speaker.hpp"
#include "console/speech.hpp"
#include "console/terminal.hpp"
#include "console/virtual_screen.hpp"
#include "support/fault_file_system.hpp"
#include "support/set_clock.hpp"

#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vek::test {

// Keys typed in advance; when they run out the keyboard input has ended, which
// ends the program the way X does. The screen is kept as it stood at every
// prompt, at every ENTER and whenever the console put it on show (a counted
// pause or a tone shows what it holds).
class ScriptedTerminal : public Terminal {
  public:
    // '\n' is ENTER, '\b' is backspace, '\x15' (Ctrl-U) erases the line.
    void type(std::string_view keys);
    // Keys typed while a line is spoken: read before the keys scripted so far,
    // and keyWaiting sees them.
    void typeNow(std::string_view keys);
    // Bytes as a UTF-8 terminal sends them, escape sequences and control keys
    // among them, through the key decoder of the real terminal.
    void typeSent(std::string_view bytes);
    void show(const VirtualScreen& screen) override;
    KeyEvent nextKey(const VirtualScreen& screen) override;
    void handOver() override { ++handOvers; }
    void resumeAfterHandOver() override { ++resumes; }
    void ringBell() override { ++bells; }
    // Scripted keys are typed at prompts, never during a wait: nothing to drop.
    void keepUpWhileWaiting(const VirtualScreen&) override { ++waitsKeptUp; }
    bool keyWaiting(const VirtualScreen&) override { return keysTypedNow > 0; }

    std::deque<KeyEvent> keys;
    std::vector<VirtualScreen> screensAtKeys;     // one per ENTER, as it was when ENTER came
    std::vector<VirtualScreen> screensAtPrompts;  // one per line, before its first key
    std::vector<VirtualScreen> shown;             // every show, in order
    std::size_t screensKept = 256;                // long scripts need not keep them all
    bool atLineStart = true;
    std::function<void()> onEnter;  // called as each ENTER is delivered
    VirtualScreen lastShown;
    int handOvers = 0;
    int resumes = 0;
    int bells = 0;
    int waitsKeptUp = 0;
    std::size_t keysTypedNow = 0;
};

struct Tone {
    float frequency;
    float ticks;
    bool operator==(const Tone&) const = default;
};

// One line the speaker was given: its length, and how much of it played
// before a key (or its end) came.
struct SpokenPlay {
    std::size_t samples = 0;
    unsigned rate = 0;
    std::size_t played = 0;
};

class RecordingSpeaker : public Speaker {
  public:
    void play(float frequency, float ticks) override { tones.push_back({frequency, ticks}); }
    void finish() override { ++melodiesFinished; }
    // In steps of a thousand samples, asking keepGoing before each.
    bool playSamples(std::span<const std::int16_t> samples, unsigned rate,
                     const std::function<bool()>& keepGoing) override;
    std::vector<Tone> tones;
    int melodiesFinished = 0;
    std::vector<SpokenPlay> spoken;
    bool deviceFound = true;
    std::function<void()> whileSpeaking;  // called as each line starts
};

// The engine double: a line "spoken" is kept and given samples by its length;
// IPA comes from a table, empty for a line not in it.
class ScriptedSpeech : public Speech {
  public:
    bool available() override { return engineFound; }
    std::optional<SpokenLine> speak(std::string_view french) override;
    std::optional<std::string> ipa(std::string_view french) override;
    bool engineFound = true;
    std::vector<std::string> lines;  // UTF-8, in the order spoken
    std::map<std::string, std::string, std::less<>> ipaOf;
};

class CountingPauser : public Pauser {
  public:
    void pause(double steps) override { pauses.push_back(steps); }
    std::vector<double> pauses;
};

// Thrown where the real launcher would have replaced the process.
struct ProgramStarted {
    std::string program;
};

// Knows the programs named in `programs`; starting one throws ProgramStarted,
// or the failure set in `startFailure` (then every program seems to exist).
class FakeLauncher : public Launcher {
  public:
    bool exists(std::string_view program) const override
    {
        return startFailure || programs.count(std::string(program)) != 0;
    }
    void replaceProcess(std::string_view program) override
    {
        if (beforeStart) beforeStart();
        if (startFailure) throw RunFailure(*startFailure);
        throw ProgramStarted{std::string(program)};
    }
    std::set<std::string> programs;
    std::optional<FailureKind> startFailure;
    std::function<void()> beforeStart;
};

struct TestBackends {
    ScriptedTerminal terminal;
    RecordingSpeaker speaker;
    ScriptedSpeech speech;
    CountingPauser pauser;
    FakeLauncher launcher;
    PosixFileSystem disk;
    FaultFileSystem files{disk};  // no faults unless a test asks for them
    SetClock testClock;           // a fixed day unless a test moves it
    LibraryLoader loader;         // every library, unless a test takes some away
};

// A console over a scripted terminal, a recording speaker, a counting pauser and
// a fake launcher, with the real file system of the working directory behind a
// fault injector.
class TestConsole : public TestBackends, public Console {
  public:
    TestConsole();
    // Each text is typed and followed by ENTER.
    void typeLines(std::initializer_list<std::string_view> lines);
    void typeLines(const std::vector<std::string>& lines);
    // The screen as it was when the n-th ENTER (from 0) was typed.
    const VirtualScreen& screenAtEnter(std::size_t n) const;
    // The screen as the n-th prompt (from 0) showed it, before anything was typed.
    const VirtualScreen& screenAtPrompt(std::size_t n) const;
};

}  // namespace vek::test
