#include "realterm/drill_run.hpp"

#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace vek::realterm {

namespace {

// The title screen's prompt: whatever is typed there is echoed from this cell.
constexpr int echoRow = 17;
constexpr int echoColumn = 54;

// Until the drill has read every byte typed so far.
bool taken(PtySession& session, std::size_t before, std::size_t count)
{
    return session.waitUntil([&] { return session.bytesTakenIn() >= before + count; });
}

}  // namespace

TEST(Keyboard, LettersTheCodePageLacksAreFoldedAndTheRestRingTheBell)
{
    const DrillRun run;
    PtySession session(run.launch);
    ASSERT_TRUE(session.waitUntil([&] { return showsTitleScreen(session); }));
    // À bientôt, S’il with a typographic apostrophe, a no-break space, cœur.
    session.type("\xc3\x80 bient\xc3\xb4t S\xe2\x80\x99il\xc2\xa0"
                 "c\xc5\x93ur");
    EXPECT_TRUE(session.waitForText(echoRow, echoColumn, "A bient\xc3\xb4t S'il coeur"))
        << session.rowText(echoRow);
    const int bellsBefore = session.bells();
    session.type("\xe2\x82\xac!");  // the euro sign, which nothing writes in the code page
    EXPECT_TRUE(session.waitForText(echoRow, echoColumn, "A bient\xc3\xb4t S'il coeur! "));
    EXPECT_EQ(session.bells(), bellsBefore + 1);
}

TEST(Keyboard, ALoneEscapeLeavesTheKeysTypedAfterItAlone)
{
    const DrillRun run;
    PtySession session(run.launch);
    ASSERT_TRUE(session.waitUntil([&] { return showsTitleScreen(session); }));
    std::string shown;
    for (const std::string_view later : {"Oui", "[abc"}) {
        SCOPED_TRACE(std::string(later));
        const std::size_t before = session.bytesTakenIn();
        session.type("\x1b");
        ASSERT_TRUE(taken(session, before, 1));
        // A person's next key comes well after the escape delay.
        std::this_thread::sleep_for(400ms);
        session.type(later);
        shown += later;
        EXPECT_TRUE(session.waitForText(echoRow, echoColumn, shown + " "))
            << session.rowText(echoRow);
    }
}

TEST(Keyboard, FunctionAndCursorKeysPutNothingInTheLine)
{
    struct Case {
        const char* terminal;
        std::string_view keys;
    };
    const Case cases[] = {
        {"linux", "\x1b[[A\x1b[[B\x1b[[E\x1b[A\x1b[1~\x1b[17~"},
        {"rxvt", "\x1b[11~\x1b[3$\x1b[2$\x1b[7$\x1b[d\x1bOw"},
        {"xterm-256color", "\x1bOP\x1b[1;2P\x1b[15;5~\x1b[H\x1b[1;5A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.terminal);
        DrillRun run;
        run.launch.environment.push_back({"TERM", c.terminal});
        PtySession session(run.launch);
        ASSERT_TRUE(session.waitUntil([&] { return showsTitleScreen(session); }));
        session.type(std::string(c.keys) + "ok");
        EXPECT_TRUE(session.waitForText(echoRow, echoColumn, "ok "));
        EXPECT_EQ(session.cursor(), std::make_pair(echoRow, echoColumn + 2));
    }
}

// The keys that edit a line, as each terminal type sends them: the echo is
// redrawn and the cursor stands where the next letter goes.
TEST(Keyboard, TheLineKeysOfEachTerminalTypeEditTheEcho)
{
    struct Case {
        const char* terminal;
        std::string_view left;
        std::string_view home;
        std::string_view del;
    };
    const Case cases[] = {
        {"xterm-256color", "\x1b[D", "\x1bOH", "\x1b[3~"},
        {"linux", "\x1b[D", "\x1b[1~", "\x1b[3~"},
        {"rxvt", "\x1b[D", "\x1b[7~", "\x1b[3~"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.terminal);
        DrillRun run;
        run.launch.environment.push_back({"TERM", c.terminal});
        PtySession session(run.launch);
        ASSERT_TRUE(session.waitUntil([&] { return showsTitleScreen(session); }));
        session.type("bonjur" + std::string(c.left) + std::string(c.left) + "o");
        EXPECT_TRUE(session.waitForText(echoRow, echoColumn, "bonjour "));
        EXPECT_EQ(session.cursor(), std::make_pair(echoRow, echoColumn + 5));
        session.type(std::string(c.home) + std::string(c.del) + "\x17" + "B");
        EXPECT_TRUE(session.waitForText(echoRow, echoColumn, "Bonjour "));
        EXPECT_EQ(session.cursor(), std::make_pair(echoRow, echoColumn + 1));
        session.type("\x15ok");
        EXPECT_TRUE(session.waitForText(echoRow, echoColumn, "ok      "));
        EXPECT_EQ(session.cursor(), std::make_pair(echoRow, echoColumn + 2));
    }
}

}  // namespace vek::realterm
