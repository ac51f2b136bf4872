#include "console/library_loader.hpp"
#include "realterm/drill_run.hpp"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>

namespace vek::realterm {

namespace {

bool mapsLibrary(pid_t pid, std::string_view name)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(name) != std::string::npos) return true;
    return false;
}

bool mapsSoundLibrary(pid_t pid)
{
    return mapsLibrary(pid, "libasound");
}

// Where this process finds the sound library; empty when it finds none.
std::string soundLibraryPath()
{
    const auto opened = LibraryLoader().open(Library::Sound);
    return opened ? opened->path() : std::string();
}

}  // namespace

TEST(SoundLibrary, IsLoadedOnlyWhenTheFirstMelodyStarts)
{
    DrillRun run;
    prepareForASerenade(run);
    PtySession session(run.launch);
    ASSERT_TRUE(reachUnitPrompt(session));
    EXPECT_FALSE(mapsSoundLibrary(session.pid()));
    ASSERT_TRUE(answerEveryItemToTheSerenade(session));
    ASSERT_TRUE(startTheMelody(session));
    EXPECT_TRUE(mapsSoundLibrary(session.pid()));
    session.sendSignal(SIGTERM);
    expectEndsAsX(session, 1s);
}

// A start pays for none of them: each is opened where it is first used.
TEST(OptionalLibraries, NoneIsLoadedByTheStartOrTheEditor)
{
    DrillRun run;
    PtySession session(run.launch);
    ASSERT_TRUE(reachEditorMenu(session));
    for (const Library library :
         {Library::Sound, Library::Zip, Library::Sqlite, Library::Zstd, Library::Speech}) {
        const std::string_view soname = LibraryLoader::fileName(library);
        SCOPED_TRACE(soname);
        if (!soname.empty()) {
            EXPECT_FALSE(mapsLibrary(session.pid(), soname.substr(0, soname.find(".so"))));
        }
    }
    session.sendSignal(SIGTERM);
    expectEndsAsX(session, 1s);
}

// The library hidden in a mount namespace of this test's own, as on a machine
// where it is not installed: the drill starts, and the melody is passed over.
TEST(SoundLibrary, WhereItIsMissingTheDrillStartsAndItsMelodyIsPassedOver)
{
    const std::string library = soundLibraryPath();
    if (library.empty()) GTEST_SKIP() << "the sound library is not installed here";
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("/dev/null", library.c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "no mount namespace to hide the library in";
    ASSERT_TRUE(std::filesystem::is_character_file(library)) << "hidden behind /dev/null";

    DrillRun run;
    prepareForASerenade(run);
    PtySession session(run.launch);
    EXPECT_TRUE(reachUnitPrompt(session));
    ASSERT_TRUE(!::testing::Test::HasFailure() && answerEveryItemToTheSerenade(session) &&
                reachMelodyOffer(session));
    session.type("\r");
    // The shortest melody takes 14 s.
    EXPECT_TRUE(session.waitUntil([&] { return showsMainMenu(session); }, 3s));
    EXPECT_FALSE(mapsSoundLibrary(session.pid()));
    session.sendSignal(SIGTERM);
    expectEndsAsX(session, 1s);
    umount2(library.c_str(), MNT_DETACH);
}

}  // namespace vek::realterm
