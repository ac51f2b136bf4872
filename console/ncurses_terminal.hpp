#pragma once

#include "console/terminal.hpp"

#include <memory>
#include <stdexcept>

namespace vek {

// The program was not started where it can draw: standard input or output is
// not a terminal, TERM names none that can place the cursor, or the locale is
// not UTF-8. what() is the one line to tell the learner.
class NoTerminal : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The virtual screen on a real terminal through ncursesw: the 80 x 25 screen at
// the top left, every code page 437 byte drawn as its Unicode character, the PC
// colours mapped to the terminal's. Keys are read raw, so Ctrl-C arrives as a
// key and ^Z and ^\ are ignored. After a stop from outside, the continue puts
// the terminal back into the program's modes and draws everything again.
class NcursesTerminal : public Terminal {
  public:
    NcursesTerminal();  // throws NoTerminal
    ~NcursesTerminal() override;
    NcursesTerminal(const NcursesTerminal&) = delete;
    NcursesTerminal& operator=(const NcursesTerminal&) = delete;

    void show(const VirtualScreen& screen) override;
    KeyEvent nextKey(const VirtualScreen& screen) override;
    void handOver() override;
    void resumeAfterHandOver() override;
    void ringBell() override;
    void keepUpWhileWaiting(const VirtualScreen& screen) override;
    bool keyWaiting(const VirtualScreen& screen) override;

  private:
    struct Curses;
    std::unique_ptr<Curses> curses_;
};

}  // namespace vek
