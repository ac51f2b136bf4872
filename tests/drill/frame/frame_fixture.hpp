#pragma once

#include "drill/state/drill_state.hpp"
#include "support/screen_rows.hpp"
#include "support/temp_work_dir.hpp"
#include "support/test_console.hpp"

#include <gtest/gtest.h>
#include <string>

namespace vek::test {

// A fresh working directory, a scripted console and the drill's state.
class FrameTest : public ::testing::Test {
  protected:
    TempWorkDir workDir;
    TestConsole console;
    DrillState state;

    void writeSettings(std::string_view bytes) { workDir.writeFile("Vek.dat", bytes); }
};

}  // namespace vek::test
