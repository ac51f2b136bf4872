/*
 * Checks the clearing of temporary files that interrupted saves leave behind. One folder is filled
 * with entries that differ in name, kind and age, the clearing runs once, and each entry is then
 * looked up. Age is measured against a time passed in, so the test depends on no clock.
 */
#include "console/posix_file_system.hpp"
#include "console/stale_temporaries.hpp"
#include "support/temp_work_dir.hpp"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace vek {
namespace {

enum class Kind { File, Directory, Link };

// Sets the time of a link itself, not of the file it points to. A failed assertion here ends just
// this helper, and the test goes on.
void setAge(const std::string& name, std::int64_t now, std::int64_t age)
{
    const timespec times[2] = {{static_cast<time_t>(now - age), 0},
                               {static_cast<time_t>(now - age), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << name;
}

// Only the leftovers of our own saves go, and only once no save can still be
// writing them.
TEST(StaleTemporaries, OnlyOldFilesOfOurOwnNamingAreRemoved)
{
    struct Case {
        std::string name;
        Kind kind;
        std::int64_t age;  // seconds before now
        bool removed;
    };
    // The age limit is 60 seconds and includes its own bound: 60 goes, 59 stays. The name must
    // match in case, in length and in its letters and digits.
    const Case cases[] = {
        {".vek-Ab12Cd", Kind::File, 120, true},
        {".vek-zzzzzz", Kind::File, 60, true},
        {".vek-Ab12Ce", Kind::File, 59, false},
        {".vek-Ab12Cf", Kind::File, -3600, false},  // a clock put back
        {".VEK-AB12CD", Kind::File, 120, false},
        {".vek-Ab12C", Kind::File, 120, false},
        {".vek-Ab12Cde", Kind::File, 120, false},
        {".vek-Ab_2Cd", Kind::File, 120, false},
        {"FR3.DAT", Kind::File, 120, false},
        {".vek-Dir123", Kind::Directory, 120, false},
        {".vek-Lnk123", Kind::Link, 120, false},
    };
    const TempWorkDir workDir;
    // Any moment will do: every age is set from it.
    const std::int64_t now = 1'790'000'000;
    for (const auto& c : cases) {
        switch (c.kind) {
        case Kind::File:
            workDir.writeFile(c.name, "half a save");
            break;
        case Kind::Directory:
            std::filesystem::create_directory(c.name);
            break;
        case Kind::Link:
            std::filesystem::create_symlink("FR3.DAT", c.name);
            break;
        }
        // Comes after the entry is made, because writing sets a new modification time.
        setAge(c.name, now, c.age);
    }
    PosixFileSystem disk;
    removeStaleTemporaries(disk, now);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Looks at the link itself; following it would report on FR3.DAT instead.
        EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(c.name)), !c.removed);
    }
}

}  // namespace
}  // namespace vek
