#include "drill/editor/editor_fixture.hpp"

#include <string>

namespace vek {
namespace {

using test::trimmedRow;

class EditorMenuTest : public test::EditorTest {};

TEST_F(EditorMenuTest, AsksAgainUntilAChoiceIsKnownAndLeavesByMOrX)
{
    runEditor({"", "9", "0.2", "abc", "M", "5", "x"});
    for (const std::size_t prompt : {2, 3, 4, 5, 6, 8}) {
        SCOPED_TRACE(prompt);
        const VirtualScreen& screen = console.screenAtPrompt(prompt);
        EXPECT_EQ(trimmedRow(screen, 1), "                                THE UNIT EDITOR");
        EXPECT_EQ(trimmedRow(screen, 5),
                  "              Ff VEK!       1 = EDIT A UNIT               VEK! fF");
        EXPECT_EQ(trimmedRow(screen, 9),
                  "              Ff            3 = CHECK THE UNITS                fF");
        EXPECT_EQ(trimmedRow(screen, 19), "                              Select by Number");
        EXPECT_EQ(screen.cursorRow(), 19);
        EXPECT_EQ(screen.cursorColumn(), 50);
    }
    EXPECT_EQ(trimmedRow(console.screenAtPrompt(7), 5),
              "              Ff VEK!       1 = VELTORING FRENCH          VEK! fF");
    EXPECT_EQ(trimmedRow(console.terminal.lastShown, 1), "");  // X cleared the screen
}

}  // namespace
}  // namespace vek
