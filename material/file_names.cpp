#include "material/file_names.hpp"

#include "console/ascii.hpp"
#include "console/full_path.hpp"
#include "console/name_lookup.hpp"
#include "material/progress/pass_log.hpp"

#include <algorithm>
#include <array>

namespace vek {

namespace {

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAscii(x) == lowerAscii(y);
           });
}

bool hasEnds(std::string_view name, std::string_view prefix, std::string_view suffix)
{
    return name.size() >= prefix.size() + suffix.size() &&
           equalIgnoringCase(name.substr(0, prefix.size()), prefix) &&
           equalIgnoringCase(name.substr(name.size() - suffix.size()), suffix);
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

bool isDrillFileName(std::string_view nameOrPath)
{
    const std::string_view name = lastPartOf(nameOrPath);
    const std::array<std::string_view, 4> fixed = {"Vek.dat", "GO.DAT", passLogName, coachFileName};
    return hasEnds(name, "FR", ".DAT") || hasEnds(name, "set", ".FRN") ||
           std::any_of(fixed.begin(), fixed.end(),
                       [&](std::string_view drill) { return equalIgnoringCase(name, drill); }) ||
           isTemporaryName(name);
}

}  // namespace vek
