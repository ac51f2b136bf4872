/*
 * Decides when an item's French is spoken. The question call and the two answer calls test
 * opposite sides of questionIsFrench, so an item is spoken either with its question or with its
 * answer, not with both.
 */
#include "drill/lesson/spoken_lines.hpp"

#include "console/console.hpp"
#include "drill/state/drill_state.hpp"
#include "material/answers/answer_matching.hpp"

namespace vek {

namespace {

// A review asks each item in its own direction, so the side is read from the
// item, not from the settings.
bool questionIsFrench(const DrillState& state, std::size_t index)
{
    // Compares the texts themselves: an item whose French and English are the same counts as asked
    // from French in either direction.
    return state.unit.questions[index] == state.unit.items[index].french;
}

bool speaks(const DrillState& state, std::size_t index)
{
    // An item with no French line stays silent even with speech on.
    return state.speechOn && !state.unit.items[index].french.empty();
}

}  // namespace

std::string spokenFrench(std::string_view french)
{
    // Text without notes is passed on unchanged.
    return holdsNote(french) ? withoutNotes(french) : std::string(french);
}

void sayQuestionAtPrompt(Console& console, const DrillState& state, std::size_t index)
{
    if (speaks(state, index) && questionIsFrench(state, index))
        console.sayAtPrompt(spokenFrench(state.unit.items[index].french));
}

void sayAnswerAtPrompt(Console& console, const DrillState& state, std::size_t index)
{
    if (speaks(state, index) && !questionIsFrench(state, index))
        console.sayAtPrompt(spokenFrench(state.unit.items[index].french));
}

void sayAnswerNow(Console& console, const DrillState& state, std::size_t index)
{
    if (speaks(state, index) && !questionIsFrench(state, index))
        console.say(spokenFrench(state.unit.items[index].french));
}

}  // namespace vek
