#pragma once

#include "console/terminal.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vek {

// What one byte gives: nothing, one key, or the few keys a folded character
// is written with.
class DecodedKeys {
  public:
    void add(const KeyEvent& key) { keys_[count_++] = key; }
    const KeyEvent* begin() const { return keys_.data(); }
    const KeyEvent* end() const { return keys_.data() + count_; }
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }

  private:
    std::array<KeyEvent, 3> keys_{};  // "..." is the longest fold
    std::size_t count_ = 0;
};

// Turns the bytes a UTF-8 terminal sends for typed keys into key events, one
// byte at a time, holding no more than the sequence in progress:
// - UTF-8 characters become the code page 437 bytes that write them; a
//   character nothing writes is refused, malformed UTF-8 gives nothing;
// - CR and LF are ENTER, DEL and BS are backspace, Ctrl-C is a stop;
// - the arrows Left and Right, Home, End and Delete, as every terminal type
//   sends them and with any modifier, and Ctrl-A, Ctrl-E, Ctrl-U and Ctrl-W,
//   are the keys that edit the line;
// - every other control byte, and the other escape sequences (function keys,
//   the markers around a paste), give nothing.
class KeyDecoder {
  public:
    DecodedKeys feed(std::uint8_t byte);
    // A sequence or a character has begun and not ended.
    bool midSequence() const { return state_ != State::Ground; }
    // Nothing more came in time: what has begun ends here, giving nothing, so
    // that keys typed later are keys of their own.
    void endSequence() { state_ = State::Ground; }

  private:
    enum class State { Ground, Escape, ControlSequence, LinuxFunctionKey, SingleShift, Utf8 };

    DecodedKeys ground(std::uint8_t byte);
    DecodedKeys endOfControlSequence(std::uint8_t final);

    State state_ = State::Ground;
    bool sequenceHasParameters_ = false;
    // Of ESC [ ...: the first parameter, while it is plain digits; a private
    // marker or an intermediate byte makes the sequence no key of the line's.
    int firstParameter_ = 0;
    bool inFirstParameter_ = true;
    bool plainParameters_ = true;
    char32_t codePoint_ = 0;
    int continuationsLeft_ = 0;
    char32_t smallestAllowed_ = 0;  // refuses overlong forms
};

// The events of a whole run of bytes, for tests and fuzzing.
std::vector<KeyEvent> decodeKeys(std::string_view bytes);

}  // namespace vek
