#pragma once

#include <cstddef>
#include <string>

namespace vek {

struct Slip;

// The coach's line under a wrong answer: the kind of slip in a few words and
// the keys that give the expected answer, at most `width` columns.
std::string coachLine(const Slip& slip, std::size_t width);

}  // namespace vek
