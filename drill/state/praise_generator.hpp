#pragma once

#include <cstdint>

namespace vek {

// The one random generator of a run, used for the praise draw only. It starts
// from the same state at every start, so a fresh run meets the same praises.
class PraiseGenerator {
  public:
    // Reseeds from the item number, keeping the rest of the state, and draws 1 to 10.
    int drawPraiseNumber(float itemNumber);

  private:
    // The seed reaches the upper half only; the lower half is what the draws
    // before this one left, so one item number can bring different praises.
    std::uint64_t state_ = 0x5eed'0f0a'2f6b'41c9;
};

}  // namespace vek
