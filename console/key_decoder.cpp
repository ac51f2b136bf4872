#include "console/key_decoder.hpp"

#include "console/cp437.hpp"

namespace vek {

namespace {

constexpr std::uint8_t ctrlC = 0x03;
constexpr std::uint8_t backspace = 0x08;
constexpr std::uint8_t lineFeed = 0x0A;
constexpr std::uint8_t carriageReturn = 0x0D;
constexpr std::uint8_t escape = 0x1B;
constexpr std::uint8_t deleteKey = 0x7F;

bool isContinuation(std::uint8_t byte)
{
    return (byte & 0xC0) == 0x80;
}

std::optional<KeyEvent> characterEvent(char32_t character)
{
    if (const auto byte = unicodeToCp437(character))
        return KeyEvent{KeyEvent::Kind::Character, *byte};
    return std::nullopt;
}

}  // namespace

std::optional<KeyEvent> KeyDecoder::feed(std::uint8_t byte)
{
    switch (state_) {
    case State::Ground:
        return ground(byte);
    case State::Escape:
        if (byte == '[') {
            state_ = State::ControlSequence;
            return std::nullopt;
        }
        if (byte == 'O') {
            state_ = State::SingleShift;
            return std::nullopt;
        }
        // A lone ESC, or Alt with a key: the key itself still counts.
        state_ = State::Ground;
        return ground(byte);
    case State::ControlSequence:
        if (byte >= 0x20 && byte <= 0x3F) return std::nullopt;  // parameters and intermediates
        state_ = State::Ground;
        if (byte >= 0x40 && byte <= 0x7E) return std::nullopt;  // the final byte ends the sequence
        return ground(byte);  // broken off: this byte is a key of its own
    case State::SingleShift:
        state_ = State::Ground;
        if (byte >= 0x40 && byte <= 0x7E) return std::nullopt;
        return ground(byte);
    case State::Utf8:
        if (!isContinuation(byte)) {
            state_ = State::Ground;
            return ground(byte);
        }
        codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
        if (--continuationsLeft_ > 0) return std::nullopt;
        state_ = State::Ground;
        if (codePoint_ < smallestAllowed_ || codePoint_ > 0x10FFFF ||
            (codePoint_ >= 0xD800 && codePoint_ <= 0xDFFF))
            return std::nullopt;
        return characterEvent(codePoint_);
    }
    return std::nullopt;
}

std::optional<KeyEvent> KeyDecoder::ground(std::uint8_t byte)
{
    if (byte >= 0x20 && byte < deleteKey) return KeyEvent{KeyEvent::Kind::Character, byte};
    switch (byte) {
    case carriageReturn:
    case lineFeed:
        return KeyEvent{KeyEvent::Kind::Enter, 0};
    case backspace:
    case deleteKey:
        return KeyEvent{KeyEvent::Kind::Backspace, 0};
    case ctrlC:
        return KeyEvent{KeyEvent::Kind::Stop, 0};
    case escape:
        state_ = State::Escape;
        return std::nullopt;
    default:
        break;
    }
    if (byte < 0x80) return std::nullopt;  // other controls, ^Z and ^\ among them
    if (byte >= 0xC2 && byte <= 0xDF) {
        codePoint_ = byte & 0x1F;
        continuationsLeft_ = 1;
        smallestAllowed_ = 0x80;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        codePoint_ = byte & 0x0F;
        continuationsLeft_ = 2;
        smallestAllowed_ = 0x800;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        codePoint_ = byte & 0x07;
        continuationsLeft_ = 3;
        smallestAllowed_ = 0x10000;
    } else {
        return std::nullopt;  // a stray continuation or a byte UTF-8 never uses
    }
    state_ = State::Utf8;
    return std::nullopt;
}

std::vector<KeyEvent> decodeKeys(std::string_view bytes)
{
    KeyDecoder decoder;
    std::vector<KeyEvent> events;
    for (const char c : bytes)
        if (const auto event = decoder.feed(static_cast<std::uint8_t>(c))) events.push_back(*event);
    return events;
}

}  // namespace vek
