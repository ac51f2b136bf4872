#include "drill/editor/item_screen.hpp"

#include "console/ascii.hpp"
#include "console/console.hpp"
#include "drill/editor/edited_unit.hpp"
#include "drill/editor/editor_rows.hpp"
#include "material/answers/answer_matching.hpp"
#include "material/exchange/phonetic_fill.hpp"
#include "material/rules/line_rules.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vek {

namespace {

// Row 1, then the item's three lines from row 3 (a long one wraps and moves
// the rest down), the help rows, and a prompt a line.
constexpr std::string_view titleLead = "Item ";
constexpr std::string_view titleMiddle = " of ";
constexpr std::string_view englishLabel = "   English:  ";
constexpr std::string_view frenchLabel = "   French:   ";
constexpr std::string_view phoneticLabel = "   Phonetic: ";
constexpr std::string_view helpRows[] = {
    "   Type each line anew: ENTER alone keeps it as it is, a single - empties it.",
    "   French takes a lesson's accent codes: e' gives \x82, a^ gives \x83, c& gives \x87.",
    "   Phonetic takes the letters of the guide's key; type n~ for \xa4.",
};
constexpr std::string_view newEnglishLabel = "   New English:  ";
constexpr std::string_view newFrenchLabel = "   New French:   ";
constexpr std::string_view newPhoneticLabel = "   New Phonetic: ";
// Above the phonetic prompt, with speech on: the engine's line for the French.
constexpr std::string_view proposalLead = "   ENTER keeps  ";
// Below a line that was typed, when it needs a word.
constexpr std::string_view cannotStore =
    "   That line cannot be stored: it holds a line end, byte 26 or NUL.";
constexpr std::string_view neverMatchedLead = "   Never matched in a lesson: ";
constexpr std::string_view outsideKeyLead = "   Not in the guide's key: the sign in column ";
constexpr std::string_view controlLead = "   A control code in column ";
constexpr std::string_view tooWide = "   Longer than 80: it wraps on the question screen.";
constexpr std::string_view keepQuestion =
    "   Enter Y to keep it, or press ENTER to type it again  ";
constexpr std::string_view rewriteQuestion =
    "   Saving rewrites this file as 60 lines. Enter Y to save, ENTER to leave it  ";

constexpr std::string_view emptyingMark = "-";

// The rows a typed line may take below the help: four for 255 characters and
// its label, the keyboard's note, three warnings and the question.
constexpr int lineRows = 9;
// A blank row and the save question.
constexpr int saveRows = 2;
constexpr std::size_t shownWidth = 79;

enum class LineKind { English, French, Phonetic };

// n~ is how a plain keyboard types the guide's nasal mark.
std::string withNasalMarks(std::string_view text)
{
    std::string marked;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == 'n' && i + 1 < text.size() && text[i + 1] == '~') {
            marked += '\xa4';
            ++i;
        } else {
            marked += text[i];
        }
    }
    return marked;
}

// The line as it will be stored. The English line is never converted: an
// English answer is compared as typed.
std::string storedForm(LineKind kind, std::string_view typed)
{
    switch (kind) {
    case LineKind::English:
        return std::string(trimmed(typed));
    case LineKind::French:
        return normaliseAnswer(typed);
    case LineKind::Phonetic:
        return withNasalMarks(trimmed(typed));
    }
    return std::string(typed);
}

// What a lesson would make of the line, a row each; empty when nothing.
std::vector<std::string> warningsFor(LineKind kind, const std::string& line)
{
    std::vector<std::string> warnings;
    if (kind != LineKind::Phonetic)
        if (const auto reason = neverMatchedReason(line))
            warnings.push_back(std::string(neverMatchedLead) + *reason);
    if (kind == LineKind::Phonetic)
        if (const auto position = firstSignOutsideKey(line))
            warnings.push_back(std::string(outsideKeyLead) + std::to_string(*position + 1));
    if (const auto position = firstControlByte(line))
        warnings.push_back(std::string(controlLead) + std::to_string(*position + 1));
    if (wrapsOnQuestionScreen(line)) warnings.emplace_back(tooWide);
    return warnings;
}

// The item screen, the lines confirmed so far below its help, one row each, so
// that a screen full of attempts can start again without scrolling.
class ItemDialogue {
  public:
    ItemDialogue(Console& console, const EditedUnit& unit, std::size_t itemIndex)
        : console_(console), unit_(unit), itemIndex_(itemIndex)
    {
        draw();
    }

