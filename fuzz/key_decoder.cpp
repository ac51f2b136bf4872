// The key decoder, UTF-8 in, code page 437 out. For every character it gives,
// the bytes just fed must be that character's UTF-8 form, and UTF-8 to code
// page 437 to UTF-8 is the identity; no control byte ever comes out as a
// character. The other way round, the input read as code page 437 text and
// sent as UTF-8 must come out as the same bytes.
#include "console/key_decoder.hpp"

#include "console/cp437.hpp"
#include "console/terminal.hpp"
#include "fuzz_check.hpp"

#include <cstddef>
#include <cstdint>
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

void checkEvent(const KeyEvent& event, std::string_view fed)
{
    const auto last = static_cast<std::uint8_t>(fed.back());
    switch (event.kind) {
    case KeyEvent::Kind::Character: {
        require(event.byte != 0, "byte 0 is never a character");
        const char32_t shown = cp437ToUnicode(event.byte);
        require(!isControl(shown), "no control comes out as a character");
        require(fed.ends_with(utf8Of(shown)), "the character is the UTF-8 just fed");
        require(unicodeToCp437(shown) == event.byte, "UTF-8 to 437 to UTF-8 is the identity");
        break;
    }
    case KeyEvent::Kind::Enter:
        require(last == '\r' || last == '\n', "ENTER comes from CR or LF");
        break;
    case KeyEvent::Kind::Backspace:
        require(last == 0x08 || last == 0x7F, "backspace comes from BS or DEL");
        break;
    case KeyEvent::Kind::Stop:
        require(last == 0x03, "a stop comes from Ctrl-C");
        break;
    }
}

void checkCp437Text(std::string_view text)
{
    std::string sent;
    std::vector<KeyEvent> expected;
    for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte == 0) continue;  // shows as a blank, and a typed blank is 32
        sent += utf8Of(cp437ToUnicode(byte));
        expected.push_back({KeyEvent::Kind::Character, byte});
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
        if (const auto event = decoder.feed(static_cast<std::uint8_t>(input[i]))) {
            checkEvent(*event, input.substr(0, i + 1));
            events.push_back(*event);
        }
    }
    require(sameEvents(decodeKeys(input), events), "a run of bytes decodes as fed one by one");
    checkCp437Text(input);
    return 0;
}
