#pragma once

#include "console/terminal.hpp"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vek {

// Turns the bytes a UTF-8 terminal sends for typed keys into key events, one
// byte at a time, holding no more than the sequence in progress:
// - UTF-8 characters become their code page 437 byte; characters code page
//   437 has not got, and malformed UTF-8, give nothing;
// - CR and LF are ENTER, DEL and BS are backspace, Ctrl-C is a stop;
// - every other control byte, and escape sequences (arrow and function keys,
//   the markers around a paste), give nothing.
class KeyDecoder {
  public:
    std::optional<KeyEvent> feed(std::uint8_t byte);

  private:
    enum class State { Ground, Escape, ControlSequence, SingleShift, Utf8 };

    std::optional<KeyEvent> ground(std::uint8_t byte);

    State state_ = State::Ground;
    char32_t codePoint_ = 0;
    int continuationsLeft_ = 0;
    char32_t smallestAllowed_ = 0;  // refuses overlong forms
};

// The events of a whole run of bytes, for tests and fuzzing.
std::vector<KeyEvent> decodeKeys(std::string_view bytes);

}  // namespace vek