    // The line to store, asked until one is confirmed.
    // A proposal is what ENTER alone keeps, named on the row above the prompt.
    std::string askLine(LineKind kind, std::string_view label, const std::string& current,
                        bool proposed = false)
    {
        for (;;) {
            makeRoom(console_, lineRows + (proposed ? 1 : 0), [this] { draw(); });
            if (proposed)
                console_.printLine(cutToWidth(std::string(proposalLead) + current, shownWidth));
            const std::string typed = askTypedLine(console_, label);
            const std::string note = typingNoteRow(console_.typingNotes());
            if (!note.empty()) console_.printLine(note);
            if (trimmed(typed).empty()) return confirmed(label, current);
            const std::string line =
                trimmed(typed) == emptyingMark ? std::string() : storedForm(kind, typed);
            if (!canStoreLine(line)) {
                console_.printLine(cannotStore);
                continue;
            }
            const std::vector<std::string> warnings = warningsFor(kind, line);
            if (warnings.empty()) return confirmed(label, line);
            for (const std::string& warning : warnings)
                console_.printLine(cutToWidth(warning, shownWidth));
            if (askYes(console_, keepQuestion)) return confirmed(label, line);
        }
    }

    // Asked before a file that is no unit is rewritten.
    bool agreesToRewrite()
    {
        makeRoom(console_, saveRows, [this] { draw(); });
        console_.printLine();
        return askYes(console_, rewriteQuestion);
    }

  private:
    void draw()
    {
        const UnitItem& item = unit_.reading.items[itemIndex_];
        console_.clearScreen();
        console_.printLine(centred(std::string(titleLead) + std::to_string(itemIndex_ + 1) +
                                   std::string(titleMiddle) + unit_.fileName));
        console_.printLine();
        console_.printLine(std::string(englishLabel) + item.english);
        console_.printLine(std::string(frenchLabel) + item.french);
        console_.printLine(std::string(phoneticLabel) + item.phonetic);
        console_.printLine();
        for (const std::string_view row : helpRows)
            console_.printLine(row);
        console_.printLine();
        for (const std::string& row : confirmedRows_)
            console_.printLine(row);
    }

    const std::string& confirmed(std::string_view label, const std::string& line)
    {
        confirmedRows_.push_back(cutToWidth(std::string(label) + line, shownWidth));
        return line;
    }

    Console& console_;
    const EditedUnit& unit_;
    std::size_t itemIndex_;
    std::vector<std::string> confirmedRows_;
};

}  // namespace

namespace {

// The engine's phonetic line for a French line typed anew (or one that has
// none yet), when it differs from the one stored.
std::optional<std::string> phoneticProposal(Console& console, const UnitItem& item,
                                            const std::string& french)
{
    if (french.empty() || (french == item.french && !item.phonetic.empty())) return std::nullopt;
    auto proposal = proposedPhonetic(console, withoutNotes(french));
    if (!proposal || *proposal == item.phonetic) return std::nullopt;
    return proposal;
}

}  // namespace

ItemOutcome editItem(Console& console, EditedUnit& unit, std::size_t itemIndex,
                     bool proposePhonetic)
{
    UnitItem& item = unit.reading.items[itemIndex];
    ItemDialogue dialogue(console, unit, itemIndex);
    UnitItem edited;
    edited.english = dialogue.askLine(LineKind::English, newEnglishLabel, item.english);
    edited.french = dialogue.askLine(LineKind::French, newFrenchLabel, item.french);
    const auto proposal =
        proposePhonetic ? phoneticProposal(console, item, edited.french) : std::nullopt;
    edited.phonetic = dialogue.askLine(LineKind::Phonetic, newPhoneticLabel,
                                       proposal.value_or(item.phonetic), proposal.has_value());
    // A new unit comes into being with the first item that has text: its
    // places are all empty until then, so an unchanged item has none.
    const bool changed = edited.english != item.english || edited.french != item.french ||
                         edited.phonetic != item.phonetic;
    if (!changed) return ItemOutcome::Unchanged;
    if (!unit.mayWriteWithoutAsking()) {
        if (!dialogue.agreesToRewrite()) return ItemOutcome::NotSaved;
        unit.rewriteAgreed = true;
        unit.reading.linesAfterItems.clear();
        unit.reading.bytesAfterItems.clear();
    }
    const UnitItem before = item;
    item = edited;
    try {
        saveEditedUnit(console, unit);
    } catch (...) {
        item = before;  // the file kept it, so does the screen
        throw;
    }
    return ItemOutcome::Saved;
}

}  // namespace vek
