/*
 * Draws the score screens that close a pass, a review, a round of missed items or a dictation, and
 * turns the reply into a ScoreChoice. They put the score on row 10 and end in askAfterScore, which
 * prints the offers and reads the reply. An empty offer string means that there are no items to go
 * over: its row stays blank and E then counts as Continue.
 */
#include "drill/lesson/score_screen.hpp"

#include "console/console.hpp"
#include "drill/state/escape_check.hpp"
#include "material/progress/pass_log.hpp"
#include "material/unit/unit_item.hpp"

#include <string>
#include <string_view>

namespace vek {

namespace {

// \x82 is é in code page 437.
constexpr std::string_view serenadeText = "Il y a une s\x82r\x82nade s'il y a 15+ correct.  ";
constexpr std::string_view markText = "Votre marque est ";
// Has to agree with the 15+ written out in serenadeText.
constexpr std::size_t serenadeAt = 15;
constexpr std::string_view roundScoreText = "The missed items from memory: {r} right out of {a}";
constexpr std::string_view dictationScoreText = "The dictation: {r} right out of {a}";
constexpr std::string_view continueLine = "               Press ENTER to Continue  ";
constexpr std::string_view missedOffer = "               Or Enter E to go over the {n} missed {i}";
constexpr std::string_view stillMissedOffer =
    "               Or Enter E to go over the {n} {i} still missed";
constexpr std::string_view repeatPrompt = "               Or Enter R to repeat this lesson  ";
// Row 22, only when the log of passes could not take the pass.
constexpr std::string_view notLoggedStart = "This pass could not be added to the log ";
constexpr std::string_view notLoggedEnd = ".";
constexpr int notLoggedRow = 22;

// Copies the text and replaces its three-character fields: {i} by "item" or "items" to suit count,
// {a} by other, and a field with another letter by count. With count 1, "the {n} missed {i}"
// becomes "the 1 missed item"; with 7 and 9, "{r} right out of {a}" becomes "7 right out of 9".
std::string filledIn(std::string_view text, std::size_t count, std::size_t other = 0)
{
    std::string line;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A brace with fewer than two characters after it is copied as it is, which keeps the look
        // at the next character within the text.
        if (text[at] != '{' || at + 2 >= text.size()) {
            line += text[at];
            continue;
        }
        const char field = text[at + 1];
        line += field == 'i'   ? (count == 1 ? "item" : "items")
                : field == 'a' ? std::to_string(other)
                               : std::to_string(count);
        // Moves on to the closing brace; the loop's own step then passes it.
        at += 2;
    }
    return line;
}

// Rows 12 to 14 and the reply: E only where it was offered.
ScoreChoice askAfterScore(Console& console, const std::string& offer)
{
    console.printLine();
    console.printLine(continueLine);
    // Printed even when empty, so that the prompt keeps its row with or without an offer.
    console.printLine(offer);
    const std::string reply = console.promptInput(repeatPrompt, /*withQuestionMark=*/false);
    console.printLine();
    EscapeCheck(console, reply);
    if (reply == "R" || reply == "r") return ScoreChoice::Repeat;
    if (!offer.empty() && (reply == "E" || reply == "e")) return ScoreChoice::MissedItems;
    // ENTER ends up here, and so does any other reply, an E that was not offered included.
    return ScoreChoice::Continue;
}

// The screen is cleared and the row drawn first: the score's rows follow it.
void sayWhenNotLogged(Console& console, bool passLogged)
{
    // Cleared whether or not the pass was logged, since the callers rely on it and do not clear
    // the screen themselves.
    console.clearScreen();
    if (passLogged) return;
    // This leaves the cursor far below the score, so each caller has to locate row 10 afterwards.
    console.locate(notLoggedRow, 16);
    console.printText(std::string(notLoggedStart) + std::string(passLogName) +
                      std::string(notLoggedEnd));
}

}  // namespace

ScoreChoice showScoreScreen(Console& console, float score, std::size_t missedItems, bool passLogged)
{
    sayWhenNotLogged(console, passLogged);
    console.locate(10, 16);
    console.printText(std::string(serenadeText) + std::string(markText));
    console.printNumber(score, /*endLine=*/true);
    return askAfterScore(console,
                         missedItems == 0 ? std::string() : filledIn(missedOffer, missedItems));
}

ScoreChoice showReviewScoreScreen(Console& console, std::size_t right, std::size_t asked,
                                  std::size_t missedItems, bool passLogged)
{
    // A round of a full unit reads like a lesson's score, with no "of 20" after the mark.
    if (asked >= itemsPerUnit)
        return showScoreScreen(console, static_cast<float>(right), missedItems, passLogged);
    sayWhenNotLogged(console, passLogged);
    console.locate(10, 16);
    // No serenade is promised that the round cannot reach.
    const bool serenadeWithinReach = asked >= serenadeAt;
    // With 7 right of 12 the row is just "Votre marque est 7 of 12"; from 15 asked, the serenade
    // sentence stands before it.
    console.printLine((serenadeWithinReach ? std::string(serenadeText) : std::string()) +
                      std::string(markText) + std::to_string(right) + " of " +
                      std::to_string(asked));
    return askAfterScore(console,
                         missedItems == 0 ? std::string() : filledIn(missedOffer, missedItems));
}

ScoreChoice showRoundScoreScreen(Console& console, std::size_t right, std::size_t asked,
                                 std::size_t stillMissed)
{
    console.clearScreen();
    console.locate(10, 16);
    // right is passed as count, which fills {r}, and asked as other, which fills {a}.
    console.printLine(filledIn(roundScoreText, right, asked));
    return askAfterScore(console, stillMissed == 0 ? std::string()
                                                   : filledIn(stillMissedOffer, stillMissed));
}

ScoreChoice showDictationScoreScreen(Console& console, std::size_t right, std::size_t asked,
                                     bool passLogged)
{
    sayWhenNotLogged(console, passLogged);
    console.locate(10, 16);
    console.printLine(filledIn(dictationScoreText, right, asked));
    // With no offer the reply can only give Repeat or Continue, so a dictation's caller gets no
    // MissedItems.
    return askAfterScore(console, std::string());
}

}  // namespace vek
