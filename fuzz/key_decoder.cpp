// The key decoder, UTF-8 in, code page 437 out. For every character it gives,
// the bytes just fed must end with a UTF-8 form that folds to it, and what code
// page 437 has goes UTF-8 to 437 to UTF-8 unchanged; no control byte ever comes
// out as a character. The other way round, the input read as code page 437 text and
// sent as UTF-8 must come out as the same bytes, the control codes left out.
#include "console/key_decoder.hpp"

#include "console/cp437.hpp"
#include "console/terminal.hpp"
#include "fuzz_check.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vek::fuzz {
namespace {

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

bool sameEvents(const std::vector<KeyEvent>& a, const std::vector<KeyEvent>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || a[i].byte != b[i].byte) return false;
    return true;
}

// The character whose UTF-8 form ends what was fed, if any.
std::optional<char32_t> lastCharacter(std::string_view fed)
{
    for (std::size_t length = 1; length <= 4 && length <= fed.size(); ++length) {
        const std::string_view tail = fed.substr(fed.size() - length);
        if ((static_cast<std::uint8_t>(tail.front()) & 0xC0) == 0x80) continue;
        // Decoded by hand: the decoder is what is under test.
        char32_t code = static_cast<std::uint8_t>(tail.front());
        if (length > 1) code &= 0x3F >> (length - 1);
        for (std::size_t i = 1; i < length; ++i)
            code = (code << 6) | (static_cast<std::uint8_t>(tail[i]) & 0x3F);
        if (utf8Of(code) == tail) return code;
    }
    return std::nullopt;
}

// The bytes fed end an escape sequence: its final byte, or rxvt's '$'.
bool endsASequence(std::string_view fed)
{
    const auto last = static_cast<std::uint8_t>(fed.back());
    return fed.find('\x1b') != std::string_view::npos &&
           (last == '$' || (last >= 0x40 && last <= 0x7E));
}

void checkEvent(const KeyEvent& event, std::string_view fed)
{
    const auto last = static_cast<std::uint8_t>(fed.back());
    switch (event.kind) {
    case KeyEvent::Kind::Character: {
        require(event.byte >= 0x20 && event.byte != 0x7F, "no control code is ever a character");
        const char32_t shown = cp437ToUnicode(event.byte);
        require(!isControl(shown), "no control comes out as a character");
        const auto typed = lastCharacter(fed);
        require(typed.has_value(), "a character comes from the UTF-8 just fed");
        const auto written = foldToCp437(*typed);
        require(written && written->find(static_cast<char>(event.byte)) != std::string::npos,
                "the character is one the typed character folds to");
        const auto own = unicodeToCp437(*typed);
        if (own && *own >= 0x20 && *own != 0x7F && *typed != U'\u00A0')
            require(own == event.byte, "UTF-8 to 437 to UTF-8 is the identity");
        break;
    }
    case KeyEvent::Kind::Refused: {
        const auto typed = lastCharacter(fed);
        require(typed && !foldToCp437(*typed), "only a character nothing writes is refused");
        require(event.typed == *typed, "a refusal names the character refused");
        break;
    }
    case KeyEvent::Kind::Ignored:
        require(event.byte < 0x80, "an ignored key is a control or a sequence");
        break;
    case KeyEvent::Kind::Enter:
        require(last == '\r' || last == '\n', "ENTER comes from CR or LF");
        break;
    case KeyEvent::Kind::Backspace:
        require(last == 0x08 || last == 0x7F, "backspace comes from BS or DEL");
        break;
    case KeyEvent::Kind::Stop:
        require(last == 0x03, "a stop comes from Ctrl-C");
        break;
    case KeyEvent::Kind::Home:
    case KeyEvent::Kind::End:
        require(last == 0x01 || last == 0x05 || endsASequence(fed),
                "Home and End come from Ctrl-A, Ctrl-E or the end of a sequence");
        break;
    case KeyEvent::Kind::EraseLine:
        require(last == 0x15, "the line is erased by Ctrl-U");
        break;
    case KeyEvent::Kind::EraseWord:
        require(last == 0x17, "a word is erased by Ctrl-W");
        break;
    case KeyEvent::Kind::Left:
    case KeyEvent::Kind::Right:
    case KeyEvent::Kind::Delete:
        require(endsASequence(fed), "a cursor key ends an escape sequence");
        break;
    }
}

void checkCp437Text(std::string_view text)
{
    std::string sent;
    std::vector<KeyEvent> expected;
    for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        // 0 shows as a blank, and a typed blank is 32; the glyphs of the other
        // control codes are typed as plain signs or refused.
        if (byte < 0x20 || byte == 0x7F) continue;
        sent += utf8Of(cp437ToUnicode(byte));
        // Byte 255 shows as a no-break space, which is typed as the blank it looks like.
        expected.push_back({KeyEvent::Kind::Character, byte == 255 ? std::uint8_t{' '} : byte});
    }
    require(sameEvents(decodeKeys(sent), expected), "437 text sent as UTF-8 comes back whole");
}

}  // namespace
}  // namespace vek::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vek;
    using namespace vek::fuzz;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    KeyDecoder decoder;
    std::vector<KeyEvent> events;
    for (std::size_t i = 0; i < input.size(); ++i) {
        for (const KeyEvent& event : decoder.feed(static_cast<std::uint8_t>(input[i]))) {
            checkEvent(event, input.substr(0, i + 1));
            events.push_back(event);
        }
    }
    require(sameEvents(decodeKeys(input), events), "a run of bytes decodes as fed one by one");
    checkCp437Text(input);
    return 0;
}
