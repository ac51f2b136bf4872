/*
 * Holds the expected text of two screens, one string for each of 25 rows, for tests to compare
 * with what was drawn. Row r lies at index r - 1. Leading blanks count in the comparison, while a
 * drawn row has to lose its trailing blanks first. Each list is shorter than its array, so the
 * rows left out at the end are empty strings and stand for blank rows.
 */
#pragma once

#include <array>
#include <string>

namespace vek::test {

// The title screen and the main menu as the learner sees them, row 1 first,
// trailing blanks left out: the scripted-terminal and the real-terminal tests
// hold the drill to the same rows.
inline const std::array<std::string, 25> titleScreenRows = {
    "",
    "",
    "              FfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfF",
    "              Ff                                               fF",
    "              Ff VEK!                                     VEK! ff",
    "              Ff               VELTORING  FRENCH               fF",
    "              Ff                                               fF",
    "              Ff                                               fF",
    "              Ff                                               fF",
    "              Ff                                               fF",
    "              Ff                                               fF",
    "              Ff VEK!                                     VEK! fF",
    "              Ff                                               fF",
    "              FfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfF",
    "",
    "",
    "                            Press ENTER to continue",
};

// Twenty-two rows are written out, so rows 23 to 25 are empty by initialization. The five choices
// lie on every second row from 5 to 13, at indices 4, 6, 8, 10 and 12. A row added or dropped in
// the middle shifts each one below it, and those would no longer match the screen.
inline const std::array<std::string, 25> menuScreenRows = {
    "",
    "",
    "              FfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfF",
    "              Ff                                               fF",
    "              Ff VEK!       1 = VELTORING FRENCH          VEK! fF",
    "              Ff                                               fF",
    "              Ff            2 = PROGRAM INFORMATION            fF",
    "              Ff                                               fF",
    "              Ff            3 = COMMON WORDS                   fF",
    "              Ff                                               fF",
    "              Ff            4 = SET PARAMETERS                 fF",
    "              Ff                                               fF",
    "              Ff VEK!       5 = EDITOR                    VEK! fF",
    "              Ff                                               fF",
    "              FfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfF",
    "",
    "                              Select by Number",
    "",
    "                                    Note:",
    "",
    "                  Enter X at any input point to eXit to DOS or",
    "                  Enter M at any input point to return to Menu",
};

}  // namespace vek::test
