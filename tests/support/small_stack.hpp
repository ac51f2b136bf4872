#pragma once

#include <functional>

namespace vek::test {

// Runs the work on a thread with a small stack, so that unbounded recursion
// overflows it instead of passing unnoticed.
void runOnSmallStack(const std::function<void()>& work);

}  // namespace vek::test
