#pragma once

#include "console/terminal.hpp"

#include <string>

namespace vek {

// Keys typed while the too-small notice stands answer nothing the learner could
// see, but X and ENTER still leave as X does anywhere, and so does a stop.
class BlindTyping {
  public:
    // True when this key ends a line that leaves.
    bool leaves(const KeyEvent& key);
    void clear() { line_.clear(); }

  private:
    std::string line_;  // typed since the last ENTER, as far as X could be
};

}  // namespace vek
