#pragma once

#include "material/rules/finding.hpp"
#include "material/unit/unit_item.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

struct UnitReading;

// The rules over one unit file, one function a rule. lineCount says how many
// lines the file held: lines it did not reach are not checked (the line-count
// rule speaks for them).
std::vector<Finding> checkLineCount(std::string_view fileName, const UnitReading& reading);
std::vector<Finding> checkNeverMatched(std::string_view fileName, const UnitItems& items,
                                       std::size_t lineCount = linesPerUnit);
std::vector<Finding> checkTooWide(std::string_view fileName, const UnitItems& items,
                                  std::size_t lineCount = linesPerUnit);
std::vector<Finding> checkControlBytes(std::string_view fileName, const UnitItems& items,
                                       std::size_t lineCount = linesPerUnit);
std::vector<Finding> checkPhoneticSigns(std::string_view fileName, const UnitItems& items,
                                        std::size_t lineCount = linesPerUnit);

// The units the French lines of several files are compared across.
struct NamedUnit {
    std::string fileName;
    UnitItems items;
    std::size_t lineCount = linesPerUnit;
};

// Every French line met before, in the same unit or an earlier one of the list;
// empty lines are left to checkNeverMatched.
std::vector<Finding> checkSameFrench(const std::vector<NamedUnit>& units);

// All the single-unit rules above, in that order.
std::vector<Finding> checkUnit(std::string_view fileName, const UnitReading& reading);

}  // namespace vek
