/*
 * Takes a word list through the import screens and then into a lesson, checking the columns found,
 * the plan, the stored bytes and the question asked. The 25 items are more than one unit of 20
 * holds, so the import has to split them over units 21 and 22.
 */
#include "realterm/drill_run.hpp"

#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace vek::realterm {

// A list from another trainer through menu item 5: the items shown as read,
// the plan, the titles, then the new unit drilled from menu item 1.
TEST(ImportScreen, AListBecomesUnitsThatTheLessonAsks)
{
    const DrillRun run;
    std::string list = "#separator:tab\n#html:false\nle ch\xc3\xa2teau\tle sha-toh\tthe castle\n";
    // These lines end in CR LF and the ones above in LF alone, so the list mixes both line ends.
    for (int item = 2; item <= 25; ++item)
        list += "le mot " + std::to_string(item) + "\tluh mO\tthe word " + std::to_string(item) +
                "\r\n";
    run.writeFile("words.txt", list);

    PtySession session(run.launch);
    ASSERT_TRUE(reachEditorMenu(session));
    session.type("4\r");
    ASSERT_TRUE(session.waitForText(10, 4, "Enter the File (a Name or Path)"));
    session.type("words.txt\r");
    ASSERT_TRUE(session.waitForText(12, 4, "Enter the First Unit Number"));
    session.type("21\r");

    ASSERT_TRUE(session.waitForText(23, 4, "Enter the Column Order, or ENTER for fpe"));
    EXPECT_EQ(session.textAt(6, 1, 47), "   Line 3     French     (column 1)  le ch\xc3\xa2teau");
    EXPECT_EQ(session.textAt(8, 15, 33), "English    (column 3)  the castle");
    session.type("\r");

    ASSERT_TRUE(session.waitForText(23, 4, "Enter Y to import"));
    EXPECT_EQ(session.textAt(4, 1, 32), "   25 items make units 21 to 22:");
    // Unit 21 takes 20 of the 25 items, which leaves 5 here and 15 places empty.
    EXPECT_EQ(session.textAt(6, 1, 40), "   FR22.DAT     5 items, 15 empty places");
    session.type("y\r");
    ASSERT_TRUE(session.waitForText(7, 4, "Unit 21:"));
    // ENTER alone keeps the title on offer; the unit list further down shows it as "words part 1".
    session.type("\r");
    ASSERT_TRUE(session.waitForText(10, 4, "Unit 22:"));
    session.type("\r");
    ASSERT_TRUE(session.waitForText(2, 37, "IMPORTED"));
    // The first item is three lines of 12 bytes each, line ends included, hence 36. In the file â
    // is the single code page 437 byte \x83, not the two bytes of the list.
    EXPECT_EQ(fileText(run.workDir.path() / "FR21.DAT").substr(0, 36),
              "the castle\r\nle ch\x83teau\r\nle sha-toh\r\n");

    session.type("\r");
    ASSERT_TRUE(session.waitForText(10, 29, "4 = IMPORT"));
    session.type("M\r");
    ASSERT_TRUE(session.waitUntil([&] { return showsMainMenu(session); }));
    session.type("1\r");
    ASSERT_TRUE(
        session.waitUntil([&] { return session.output().find("Set") != std::string::npos; }));
    // Unit 21 is listed under set 2.
    session.type("2\r");
    ASSERT_TRUE(session.waitForText(8, 5, "21  words part 1"));
    session.type("21\r");
    // The English text is the question, though it came last in the list.
    ASSERT_TRUE(session.waitForText(11, 1, "the castle"));
    session.type("x\r");
    const auto exit = session.waitExit();
    ASSERT_TRUE(exit);
    EXPECT_TRUE(WIFEXITED(exit->status));
}

}  // namespace vek::realterm
