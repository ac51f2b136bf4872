#pragma once

#include "drill/frame/run_drill.hpp"
#include "drill/lesson/lesson_fixture.hpp"
#include "drill/state/drill_state.hpp"
#include "support/scratch_folder.hpp"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <stdlib.h>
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

// HOME set to the folder while it lives, as the learner's home for "~/".
class HomeAt {
  public:
    explicit HomeAt(const std::filesystem::path& home)
    {
        if (const char* old = std::getenv("HOME")) old_ = old;
        setenv("HOME", home.c_str(), 1);
    }
    ~HomeAt()
    {
        if (old_)
            setenv("HOME", old_->c_str(), 1);
        else
            unsetenv("HOME");
    }
    HomeAt(const HomeAt&) = delete;
    HomeAt& operator=(const HomeAt&) = delete;

  private:
    std::optional<std::string> old_;
};

// A home folder of its own, outside the working folder, while it lives.
class OutsideHome {
  public:
    OutsideHome() : path_(madeFolder()), home_(path_) {}
    ~OutsideHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    OutsideHome(const OutsideHome&) = delete;
    OutsideHome& operator=(const OutsideHome&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    static std::filesystem::path madeFolder()
    {
        std::string pattern = (scratchRoot() / "vek-home-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a home folder");
        return pattern;
    }
    std::filesystem::path path_;
    HomeAt home_;
};

}  // namespace vek::test
