#pragma once

#include <string_view>

namespace vek {

class Console;
struct DrillState;

enum class Attempt { Finished, AskAgain };

// The question screen of the current item, then the right-answer or the
// wrong-answer screen. AskAgain after a reference screen: the same item is
// asked anew.
Attempt askItem(Console& console, DrillState& state);

// The question screen down to the question on row 11, the cursor two rows
// below it; request says what to type.
void drawQuestionScreen(Console& console, const DrillState& state, std::string_view request,
                        std::string_view question);

// R or S alone opens a reference screen. The answer row hands over the line as
// typed, so there a blank beside the letter makes it an answer.
bool openedReference(Console& console, std::string_view typed);

}  // namespace vek
