#include "drill/editor/editor_rows.hpp"

#include "console/console.hpp"
#include "console/name_lookup.hpp"
#include "console/numbers.hpp"
#include "drill/frame/drill_state.hpp"
#include "drill/frame/escape_check.hpp"

namespace vek {

namespace {

constexpr std::size_t screenWidth = 80;
constexpr char cutMark = '\xaf';  // the code page's », where a line goes on

// The not-found row of the lesson's prompts.
constexpr std::string_view numberLead = "                       No.";
constexpr std::string_view numberTail = " is NOT on this Directory";

}  // namespace

std::string_view withoutOuterBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string centred(std::string_view text)
{
    const std::size_t lead = text.size() < screenWidth ? (screenWidth - text.size()) / 2 : 0;
    return std::string(lead, ' ') + std::string(text);
}

std::string cutToWidth(std::string_view text, std::size_t width)
{
    if (text.size() <= width) return std::string(text);
    return std::string(text.substr(0, width - 1)) + cutMark;
}

std::optional<std::string> askNumberText(Console& console, DrillState& state,
                                         std::string_view prompt,
                                         std::string (*fileNameOf)(std::string_view))
{
    for (;;) {  // asked again below the last attempt
        console.printLine();
        const std::string typed = console.promptInput(prompt, /*withQuestionMark=*/false);
        EscapeCheck(console, typed);
        if (typed.empty()) return std::nullopt;
        const float value = numericValue(typed);
        if (value < 1) continue;
        state.typedNumber = value;
        if (isUsableName(fileNameOf(typed))) return typed;
        console.printLine();
        console.printText(numberLead);
        console.printNumber(value, /*endLine=*/false);
        console.printLine(numberTail);
    }
}

std::string askTypedLine(Console& console, std::string_view label)
{
    console.printText(label);
    const std::string typed = console.lineInput();
    EscapeCheck(console, withoutOuterBlanks(typed));
    return typed;
}

bool askYes(Console& console, std::string_view question)
{
    const std::string reply = console.promptInput(question, /*withQuestionMark=*/false);
    EscapeCheck(console, reply);
    return reply == "Y" || reply == "y";
}

}  // namespace vek
