#include "console/key_decoder.hpp"

#include "console/cp437.hpp"

namespace vek {

namespace {

constexpr std::uint8_t ctrlA = 0x01;
constexpr std::uint8_t ctrlC = 0x03;
constexpr std::uint8_t ctrlE = 0x05;
constexpr std::uint8_t ctrlU = 0x15;
constexpr std::uint8_t ctrlW = 0x17;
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

// The letter that ends ESC [ 1 ; 5 D or ESC O D, whatever the modifier; rxvt
// sends its shifted and controlled arrows in small letters.
DecodedKeys cursorKey(std::uint8_t final)
{
    switch (final) {
    case 'D':
    case 'd':
        return one(KeyEvent::Kind::Left);
    case 'C':
    case 'c':
        return one(KeyEvent::Kind::Right);
    case 'H':
        return one(KeyEvent::Kind::Home);
    case 'F':
        return one(KeyEvent::Kind::End);
    default:
        return ignoredSequence();
    }
}

// ESC [ n ~, and rxvt's ESC [ n $, ^ and @ for the same key with Shift and Ctrl.
DecodedKeys numberedKey(int number)
{
    switch (number) {
    case 1:  // Linux console, screen, vt220
    case 7:  // rxvt
        return one(KeyEvent::Kind::Home);
    case 4:
    case 8:
        return one(KeyEvent::Kind::End);
    case 3:
        return one(KeyEvent::Kind::Delete);
    default:
        return ignoredSequence();
    }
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
            firstParameter_ = 0;
            inFirstParameter_ = true;
            plainParameters_ = true;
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
            return endOfControlSequence(byte);
        }
        if (isParameterOrIntermediate(byte)) {
            sequenceHasParameters_ = true;
            if (byte >= '0' && byte <= '9') {
                // Capped: only small numbers name keys.
                if (inFirstParameter_ && firstParameter_ < 1000)
                    firstParameter_ = firstParameter_ * 10 + (byte - '0');
            } else if (byte == ';') {
                inFirstParameter_ = false;
            } else {
                plainParameters_ = false;
            }
            return {};
        }
        state_ = State::Ground;
        if (isFinal(byte)) return endOfControlSequence(byte);
        return ground(byte);  // broken off: this byte is a key of its own
    case State::LinuxFunctionKey:
        state_ = State::Ground;
        if (isFinal(byte)) return ignoredSequence();
        return ground(byte);
    case State::SingleShift:
        // Some terminals put a modifier between ESC O and the letter (ESC O 2 P).
        if (isParameterOrIntermediate(byte)) return {};
        state_ = State::Ground;
        if (isFinal(byte)) return cursorKey(byte);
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

DecodedKeys KeyDecoder::endOfControlSequence(std::uint8_t final)
{
    if (!plainParameters_) return ignoredSequence();
    switch (final) {
    case '~':
    case '$':
    case '^':
    case '@':
        return sequenceHasParameters_ ? numberedKey(firstParameter_) : ignoredSequence();
    default:
        return cursorKey(final);
    }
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
    case ctrlA:
        return one(KeyEvent::Kind::Home);
    case ctrlE:
        return one(KeyEvent::Kind::End);
    case ctrlU:
        return one(KeyEvent::Kind::EraseLine);
    case ctrlW:
        return one(KeyEvent::Kind::EraseWord);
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
