#include "drill/editor/editor_fixture.hpp"

#include <string>
#include <vector>

namespace vek {
namespace {

using test::fileOf;
using test::madeUpUnit;
using test::trimmedRow;

constexpr std::string_view bonjourIpa = "b\xC9\x94\xCC\x83\xCA\x92\xCB\x88u\xCA\x81";
constexpr std::string_view vinIpa = "l\xC9\x99- v\xCB\x88\xC9\x9B\xCC\x83";

class ItemScreenTest : public test::EditorTest {
  protected:
    ItemScreenTest()
    {
        workDir.writeFile("FR3.DAT", fileOf(madeUpUnit("A")));
        console.speech.ipaOf = {{"bonjour", std::string(bonjourIpa)},
                                {"le vin", std::string(vinIpa)}};
    }

    // The row above the screen's last prompt, as the prompt showed it.
    std::string rowAbovePrompt(std::size_t prompt) const
    {
        const VirtualScreen& screen = console.screenAtPrompt(prompt);
        return trimmedRow(screen, screen.cursorRow() - 1);
    }
};

TEST_F(ItemScreenTest, WithSpeechOnANewFrenchLineGetsTheEnginesPhoneticForEnter)
{
    workDir.writeFile("Speech.dat", "on\r\n");
    // Item 1 keeps the proposal; item 2 types its own; item 3 keeps its French,
    // so nothing is proposed; the French of item 4 has a note, not heard.
    runEditor({"1", "3", "1", "hello", "bonjour", "", "2", "wine", "le vin", "luh vang", "3", "",
               "", "", "4", "wine", "le vin (m)", ""});
    const std::vector<std::string> lines = [] {
        auto unit = madeUpUnit("A");
        unit[0] = "hello";
        unit[1] = "bonjour";
        unit[2] = "bo\xA4-zhUr";
        unit[3] = "wine";
        unit[4] = "le vin";
        unit[5] = "luh vang";
        unit[9] = "wine";
        unit[10] = "le vin (m)";
        unit[11] = "luh va\xA4";
        return unit;
    }();
    EXPECT_EQ(workDir.readFile("FR3.DAT"), fileOf(lines));
    // The prompts: title, menu, editor, number, then a list and three lines an item.
    EXPECT_EQ(rowAbovePrompt(7), "   ENTER keeps  bo\xA4-zhUr");
    EXPECT_EQ(rowAbovePrompt(11), "   ENTER keeps  luh va\xA4");
    EXPECT_NE(rowAbovePrompt(15).substr(0, 16), "   ENTER keeps  ");
    EXPECT_EQ(rowAbovePrompt(19), "   ENTER keeps  luh va\xA4");
}

TEST_F(ItemScreenTest, WithSpeechOffOrNoEngineNothingIsProposed)
{
    for (const bool speechOn : {false, true}) {
        SCOPED_TRACE(speechOn);
        test::TestConsole fresh;
        fresh.speech.engineFound = false;
        if (speechOn) workDir.writeFile("Speech.dat", "on\r\n");
        workDir.writeFile("FR3.DAT", fileOf(madeUpUnit("A")));
        fresh.typeLines({"", "5", "1", "3", "1", "hello", "bonjour", ""});
        DrillState run;
        runDrill(fresh, run);
        const VirtualScreen& phonetic = fresh.screenAtPrompt(7);
        EXPECT_EQ(trimmedRow(phonetic, phonetic.cursorRow()), "   New Phonetic:");
        EXPECT_NE(trimmedRow(phonetic, phonetic.cursorRow() - 1).substr(0, 16), "   ENTER keeps  ");
        auto unit = madeUpUnit("A");
        unit[0] = "hello";
        unit[1] = "bonjour";
        EXPECT_EQ(workDir.readFile("FR3.DAT"), fileOf(unit));  // ENTER kept the old line
    }
}

}  // namespace
}  // namespace vek
