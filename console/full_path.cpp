/*
 * Works on paths as text: makes a typed path full, takes a full path apart and shortens one for
 * display. partsOf cuts a path at its slashes, and both the check in isFullPath and the joining in
 * fullPathOf build on it. The disk is never asked whether a path exists; the overload with a
 * FileSystem only fetches the working folder and the home.
 */
#include "console/full_path.hpp"

#include "console/file_system.hpp"

#include <climits>
#include <vector>

namespace vek {

namespace {

// The parts are views into the path given, which must outlive them. Empty parts are dropped:
// "/a//b" gives "a" and "b".
std::vector<std::string_view> partsOf(std::string_view path)
{
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty()) parts.push_back(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

}  // namespace

bool isFullPath(std::string_view path)
{
    // "/" alone is too short to name a file. PATH_MAX counts the closing NUL, so a path of that
    // length is already too long.
    if (path.size() < 2 || path.size() >= PATH_MAX || path.front() != '/' || path.back() == '/' ||
        path.find('\0') != std::string_view::npos || path.find("//") != std::string_view::npos)
        return false;
    for (const std::string_view part : partsOf(path))
        if (part == "." || part == ".." || part.size() > NAME_MAX) return false;
    return true;
}

std::optional<std::string> fullPathOf(std::string_view typed, std::string_view base,
                                      std::optional<std::string_view> home)
{
    // A slash at the end has to be caught here, since partsOf would lose it.
    if (typed.empty() || typed.find('\0') != std::string_view::npos || typed.back() == '/')
        return std::nullopt;
    std::string_view start = base;
    if (typed.front() == '/') {
        start = "/";
    } else if (typed == "~" || typed.starts_with("~/")) {
        if (!home || !home->starts_with('/')) return std::nullopt;
        start = *home;
        // "~/a" leaves "/a", whose slash partsOf drops; "~" alone leaves nothing and is refused
        // below.
        typed.remove_prefix(1);
    }
    const std::vector<std::string_view> typedParts = partsOf(typed);
    // Looked at before ".." is resolved: "a/.." would otherwise come out as the folder it leads
    // to.
    if (typedParts.empty() || typedParts.back() == "." || typedParts.back() == "..")
        return std::nullopt;
    // From "/home/u", "../b/./c" drops "u", adds "b", skips "." and adds "c": "/home/b/c".
    std::vector<std::string_view> parts = partsOf(start);
    for (const std::string_view part : typedParts) {
        if (part == ".") continue;
        if (part == "..") {
            // Above the root is the root, as for the system.
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string path;
    for (const std::string_view part : parts) {
        path += '/';
        path += part;
    }
    // Parts of the start are not resolved, so a home holding ".." is refused here, as is a result
    // that is too long.
    if (!isFullPath(path)) return std::nullopt;
    return path;
}

std::optional<std::string> fullPathOf(FileSystem& fileSystem, std::string_view typed)
{
    const auto working = fileSystem.workingFolder();
    if (working.failed()) return std::nullopt;
    const std::optional<std::string> home = fileSystem.homeFolder();
    return fullPathOf(typed, working.value,
                      home ? std::optional<std::string_view>(*home) : std::nullopt);
}

std::string folderOf(std::string_view fullPath)
{
    const std::size_t slash = fullPath.rfind('/');
    // The file of "/a" lies in the root, which keeps its slash.
    if (slash == 0 || slash == std::string_view::npos) return "/";
    return std::string(fullPath.substr(0, slash));
}

std::string_view lastPartOf(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string shownPath(std::string_view fullPath, std::optional<std::string_view> home)
{
    if (home && home->size() > 1 && home->starts_with('/')) {
        std::string_view root = *home;
        while (root.size() > 1 && root.back() == '/')
            root.remove_suffix(1);
        if (fullPath == root) return "~";
        // The slash must follow at once: with the home "/home/u", "/home/u2/a" is not below it.
        if (fullPath.starts_with(root) && fullPath.substr(root.size()).starts_with('/'))
            return "~" + std::string(fullPath.substr(root.size()));
    }
    return std::string(fullPath);
}

}  // namespace vek
