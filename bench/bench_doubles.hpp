#pragma once

#include "console/launcher.hpp"
#include "console/pauser.hpp"

#include <string_view>

namespace vek::bench {

// A benchmark measures the work, not the drill's counted pauses.
class NoPauses : public Pauser {
  public:
    void pause(double) override {}
};

// No sibling program to hand over to.
class NoLauncher : public Launcher {
  public:
    bool exists(std::string_view) const override { return false; }
    void replaceProcess(std::string_view) override {}
};

}  // namespace vek::bench
