#include "console/stale_temporaries.hpp"

#include "console/file_system.hpp"
#include "console/name_lookup.hpp"

#include <string>

namespace vek {

namespace {

constexpr std::int64_t staleAfterSeconds = 60;

}  // namespace

void removeStaleTemporaries(FileSystem& fileSystem, std::int64_t now)
{
    const auto listing = fileSystem.listNames();
    if (listing.failed()) return;
    for (const std::string& name : listing.value) {
        // Our saves spell the prefix in small letters; another spelling is not ours.
        if (!name.starts_with(".vek-") || !isTemporaryName(name)) continue;
        const auto status = fileSystem.status(name, /*followLinks=*/false);
        if (status.failed() || status.value.type != FileType::Regular) continue;
        if (now - status.value.modified >= staleAfterSeconds) fileSystem.remove(name);
    }
}

}  // namespace vek
