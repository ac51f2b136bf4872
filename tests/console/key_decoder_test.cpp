/*
 * Feeds raw terminal bytes to the decoder and checks the key events that come out. KeyDecoder
 * takes one byte per feed call and remembers an unfinished escape sequence or UTF-8 character, so
 * a byte may give no event, one, or several when a character is spelt out; decodeKeys takes a
 * whole string. Many tests flatten the events to text with described, which drops ignored keys, so
 * they cannot tell an ignored key from no event at all. The last test looks at the events
 * themselves for that reason.
 */
#include "console/cp437.hpp"
#include "console/key_decoder.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vek {

namespace {

using Kind = KeyEvent::Kind;

// The events as a text: a byte for each character, <E>, <B>, <S>, <R> for ENTER,
// backspace, stop and refusal, and for the keys that edit the line <Left>,
// <Right>, <Home>, <End>, <Del>, <^U>, <^W>; ignored keys leave no trace.
std::string described(std::string_view bytes)
{
    std::string text;
    for (const KeyEvent& key : decodeKeys(bytes)) {
        // A kind added without a case here would vanish from the text just as Ignored does, and
        // tests could pass without noticing it.
        switch (key.kind) {
        case Kind::Character:
            text += static_cast<char>(key.byte);
            break;
        case Kind::Enter:
            text += "<E>";
            break;
        case Kind::Backspace:
            text += "<B>";
            break;
        case Kind::Stop:
            text += "<S>";
            break;
        case Kind::Refused:
            text += "<R>";
            break;
        case Kind::Ignored:  // told apart in a test of their own
            break;
        case Kind::Left:
            text += "<Left>";
            break;
        case Kind::Right:
            text += "<Right>";
            break;
        case Kind::Home:
            text += "<Home>";
            break;
        case Kind::End:
            text += "<End>";
            break;
        case Kind::Delete:
            text += "<Del>";
            break;
        case Kind::EraseLine:
            text += "<^U>";
            break;
        case Kind::EraseWord:
            text += "<^W>";
            break;
        }
    }
    return text;
}

}  // namespace

