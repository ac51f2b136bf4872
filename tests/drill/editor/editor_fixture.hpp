#pragma once

#include "drill/frame/run_drill.hpp"
#include "drill/lesson/lesson_fixture.hpp"
#include "drill/state/drill_state.hpp"

#include <string>
#include <vector>

namespace vek::test {

// The editor's tests start the drill at its title screen, go to menu item 5
// and end when the typed keys run out, as X does.
class EditorTest : public LessonTest {
  protected:
    EditorTest() { workDir.writeFile("Vek.dat", englishToFrench); }

    // ENTER at the title screen, 5 at the menu, then the lines.
    void runEditor(const std::vector<std::string>& lines)
    {
        console.typeLines({"", "5"});
        console.typeLines(lines);
        runDrill(console, state);
    }

    // The screen as the last prompt showed it.
    const VirtualScreen& lastPrompt() const { return console.terminal.screensAtPrompts.back(); }

    // Whether a row of the screen holds the text.
    static bool shows(const VirtualScreen& screen, std::string_view text)
    {
        for (int row = 1; row <= 25; ++row)
            if (screen.rowText(row).find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace vek::test
