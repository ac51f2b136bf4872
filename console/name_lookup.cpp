/*
 * Decides which names may be used and which directory entry a requested name stands for. findName
 * applies isUsableName to the request and to the listed entries it considers, and isUsableName
 * turns down whatever isTemporaryName recognises. temporaryName builds from the same prefix,
 * length and letters, so what it makes fits that check.
 */
#include "console/name_lookup.hpp"

#include "console/ascii.hpp"
#include "console/file_system.hpp"
#include "console/run_failure.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>

namespace vek {

namespace {

constexpr std::string_view temporaryPrefix = ".vek-";
constexpr std::size_t temporaryTailLength = 6;
constexpr std::string_view temporaryLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool isLetterOrDigit(char c)
{
    return temporaryLetters.find(c) != std::string_view::npos;
}

}  // namespace

bool isUsableName(std::string_view name)
{
    // The length 3 is spelled out because a plain C string would end at the NUL and leave it
    // unchecked.
    return !name.empty() && name.size() <= NAME_MAX && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           !isTemporaryName(name);
}

bool isTemporaryName(std::string_view name)
{
    // The size is compared first, which keeps the prefix and the iterator offset within the name.
    return name.size() == temporaryPrefix.size() + temporaryTailLength &&
           equalIgnoringAsciiCase(name.substr(0, temporaryPrefix.size()), temporaryPrefix) &&
           std::all_of(name.begin() + temporaryPrefix.size(), name.end(), isLetterOrDigit);
}

std::string temporaryName(unsigned long long randomBits)
{
    std::string name(temporaryPrefix);
    for (std::size_t i = 0; i < temporaryTailLength; ++i) {
        // Base 62 digits, lowest first: 63 gives B, then B, then four A, so ".vek-BBAAAA".
        name += temporaryLetters[randomBits % temporaryLetters.size()];
        randomBits /= temporaryLetters.size();
    }
    return name;
}

std::optional<std::string> findName(FileSystem& fileSystem, std::string_view name)
{
    if (!isUsableName(name)) return std::nullopt;
    // Links are not followed, so a link that leads nowhere still counts as an existing name.
    const auto exact = fileSystem.status(name, /*followLinks=*/false);
    if (!exact.failed()) return std::string(name);
    if (exact.error != ENOENT) throw RunFailure(FailureKind::Other);

    // Files copied from old disks are often upper case: after an exact miss,
    // look again ignoring letter case.
    const auto listing = fileSystem.listNames();
    if (listing.failed()) throw RunFailure(FailureKind::Other);
    std::optional<std::string> found;
    for (const std::string& entry : listing.value) {
        if (!isUsableName(entry) || !equalIgnoringAsciiCase(entry, name)) continue;
        // Several spellings of one name: take the same one every time.
        if (!found || entry < *found) found = entry;
    }
    return found;
}

}  // namespace vek