TEST(KeyDecoder, TurnsKeysIntoEvents)
{
    struct Case {
        std::string_view bytes;
        std::string events;
    };
    // The case with a NUL gives its length, 7, because a view made from the bare literal would end
    // at the NUL and lose the q that proves decoding went on.
    const Case cases[] = {
        {"abc 1,\"", "abc 1,\""},
        {"a\rb\nc", "a<E>b<E>c"},
        {"ab\x7f\x08", "ab<B><B>"},
        {"a\x03z", "a<S>z"},
        // Other controls: tab, ^D, ^Z, ^\, NUL, bell.
        {std::string_view("\t\x04\x1a\x1c\0\x07q", 7), "q"},
        // Letters of the drill typed directly become their code page 437 bytes.
        {"\xc3\xa9\xc3\xa2\xc3\xa7\xc3\xb9\xc3\xb1", "\x82\x83\x87\x97\xa4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bytes));
        EXPECT_EQ(described(c.bytes), c.events);
    }
}

TEST(KeyDecoder, IgnoresEscapeSequencesButNotTheKeysAfterThem)
{
    struct Case {
        std::string_view name;
        std::string_view bytes;
        std::string events;
    };
    // Nearly all cases end in a key that must survive, which shows that exactly the bytes of the
    // sequence were taken. After ESC [ [ one more byte belongs to the sequence; ending at the
    // second bracket would leave a stray A. The question mark makes a sequence private, so its
    // final D is not Left. A control byte breaks a sequence off and still counts: ESC [ 1 2 and
    // then a carriage return is ENTER.
    const Case cases[] = {
        {"up and down", "\x1b[A\x1b[B\x1bOA\x1bOBx", "x"},
        {"application keypad F1 to F4", "\x1bOP\x1bOSx", "x"},
        {"F5, F12, Insert, Page Up", "\x1b[15~\x1b[24~\x1b[2~\x1b[5~x", "x"},
        {"modified up", "\x1b[1;5Ax", "x"},
        {"a private sequence ending as Left would", "\x1b[?1Dx", "x"},
        {"paste markers around text", "\x1b[200~hi\x1b[201~", "hi"},
        {"lone escape, then a key", "\x1bq", "q"},
        {"alt-enter", "\x1b\r", "<E>"},
        {"sequence broken off by ENTER", "\x1b[12\r", "<E>"},
        {"sequence broken off by Ctrl-C", "\x1b[1;\x03", "<S>"},
        {"two escapes", "\x1b\x1b[Ax", "x"},
        {"Linux console F1 and F5", "\x1b[[A\x1b[[Ex", "x"},
        {"rxvt shifted Insert", "\x1b[2$x", "x"},
        {"rxvt control F1", "\x1b[11^x", "x"},
        {"modified application key", "\x1bO2Px", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(described(c.bytes), c.events);
    }
}

TEST(KeyDecoder, DecodesTheKeysThatEditTheLineAsEveryTerminalSendsThem)
{
    struct Case {
        std::string_view name;
        std::string_view bytes;
        std::string events;
    };
    // The final letter picks the key, or the number before a tilde does: 1 and 7 for Home, 4 and 8
    // for End, 3 for Delete. A modifier changes nothing, so ESC [ 1 ; 5 D is Left just as ESC [ D
    // is. rxvt puts the modifier into the last byte instead, with $, ^ or @ in place of the tilde
    // and lower case letters for arrows.
    const Case cases[] = {
        {"arrows, normal and application mode", "\x1b[D\x1b[C\x1bOD\x1bOCx",
         "<Left><Right><Left><Right>x"},
        {"xterm Home and End", "\x1b[H\x1b[F\x1bOH\x1bOFx", "<Home><End><Home><End>x"},
        {"vt220, Linux and screen Home and End", "\x1b[1~\x1b[4~x", "<Home><End>x"},
        {"rxvt Home and End", "\x1b[7~\x1b[8~x", "<Home><End>x"},
        {"Delete", "\x1b[3~x", "<Del>x"},
        {"with Ctrl or Shift", "\x1b[1;5D\x1b[1;2C\x1b[3;5~\x1b[1;5H\x1bO5Fx",
         "<Left><Right><Del><Home><End>x"},
        {"rxvt with Shift and Ctrl", "\x1b[3$\x1b[7^\x1b[8@\x1b[d\x1bOcx",
         "<Del><Home><End><Left><Right>x"},
        {"control keys", "\x01\x05\x15\x17x", "<Home><End><^U><^W>x"},
        {"among letters", "ab\x1b[Dc\r", "ab<Left>c<E>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(described(c.bytes), c.events);
    }
}

TEST(KeyDecoder, FoldsLettersCodePage437LacksTheWayTheMaterialWritesThem)
{
    struct Case {
        std::string_view name;
        std::string_view bytes;
        std::string events;
    };
    // One typed character may give several events: the ligature U+0153 gives o and then e, the
    // ellipsis three dots. A letter the code page has is left alone, so ô in the first case stays
    // the single byte 0x93.
    const Case cases[] = {
        {"capital A grave", "\xc3\x80 bient\xc3\xb4t", "A bient\x93t"},
        {"typographic apostrophe", "S\xe2\x80\x99il", "S'il"},
        {"no-break space", "oui\xc2\xa0!", "oui !"},
        {"narrow no-break space", "oui\xe2\x80\xaf!", "oui !"},
        {"oe ligature", "c\xc5\x93ur \xc5\x92uvre", "coeur OEuvre"},
        {"quotes", "\xe2\x80\x9cmot\xe2\x80\x9d", "\"mot\""},
        {"ellipsis", "et\xe2\x80\xa6", "et..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(described(c.bytes), c.events);
    }
}

TEST(KeyDecoder, AnEndedSequenceLeavesTheKeysAfterItAlone)
{
    // A lone Escape, then nothing in time, then letters typed later.
    for (const std::string_view later : {"Oui", "[abc", "Ohm"}) {
        SCOPED_TRACE(std::string(later));
        KeyDecoder decoder;
        // Escape by itself gives no event yet, because the next byte may turn it into an arrow or
        // another key.
        EXPECT_TRUE(decoder.feed(0x1b).empty());
        EXPECT_TRUE(decoder.midSequence());
        // Without this call the O of "Oui" or the bracket of "[abc" would be read as the second
        // byte of a sequence, and the first letters typed would be lost.
        decoder.endSequence();
        std::string typed;
        for (const char c : later)
            for (const KeyEvent& key : decoder.feed(static_cast<std::uint8_t>(c)))
                typed += static_cast<char>(key.byte);
        EXPECT_EQ(typed, later);
        EXPECT_FALSE(decoder.midSequence());
    }
}

TEST(KeyDecoder, RefusesWhatCodePage437LacksAndMalformedUtf8)
{
    struct Case {
        std::string_view name;
        std::string_view bytes;
        std::string events;
    };
    // A well-formed character the code page lacks gives one refusal, while malformed bytes and C1
    // controls give none. The b after them must come through in each case that has one, so bad
    // input costs no later key. Where a new lead byte cuts a character short, as in E2 82 C3 A9,
    // that byte starts the next character and é still arrives. The literals are split because b is
    // a hex digit and would be taken into the escape before it.
    const Case cases[] = {
        {"euro sign",
         "a\xe2\x82\xac"
         "b",
         "a<R>b"},
        {"emoji",
         "a\xf0\x9f\x98\x80"
         "b",
         "a<R>b"},
        {"C1 control U+0085",
         "a\xc2\x85"
         "b",
         "ab"},
        {"overlong slash",
         "a\xc0\xaf"
         "b",
         "ab"},
        {"overlong three bytes",
         "a\xe0\x80\xaf"
         "b",
         "ab"},
        {"surrogate",
         "a\xed\xa0\x80"
         "b",
         "ab"},
        {"stray continuation",
         "a\x80\xbf"
         "b",
         "ab"},
        {"cut short by an ASCII key",
         "a\xc3"
         "b",
         "ab"},
        {"cut short by a new character", "\xe2\x82\xc3\xa9", "\x82"},
        {"beyond U+10FFFF",
         "a\xf4\x90\x80\x80"
         "b",
         "ab"},
        {"bytes UTF-8 never uses",
         "a\xf8\xfe\xff"
         "b",
         "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(described(c.bytes), c.events);
    }
}

TEST(KeyDecoder, EveryCharacterOfCodePage437TypedGivesItsByte)
{
    // Code 0 shows as a blank and is never typed; 255 shows as a no-break
    // space, typed as the blank it looks like.
    EXPECT_EQ(described(utf8Of(cp437ToUnicode(255))), " ");
    for (int byte = 32; byte < 255; ++byte) {
        // Byte 127 is shown as the house glyph, which folding refuses, so typing it cannot give
        // the byte back.
        if (byte == 127) continue;
        const char32_t character = cp437ToUnicode(static_cast<std::uint8_t>(byte));
        SCOPED_TRACE(byte);
        const auto events = decodeKeys(utf8Of(character));
        // Stops the test here on a wrong count, since the lines below read the first event.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, Kind::Character);
        EXPECT_EQ(events[0].byte, byte);
        EXPECT_EQ(cp437ToUnicode(events[0].byte), character);
    }
    // The glyphs of the control codes never arrive as those codes: a plain
    // sign where there is one, else refused.
    EXPECT_EQ(described(utf8Of(U'\u2190')), "<-");
    EXPECT_EQ(described(utf8Of(U'\u2022')), "*");
    EXPECT_EQ(described(utf8Of(U'\u263A')), "<R>");
}

TEST(KeyDecoder, StaysInStepThroughALongPaste)
{
    std::string paste;
    // Each round holds two characters, é and x, around a paste marker, so 100000 rounds must give
    // 200000. A single byte carried over wrongly would shift the count.
    for (int i = 0; i < 100000; ++i)
        paste += "\xc3\xa9\x1b[200~x";
    KeyDecoder decoder;
    std::size_t characters = 0;
    for (const char c : paste)
        for (const KeyEvent& key : decoder.feed(static_cast<std::uint8_t>(c)))
            characters += key.kind == Kind::Character ? 1 : 0;
    EXPECT_EQ(characters, 200000u);
    // Exactly one event for ENTER shows that the paste left no half-read sequence behind.
    const DecodedKeys enter = decoder.feed('\r');
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter.begin()->kind, Kind::Enter);
}

TEST(KeyDecoder, TellsWhatItChangedOrLeftOutSoThatAScreenCanSaySo)
{
    // Tab, an arrow, a folded capital, a ligature spelt out, a refused euro sign.
    const std::vector<KeyEvent> events = decodeKeys("\t\x1b[A\xc3\x80\xc5\x93\xe2\x82\xac\xc3\xa9");
    // The tab, the arrow, A, o, e, the refusal and é: the three bytes of the arrow make one event,
    // and the ligature makes two.
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[0].kind, Kind::Ignored);
    EXPECT_EQ(events[0].byte, '\t');
    EXPECT_EQ(events[1].kind, Kind::Ignored);
    // An ignored sequence is reported by its first byte, Escape, whichever key it was.
    EXPECT_EQ(events[1].byte, 0x1b);
    EXPECT_EQ(events[2].byte, 'A');
    EXPECT_EQ(events[2].typed, U'\u00C0');
    EXPECT_EQ(events[3].byte, 'o');
    EXPECT_EQ(events[4].byte, 'e');
    // Both letters spelt out stand for one key, and typed keeps the character that was really
    // sent.
    EXPECT_EQ(events[4].typed, U'\u0153');
    EXPECT_EQ(events[5].kind, Kind::Refused);
    EXPECT_EQ(events[5].typed, U'\u20AC');
    // A letter the code page has is no change.
    EXPECT_EQ(events[6].byte, 0x82);
    // Zero in typed means the byte stands for the very character typed, so a screen has no change
    // to report.
    EXPECT_EQ(events[6].typed, U'\0');
}

}  // namespace vek
