#pragma once

#include "console/launcher.hpp"

#include <filesystem>
#include <string_view>

namespace vek {

// The programs of the system lie side by side: a program is the executable of
// its name in lower case in the folder of the running one. Neither PATH nor the
// working directory is searched, so a planted copy is never run.
class ExecLauncher : public Launcher {
  public:
    bool exists(std::string_view program) const override;
    // Same process, terminal and working directory; no descriptor above 2 goes along.
    void replaceProcess(std::string_view program) override;

  private:
    static std::filesystem::path pathOf(std::string_view program);
};

}  // namespace vek
