#pragma once

#include "realterm/pty_session.hpp"

#include <filesystem>
#include <string_view>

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

}  // namespace vek::realterm
