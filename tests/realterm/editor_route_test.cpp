/*
 * Builds a unit in the editor and drills it in the same session, so that what was typed, shown,
 * asked and stored can be compared. The helpers give each item's text as typed and as stored, and
 * both loops use them with the same item numbers. Items 1 and 2 carry the accents; the others are
 * plain ASCII.
 */
#include "realterm/drill_run.hpp"

#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace vek::realterm {

namespace {

std::string englishOf(int item)
{
    return "word " + std::to_string(item);
}

// Item 1 in accent codes, item 2 with the letter typed as itself.
std::string typedFrenchOf(int item)
{
    if (item == 1) return "l'e'te'";
    if (item == 2)
        return "l'\xc3\xa9"
               "cole";
    return "mot " + std::to_string(item);
}

// The unit file holds one code page 437 byte for an accented letter: \x82 is é, whether it was
// typed as e' or as two bytes of UTF-8.
std::string storedFrenchOf(int item)
{
    if (item == 1) return "l'\x82t\x82";
    if (item == 2)
        return "l'\x82"
               "cole";
    return "mot " + std::to_string(item);
}

}  // namespace

// The whole route a learner takes: menu item 5, a new unit of 20 items, back
// to the menu, and the unit drilled from menu item 1 to the score screen.
TEST(EditorRoute, ANewUnitIsBuiltAndDrilledToTheScoreScreen)
{
    const DrillRun run;
    // The third number sets the flash pauses; 1 instead of the usual 50 keeps twenty answers
    // quick.
    run.writeFile("Vek.dat", "7,0,1,33,\"E\"\r\n");
    PtySession session(run.launch);
    ASSERT_TRUE(reachEditorMenu(session));
    session.type("1\r");
    ASSERT_TRUE(session.waitForText(10, 9, "Enter the Unit Number"));
    session.type("4\r");
    ASSERT_TRUE(session.waitForText(2, 15, "New unit: nothing is written until an item has text."));

    for (int item = 1; item <= 20; ++item) {
        SCOPED_TRACE(item);
        session.type(std::to_string(item) + "\r");
        ASSERT_TRUE(session.waitForText(11, 4, "New English:"));
        // English, French and phonetic go out in one piece, typed ahead of their prompts.
        session.type(englishOf(item) + "\r" + typedFrenchOf(item) + "\r" + "mO\r");
        // Item 1 stands in row 4 and item 20 in row 23.
        ASSERT_TRUE(session.waitForText(3 + item, 5, englishOf(item)));
    }
    // Six columns but eight bytes, as each é takes two; the last column shows that nothing follows
    // the word.
    EXPECT_EQ(session.textAt(4, 42, 6), "l'\xc3\xa9t\xc3\xa9 ");
    // The notice about the new unit began at column 15 of this row and must be gone.
    EXPECT_EQ(session.textAt(2, 1, 20), std::string(20, ' '));

    session.type("\r");
    ASSERT_TRUE(session.waitForText(6, 29, "1 = EDIT A UNIT"));
    session.type("M\r");
    ASSERT_TRUE(session.waitUntil([&] { return showsMainMenu(session); }));
    ASSERT_TRUE(unitPromptFromMainMenu(session));
    session.type("4\r");
    for (int item = 1; item <= 20; ++item) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(session.waitForText(11, 1, englishOf(item) + " "));
        session.type(typedFrenchOf(item) + "\r");
    }
    ASSERT_TRUE(session.waitUntil(
        [&] {
            // Either place will do: the screen may have moved on from the score, and the raw
            // output may hold it broken up by cursor movements.
            return session.output().find("Votre marque est  20") != std::string::npos ||
                   session.rowText(10).find("Votre marque est  20") != std::string::npos;
        },
        10s));

    std::string expected;
    for (int place = 0; place < 20; ++place) {
        // Place 0 gives item 11, place 9 item 20, place 10 wraps to item 1 and place 19 ends with
        // item 10.
        const int item = (place + 10) % 20 + 1;  // the write-back starts with item 11
        expected += englishOf(item) + "\r\n" + storedFrenchOf(item) + "\r\nmO\r\n";
    }
    EXPECT_EQ(fileText(run.workDir.path() / "FR4.DAT"), expected);

    session.type("x\r");
    const auto exit = session.waitExit();
    ASSERT_TRUE(exit);
    EXPECT_TRUE(WIFEXITED(exit->status));
}

}  // namespace vek::realterm
