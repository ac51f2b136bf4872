#include "console/cp437.hpp"
#include "realterm/drill_run.hpp"

#include <gtest/gtest.h>
#include <string>

namespace vek::realterm {

namespace {

// Every byte a unit line can hold: all but the line end and the end-of-file mark.
std::string everyLineByte()
{
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte)
        if (byte != '\n' && byte != 26) bytes += static_cast<char>(byte);
    return bytes;
}

// Strict UTF-8 with no C0 control but the line ends and escapes curses uses,
// and no C1 code point at all.
bool carriesNoStrayControl(const std::string& output)
{
    for (std::size_t i = 0; i < output.size();) {
        const auto lead = static_cast<unsigned char>(output[i]);
        if (lead < 0x80) {
            if (lead < 0x20 && lead != '\x1b' && lead != '\r' && lead != '\n' && lead != '\b')
                return false;
            ++i;
            continue;
        }
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > output.size()) return false;
        char32_t code = lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(output[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code >= 0x80 && code < 0xA0) return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

}  // namespace

TEST(EveryByte, AQuestionOfEveryByteShowsTheirGlyphsAndSendsNoControl)
{
    const DrillRun run;
    const std::string question = everyLineByte();
    std::string unit = question + "\r\nanswer\r\nphonetic\r\n";
    for (int item = 2; item <= 20; ++item)
        unit += "A\r\nB\r\nC\r\n";
    run.writeFile("FR3.DAT", unit);
    PtySession session(run.launch);
    ASSERT_TRUE(reachUnitPrompt(session));
    session.type("3\r");
    // 254 bytes from row 11 on: three full rows and 14 columns of a fourth.
    ASSERT_TRUE(session.waitUntil([&] { return session.cursor().first == 17; }));
    for (std::size_t i = 0; i < question.size(); ++i) {
        const int row = 11 + static_cast<int>(i / 80);
        const int column = 1 + static_cast<int>(i % 80);
        SCOPED_TRACE("byte " + std::to_string(static_cast<unsigned char>(question[i])));
        EXPECT_EQ(session.cell(row, column).character,
                  cp437ToUnicode(static_cast<std::uint8_t>(question[i])));
    }
    EXPECT_EQ(session.bells(), 0);
    EXPECT_TRUE(carriesNoStrayControl(session.output()));
    session.type("x\r");
    expectEndsAsX(session, std::chrono::seconds(1));
}

}  // namespace vek::realterm
