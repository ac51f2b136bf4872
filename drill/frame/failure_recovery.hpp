#pragma once

#include "console/run_failure.hpp"
#include "drill/state/next_screen.hpp"

namespace vek {

class Console;
struct DrillState;

// Shows the message for a failure and names where the dialogue resumes: the
// set-number or unit-number prompt after a missing title list or unit, the
// main menu otherwise. Its prompts take no X or M.
NextScreen recoverFromFailure(FailureKind kind, Console& console, DrillState& state);

}  // namespace vek
