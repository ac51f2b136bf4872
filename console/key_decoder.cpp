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

bool isFinal(std::uint8_t byte)
{
    return byte >= 0x40 && byte <= 0x7E;
}

bool isParameterOrIntermediate(std::uint8_t byte)
{
    return byte >= 0x20 && byte <= 0x3F;
}

DecodedKeys one(KeyEvent::Kind kind, std::uint8_t byte = 0)
{
    DecodedKeys keys;
    keys.add(KeyEvent{kind, byte});
    return keys;
}

DecodedKeys characterKeys(char32_t character)
{
    const auto written = foldToCp437(character);
    if (!written) {
        DecodedKeys keys;
        keys.add(KeyEvent{KeyEvent::Kind::Refused, 0, character});
        return keys;
    }
    // Whoever shows the line may say what became of a character it changed.
    const bool asItself =
        unicodeToCp437(character) == static_cast<std::uint8_t>(written->front()) &&
        written->size() == 1;
    DecodedKeys keys;
    for (const char c : *written)
        keys.add(KeyEvent{KeyEvent::Kind::Character, static_cast<std::uint8_t>(c),
                          asItself ? U'\0' : character});
    return keys;
}

DecodedKeys ignoredSequence()
{
    return one(KeyEvent::Kind::Ignored, escape);
}

}  // namespace

DecodedKeys KeyDecoder::feed(std::uint8_t byte)
{
    switch (state_) {
    case State::Ground:
        return ground(byte);
    case State::Escape:
        if (byte == '[') {
            state_ = State::ControlSequence;
            sequenceHasParameters_ = false;
            return {};
        }
        if (byte == 'O') {
            state_ = State::SingleShift;
            return {};
        }
        // A lone ESC, or Alt with a key: the key itself still counts.
        state_ = State::Ground;
        return ground(byte);
    case State::ControlSequence:
        // The Linux console's F1 to F5 are ESC [ [ and a letter.
        if (byte == '[' && !sequenceHasParameters_) {
            state_ = State::LinuxFunctionKey;
            return {};
        }
        // rxvt ends its shifted keys with '$' (ESC [ 3 $), which is an
        // intermediate elsewhere: taken as one, it would swallow the next key.
        if (byte == '$' && sequenceHasParameters_) {
            state_ = State::Ground;
            return ignoredSequence();
        }
        if (isParameterOrIntermediate(byte)) {
            sequenceHasParameters_ = true;
            return {};
        }
        state_ = State::Ground;
        if (isFinal(byte)) return ignoredSequence();
        return ground(byte);  // broken off: this byte is a key of its own
    case State::LinuxFunctionKey:
        state_ = State::Ground;
        if (isFinal(byte)) return ignoredSequence();
        return ground(byte);
    case State::SingleShift:
        // Some terminals put a modifier between ESC O and the letter (ESC O 2 P).
        if (isParameterOrIntermediate(byte)) return {};
        state_ = State::Ground;
        if (isFinal(byte)) return ignoredSequence();
        return ground(byte);
    case State::Utf8:
        if (!isContinuation(byte)) {
            state_ = State::Ground;
            return ground(byte);
        }
        codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
        if (--continuationsLeft_ > 0) return {};
        state_ = State::Ground;
        if (codePoint_ < smallestAllowed_ || codePoint_ > 0x10FFFF ||
            (codePoint_ >= 0xD800 && codePoint_ <= 0xDFFF))
            return {};
        if (codePoint_ < 0xA0) return one(KeyEvent::Kind::Ignored);  // C1 controls
        return characterKeys(codePoint_);
    }
    return {};
}

DecodedKeys KeyDecoder::ground(std::uint8_t byte)
{
    if (byte >= 0x20 && byte < deleteKey) return one(KeyEvent::Kind::Character, byte);
    switch (byte) {
    case carriageReturn:
    case lineFeed:
        return one(KeyEvent::Kind::Enter);
    case backspace:
    case deleteKey:
        return one(KeyEvent::Kind::Backspace);
    case ctrlC:
        return one(KeyEvent::Kind::Stop);
    case escape:
        state_ = State::Escape;
        return {};
    default:
        break;
    }
    if (byte < 0x80) return one(KeyEvent::Kind::Ignored, byte);  // ^Z, ^\, tab and the like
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
        return {};  // a stray continuation or a byte UTF-8 never uses
    }
    state_ = State::Utf8;
    return {};
}

std::vector<KeyEvent> decodeKeys(std::string_view bytes)
{
    KeyDecoder decoder;
    std::vector<KeyEvent> events;
    for (const char c : bytes)
        for (const KeyEvent& event : decoder.feed(static_cast<std::uint8_t>(c)))
            events.push_back(event);
    return events;
}

}  // namespace vek
