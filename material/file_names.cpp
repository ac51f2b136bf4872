/*
 * Builds the names of unit and title list files from typed text, and recognises the names the
 * drill keeps for itself. The builders join the text in unchecked; the number test is a separate
 * call.
 */
#include "material/file_names.hpp"

#include "console/ascii.hpp"
#include "console/full_path.hpp"
#include "console/name_lookup.hpp"
#include "console/numbers.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace vek {

namespace {

bool hasEnds(std::string_view name, std::string_view prefix, std::string_view suffix)
{
    // The length test comes first: it keeps both substr calls in range and the two ends from
    // overlapping. FR.DAT, 6 characters for 2 + 4, passes with nothing between.
    return name.size() >= prefix.size() + suffix.size() &&
           equalIgnoringAsciiCase(name.substr(0, prefix.size()), prefix) &&
           equalIgnoringAsciiCase(name.substr(name.size() - suffix.size()), suffix);
}

}  // namespace

std::string unitFileName(std::string_view unitText)
{
    return "FR" + std::string(unitText) + ".DAT";
}

std::string titleListFileName(std::string_view setText)
{
    return "set" + std::string(setText) + ".FRN";
}

bool isUnitNumberText(std::string_view unitText)
{
    const float value = numericValueOrInfinity(unitText);
    // Infinity is also at least 1, so it needs its own test.
    return value >= 1 && !std::isinf(value);
}

bool isDrillFileName(std::string_view nameOrPath)
{
    const std::string_view name = lastPartOf(nameOrPath);
    const std::array<std::string_view, 5> fixed = {"Vek.dat", "GO.DAT", passLogName, coachFileName,
                                                   speechFileName};
    return hasEnds(name, "FR", ".DAT") || hasEnds(name, "set", ".FRN") ||
           std::any_of(
               fixed.begin(), fixed.end(),
               [&](std::string_view drill) { return equalIgnoringAsciiCase(name, drill); }) ||
           isTemporaryName(name);
}

}  // namespace vek
