#pragma once

#include <array>
#include <string_view>

namespace vek {

// What "new", "due" and "box" mean, for the progress screen's page and for
// vek next --help: one text, so the two never differ.
inline constexpr std::string_view scheduleWordsTitle = "NEW, DUE AND BOX";
inline constexpr std::array<std::string_view, 12> scheduleWords = {
    "A unit is new until its first pass. Two new units are offered a day at most,",
    "and none on a day when 3 or more units are due: new units wait.",
    "",
    "Each direction of a unit sits in a box, 1 to 6. Box 1 is due the day after",
    "its pass, box 2 two days after, then 4, 8, 16 and 32 days.",
    "",
    "A pass on or after the due day moves the unit: 18 or more up one box, 15 to",
    "17 keeps its box. The first pass puts it in box 1. A pass before the due day",
    "is practice and changes nothing, unless it is below 15: any pass below 15",
    "puts the unit back in box 1.",
    "",
    "A unit is due once its day has come; the most overdue comes first.",
};

}  // namespace vek
