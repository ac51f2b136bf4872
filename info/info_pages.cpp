/*
 * Shows fixed pages of text and hands back what the learner types under them. The two public
 * functions differ only in the table they pass to showPage, which clears the screen, prints the
 * rows and prompts. No answer is interpreted here: the pager compares it with X and M and chooses
 * the next step, so a page can be shown again after a failure without any state to reset.
 */
#include "info/info_pages.hpp"

#include "console/console.hpp"

#include <array>
#include <span>
#include <string_view>

namespace vek {

namespace {

// One paragraph in 18 lines, none longer than 76 characters.
constexpr std::array<std::string_view, 18> programInformation = {
    "You are likely to learn a language much faster if tackled in short segments.",
    "That is why each unit of this drill holds no more than 20 translation items.",
    "Every time a unit is opened, its first ten items change places with the last",
    "ten, so that both halves of the material make an even impression on you.",
    "You set the level of difficulty yourself by the unit you choose, and you",
    "may move on to new material as soon as you have mastered a unit.  Each item",
    "is put to you for translation, and the correct translation is shown at once,",
    "whether you attempt it or not, so that good French is reinforced either way.",
    "Still, try to type your answer early: it is matched and scored for you, and",
    "each correct match earns a reward.  A score of 15 or more is celebrated with",
    "one of five melodies; the rewards are there to make learning more fun and to",
    "spur you on.  Mark accented letters the way they are written, and learn each",
    "noun together with its article.  To repeat a single response, go to the",
    "rules and come back; a whole lesson can be repeated at once.  A good rhythm",
    "is to run one unit three times and then take a break.  The disks come ready",
    "to run and must not be write-protected.  Notes in parentheses are ignored",
    "when your responses are matched, in both the normal and the",
    "reverse modes.  Enter VEK to start program.",
};

// The pronunciation paragraph, then the practical notes.
constexpr std::array<std::string_view, 10> pronunciationNotes = {
    "Even words common to English are pronounced so differently from English",
    "that it pays to learn the simple phonetic guide and the new sounds first.",
    "Then read each phonetic translation aloud, boldly, changing the pitch only",
    "on the last syllable of each thought group.  The phonetic guide is always",
    "at hand in a lesson: enter S before or after your translation.",
    "",
    "You may need to change some dip switches to print accented characters.",
    "See your printer book or dealer for this.",
    "Note: M (m) at any input point gets you back to the Menu and X (x) to DOS.",
    "",
};

// The spaces belong to the prompt: those in front move it to the right, those behind keep the
// typed answer apart from it.
constexpr std::string_view pagerPrompt =
    "                              Enter X or M or Press ENTER to Continue   ";

// Taking a span lets tables of 18 and 10 rows share this code; an empty row prints as a blank
// line.
std::string showPage(Console& console, std::span<const std::string_view> rows)
{
    console.clearScreen();
    for (const auto row : rows)
        console.printLine(row);
    return console.promptInput(pagerPrompt, /*withQuestionMark=*/false);
}

}  // namespace

// The pager ends the program on X, goes straight to the drill on M, and takes any other answer, an
// empty one included, as a step to the second page.
std::string showProgramInformation(Console& console)
{
    return showPage(console, programInformation);
}

// Here the pager looks only for X: M and a plain ENTER both lead on to the drill.
std::string showPronunciationNotes(Console& console)
{
    return showPage(console, pronunciationNotes);
}

}  // namespace vek
