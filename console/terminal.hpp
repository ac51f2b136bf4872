#pragma once

#include <cstdint>

namespace vek {

class VirtualScreen;

struct KeyEvent {
    enum class Kind {
        Character,  // a printable code page 437 byte
        Enter,
        Backspace,
        Stop,     // Ctrl-C, a terminating signal, a hang-up or the end of input
        Refused,  // a character code page 437 cannot write: nothing goes into the line
        Ignored,  // a control key or a key sequence (tab, F1) that writes nothing
        // Moves and erasures within the typed line.
        Left,
        Right,
        Home,       // also Ctrl-A
        End,        // also Ctrl-E
        Delete,     // the character under the cursor
        EraseLine,  // Ctrl-U
        EraseWord,  // Ctrl-W: the word before the cursor
    };
    Kind kind = Kind::Stop;
    std::uint8_t byte = 0;  // for Ignored: the control byte, ESC for a sequence
    // The character typed, when the code page writes it otherwise (a Character
    // of a fold) or not at all (Refused); 0 when the byte is what was typed.
    char32_t typed = 0;
};

// Where the virtual screen is shown and keys come from.
class Terminal {
  public:
    virtual ~Terminal() = default;
    // Makes the terminal show the screen as it stands now.
    virtual void show(const VirtualScreen& screen) = 0;
    // Waits for the next key; the screen is kept up to date meanwhile (resize).
    virtual KeyEvent nextKey(const VirtualScreen& screen) = 0;
    // Just before another program takes over this process: the modes the terminal
    // had at start, the picture left as it stands.
    virtual void handOver() = 0;
    // The hand-over failed: back to the drill's own modes.
    virtual void resumeAfterHandOver() = 0;
    // A key was refused.
    virtual void ringBell() {}
    // Called often while a counted pause or a tone runs, and once at its end:
    // the screen follows a resize or a return from a stop at once, and what was
    // typed meanwhile is read and thrown away, since no one saw what it would
    // answer. A stop among it still counts.
    virtual void keepUpWhileWaiting(const VirtualScreen& screen) { static_cast<void>(screen); }
    // Called often while a line is spoken at a prompt: what was typed is read
    // and kept for nextKey, and true once a key (or a stop) waits there.
    virtual bool keyWaiting(const VirtualScreen& screen)
    {
        static_cast<void>(screen);
        return false;
    }
};

}  // namespace vek
