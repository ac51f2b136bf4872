#pragma once

#include "material/rules/finding.hpp"

#include <set>
#include <string_view>
#include <vector>

namespace vek {

struct TitleReading;

// The rules over one title list file, one function a rule. Titles are places,
// not lines: a finding names the place in its text and has line 0.

// A list that is empty, damaged, shorter than 20 fields or longer (a title
// with an unquoted comma pushes the later ones on).
std::vector<Finding> checkTitleFields(std::string_view fileName, const TitleReading& reading);

std::vector<Finding> checkTitleControlBytes(std::string_view fileName, const TitleReading& reading);

// Set n names units 20n-19 to 20n, place by place; unitNumbers are the units
// whose file FR<number>.DAT exists. A unit with an empty place, and a title
// whose unit is missing.
std::vector<Finding> checkUnitsWithoutTitle(std::string_view fileName, int setNumber,
                                            const TitleReading& reading,
                                            const std::set<int>& unitNumbers);
std::vector<Finding> checkTitlesWithoutUnit(std::string_view fileName, int setNumber,
                                            const TitleReading& reading,
                                            const std::set<int>& unitNumbers);

}  // namespace vek
