#include "drill/reference/rules_page.hpp"

#include "console/console.hpp"
#include "drill/state/escape_check.hpp"

#include <array>
#include <string_view>

namespace vek {

namespace {

// Rows 1 to 17; the accent codes are the letter, then the marker typed after it
// (\x83 a circumflex, \x88 e circumflex, \x8c i circumflex, \x93 o circumflex,
// \x96 u circumflex, \x85 a grave, \x8a e grave, \x97 u grave, \x82 e acute,
// \x87 c cedilla).
constexpr std::array<std::string_view, 17> rulesRows = {
    "",
    "                                PROGRAM RULES",
    "",
    "   Use the Singular, Masculine and Polite Forms Unless Noted Otherwise.",
    "",
    "   Use Capitals According to French Rules and to Match the English.",
    "",
    "   Enter Accented Letters as follows:",
    "",
    "   for \x83 use a^   for \x88 use e^   for \x8c use i^   for \x93 use o^   for \x96 use u^",
    "",
    "                  for \x85 use a`   for \x8a use e`   for \x97 use u`",
    "",
    "                      for \x82 use e'    for \x87 use c&",
    "",
    "         Accented Capitals and Double Dotted u and i will not be used.",
    "",
};
constexpr std::string_view continuePrompt =
    "                            Press ENTER to Continue   ";

}  // namespace

void showRulesPage(Console& console)
{
    console.clearScreen();
    for (const auto row : rulesRows)
        console.printLine(row);
    const std::string typed = console.promptInput(continuePrompt, /*withQuestionMark=*/false);
    EscapeCheck(console, typed);
}

}  // namespace vek
