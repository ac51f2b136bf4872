#include "drill/rewards/serenade.hpp"

#include "console/console.hpp"
#include "drill/rewards/melody.hpp"
#include "drill/state/escape_check.hpp"

#include <string>
#include <string_view>

namespace vek {

namespace {

// Below the score screen, rows 16 to 18.
constexpr std::string_view serenadeLine =
    "               Bon!  Votre progr\x82s vous gagne une s\x82r\x82nade";
constexpr std::string_view skipPrompt =
    "               Press ENTER to Continue or Enter S to Skip the music  ";

constexpr float serenadeScore = 15;

}  // namespace

void offerSerenade(Console& console, float score, float praiseNumber, float musicSpeed)
{
    if (score < serenadeScore) return;
    console.printLine(serenadeLine);
    console.printLine();
    // The one prompt of the drill that asks with a question mark.
    const std::string answer = console.promptInput(skipPrompt, /*withQuestionMark=*/true);
    EscapeCheck(console, answer);
    if (answer == "s" || answer == "S") return;
    playMelody(console, chooseMelody(praiseNumber), musicSpeed);
}

}  // namespace vek
