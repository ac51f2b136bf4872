#include "drill/lesson/score_screen.hpp"

#include "console/console.hpp"
#include "drill/state/escape_check.hpp"

#include <string>
#include <string_view>

namespace vek {

namespace {

// \x82 is é in code page 437.
constexpr std::string_view scoreText =
    "Il y a une s\x82r\x82nade s'il y a 15+ correct.  Votre marque est ";
constexpr std::string_view continueLine = "               Press ENTER to Continue  ";
constexpr std::string_view repeatPrompt = "               Or Enter R to repeat this lesson  ";

}  // namespace

bool showScoreScreen(Console& console, float score)
{
    console.clearScreen();
    console.locate(10, 16);
    console.printText(scoreText);
    console.printNumber(score, /*endLine=*/true);
    console.printLine();
    console.printLine(continueLine);
    console.printLine();
    const std::string reply = console.promptInput(repeatPrompt, /*withQuestionMark=*/false);
    console.printLine();
    EscapeCheck(console, reply);
    return reply == "R" || reply == "r";
}

}  // namespace vek
