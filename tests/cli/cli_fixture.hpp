#pragma once

#include "cli/tool.hpp"
#include "console/posix_file_system.hpp"
#include "support/folder_names.hpp"
#include "support/set_clock.hpp"
#include "support/temp_work_dir.hpp"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace vek::test {

// vek-tool run in process on a fresh working folder.
class CliTest : public ::testing::Test {
  protected:
    int run(std::vector<std::string> arguments) { return runFrom("", std::move(arguments)); }

    // As the start command runs it: in the data folder, told where it was called.
    int runFrom(const std::string& callerFolder, std::vector<std::string> arguments)
    {
        out.str({});
        err.str({});
        return runTool(arguments, disk, clock, out, err, callerFolder, libraries);
    }

    // The data folder as the messages name it (the tests' home is elsewhere).
    static std::string folder() { return std::filesystem::current_path().string(); }

    std::vector<std::string> names() const { return namesIn(workDir.path()); }

    void copyBundled(std::string_view prefix) const
    {
        for (const auto& entry : std::filesystem::directory_iterator(VEK_DATA_DIR))
            if (entry.path().filename().string().starts_with(prefix))
                std::filesystem::copy_file(entry.path(), workDir.path() / entry.path().filename());
    }

    // The 60 lines of a unit file, CR LF each.
    std::vector<std::string> unitLines(std::string_view name) const
    {
        const std::string bytes = workDir.readFile(name);
        std::vector<std::string> lines;
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t end = bytes.find("\r\n", at);
            if (end == std::string::npos) break;
            lines.push_back(bytes.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }

    TempWorkDir workDir;
    PosixFileSystem disk;
    LibraryLoader libraries;  // a test takes some away
    SetClock clock;           // a fixed day unless a test moves it
    std::ostringstream out;
    std::ostringstream err;
};

// A list of the three-field layout: "le mot i", "le mo", "the word i".
inline std::string wordList(int items)
{
    std::string text;
    for (int i = 1; i <= items; ++i)
        text += "le mot " + std::to_string(i) + "\tluh mO\tthe word " + std::to_string(i) + "\n";
    return text;
}

}  // namespace vek::test
