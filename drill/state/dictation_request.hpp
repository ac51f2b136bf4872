#pragma once

#include <string>

namespace vek {

// "Dictate this unit" from the editor's menu: thrown, caught by the main
// loop, which runs the round as it runs a lesson.
struct StartDictation {
    std::string unitText;  // as typed: 3 is FR3.DAT
};

}  // namespace vek
