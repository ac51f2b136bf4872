/*
 * Passes the directory listing through isUsableName, then sorts by byte value, so upper case comes
 * before lower case and the listing's own order does not matter.
 */
#include "console/name_listing.hpp"

#include "console/file_system.hpp"
#include "console/name_lookup.hpp"
#include "console/run_failure.hpp"

#include <algorithm>

namespace vek {

std::vector<std::string> usableNames(FileSystem& fileSystem)
{
    auto listing = fileSystem.listNames();
    if (listing.failed()) throw RunFailure(FailureKind::Other);
    std::vector<std::string> names;
    for (std::string& name : listing.value)
        if (isUsableName(name)) names.push_back(std::move(name));
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace vek
