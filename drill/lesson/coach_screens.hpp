#pragma once

#include <cstddef>
#include <string_view>

namespace vek {

class Console;
struct DrillState;

// What the coach adds to the lesson's screens when the learner has turned it
// on; with it off each shows exactly what the lesson always showed.

// Whether an answer counts as right: as the matcher says, except that with the
// coach on a note that contradicts the answer's makes it wrong.
bool answerAccepted(const DrillState& state, std::string_view normalised,
                    std::string_view expected);

// The echo row: the normalised answer as a line, its letters that differ from
// the expected answer in a colour of their own, and on the free row below it a
// mark where letters are missing.
void printEcho(Console& console, const DrillState& state, std::size_t index,
               std::string_view normalised);

// Under the wrong answer's lines, on the free row below the prompt to come:
// the kind of slip and the keys to type. The cursor stays where it was.
void showCoachLine(Console& console, const DrillState& state, std::size_t index,
                   std::string_view typed);

// A reply at the continue prompt that is the expected answer: acknowledged for
// a flash pause, and true. Nothing is counted. An ENTER alone just after it
// goes on from it, whatever prompt comes next.
bool acknowledgedCopy(Console& console, DrillState& state, std::size_t index,
                      std::string_view reply);

}  // namespace vek
