#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vek {

// The rules a unit or a title list is checked by: each names something a learner
// would otherwise meet in the middle of a lesson.
enum class Rule {
    LineCount,         // a unit file of other than 60 lines
    NeverMatched,      // an answer no typed line can match
    TooWide,           // a line that wraps on the question screen
    ControlByte,       // a byte that is a control code
    PhoneticSign,      // a sign outside the pronunciation guide's key
    SameFrench,        // a French line met before, in this unit or another
    TitleFields,       // a title list that does not read as 20 fields
    UnitWithoutTitle,  // a unit of the set whose place in the list is empty
    TitleWithoutUnit,  // a title whose unit file is missing
    Utf8Text,          // a unit saved as UTF-8 by a text editor: its letters come out wrong
};

// What a rule found: where (line 0 is the file as a whole) and a short text
// for the learner, at most one screen row.
struct Finding {
    std::string fileName;
    std::size_t lineNumber = 0;
    Rule rule = Rule::LineCount;
    std::string text;

    bool operator==(const Finding&) const = default;
};

std::string_view ruleName(Rule rule);

}  // namespace vek
