#pragma once

#include "realterm/pty_session.hpp"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <vector>

namespace vek::realterm {

// The settings every run starts with unless a test wants others.
constexpr std::string_view usualSettings = "7,0,50,33,\"E\"\r\n";

// A fresh working directory holding Vek.dat, and tavrin started in it.
struct DrillRun {
    TempDir workDir;
    Launch launch;

    DrillRun();
    void writeFile(const std::filesystem::path& name, std::string_view bytes) const;
};

// The title screen's rows as the learner sees them, and the menu's.
bool showsTitleScreen(const PtySession& session);
bool showsMainMenu(const PtySession& session);
void expectTitleScreen(const PtySession& session);
void expectMainMenu(const PtySession& session);

// From the start of a fresh run to the main menu: ENTER at the title screen.
bool reachMainMenu(PtySession& session);
// On to the editor's menu: 5 at the main menu.
bool reachEditorMenu(PtySession& session);

// From the start of a fresh run to the unit prompt: ENTER at the title screen,
// 1 at the menu, ENTER at the set-number prompt. False when a screen never came.
bool reachUnitPrompt(PtySession& session);
// The same from the main menu: 1, then ENTER at the set-number prompt.
bool unitPromptFromMainMenu(PtySession& session);

// FR1.DAT of twenty one-letter answers (none a letter the prompts take for a
// command), the settings given, and a sound device that fails after its first
// frames: the rest of the melody keeps its time by sleeping.
void prepareForASerenade(DrillRun& run, std::string_view settings = "7,0,0,33,\"E\"\r\n");
// From the unit prompt: unit 1 answered right throughout, up to the score that
// wins the serenade. False when a screen never came.
bool answerEveryItemToTheSerenade(PtySession& session);
// From that score to the prompt that offers to skip the music: ENTER.
bool reachMelodyOffer(PtySession& session);
// From that score to the first tone: ENTER, then ENTER at the prompt that offers
// to skip the music; true once the melody has begun.
bool startTheMelody(PtySession& session);

// Blocked in a sleep: a counted pause, or a tone where there is no sound device.
bool blockedInSleep(pid_t pid);

// The descriptors the process holds open, by number, sorted.
std::vector<std::string> openDescriptors(pid_t pid);

// The processor time an ended program used, user and system together.
long cpuMilliseconds(const rusage& usage);

// What every end leaves behind: the modes as before the start, the normal
// screen and a visible cursor.
void expectTerminalRestored(const PtySession& session);
// Waits for the program to end as X ends it: within the limit, status 0, and
// the terminal restored when it is still there. The exit, for further checks.
std::optional<Exit> expectEndsAsX(PtySession& session, std::chrono::milliseconds limit,
                                  bool terminalStays = true);

}  // namespace vek::realterm
