#include "realterm/drill_run.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace vek::realterm {

namespace {

namespace fs = std::filesystem;

bool onPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        if (end > start && fs::exists(fs::path(folders.substr(start, end - start)) / program))
            return true;
        start = end + 1;
    }
    return false;
}

std::string quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

// `cmake --install` of the tested build into a prefix of its own.
class Installation {
  public:
    Installation()
    {
        const fs::path log = prefix_.path() / "install.log";
        const std::string command = "cmake --install " + quoted(VEK_BUILD_DIR) + " --prefix " +
                                    quoted(prefix_.path()) + " >" + quoted(log) + " 2>&1";
        const int status = std::system(command.c_str());
        succeeded_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!succeeded_) log_ = fileText(log);
    }
    bool succeeded() const { return succeeded_; }
    const std::string& log() const { return log_; }
    fs::path operator/(const fs::path& relative) const { return prefix_.path() / relative; }
    fs::path samples() const { return *this / "share/vek"; }

  private:
    TempDir prefix_;
    bool succeeded_ = false;
    std::string log_;
};

std::string bytesOf(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The installed start command in a pseudo-terminal, from a folder, with the
// learner's home and data home where the test wants them.
struct StartCommandRun {
    TempDir workDir;
    TempDir home;
    Launch launch;

    StartCommandRun(const Installation& installation, std::optional<std::string> dataHome)
    {
        launch.program = installation / "bin/vek";
        launch.workDir = workDir.path();
        launch.environment = {{"HOME", home.path().string()}, {"XDG_DATA_HOME", dataHome}};
    }
};

constexpr std::string_view notFound = "The Selected File was not Found";

// Starts and leaves with X: at the title screen, or at the menu after the
// not-found screen of a folder without settings.
void startAndLeave(const Launch& launch, bool withSettings = true)
{
    PtySession session(launch);
    const bool started = session.waitUntil(
        [&] {
            return withSettings ? showsTitleScreen(session)
                                : session.textAt(10, 15, notFound.size()) == notFound;
        },
        10s);
    if (!started) {
        if (withSettings) expectTitleScreen(session);
        FAIL() << "no screen of the drill:\n" << session.rowText(10);
    }
    if (!withSettings) {
        session.type("\r");
        ASSERT_TRUE(session.waitUntil([&] { return showsMainMenu(session); }));
    }
    session.type("x\r");
    const auto exit = session.waitExit();
    ASSERT_TRUE(exit.has_value());
    EXPECT_TRUE(WIFEXITED(exit->status) && WEXITSTATUS(exit->status) == 0);
}

class Install : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (!onPath("cmake")) GTEST_SKIP() << "cmake is not on the PATH";
        ASSERT_TRUE(fs::exists(fs::path(VEK_BUILD_DIR) / "start-command/vek"))
            << "the build has no install rules: CMakeLists.txt must include cmake/install.cmake";
        installation.emplace();
        ASSERT_TRUE(installation->succeeded()) << installation->log();
    }

    std::optional<Installation> installation;
};

}  // namespace

TEST_F(Install, PutsTheCommandProgramsMaterialAndPagesInPlace)
{
    const Installation& installed = *installation;
    const auto executable = [](const fs::path& path) {
        return fs::is_regular_file(path) &&
               (fs::status(path).permissions() & fs::perms::owner_exec) != fs::perms::none;
    };
    EXPECT_TRUE(executable(installed / "bin/vek"));
    EXPECT_TRUE(executable(installed / "libexec/vek/tavrin"));
    // The programs start each other from their own folder.
    if (fs::exists(fs::path(VEK_BUILD_DIR) / "quilmar")) {
        EXPECT_TRUE(executable(installed / "libexec/vek/quilmar"));
    }
    EXPECT_EQ(namesIn(installed / "bin"), std::vector<std::string>{"vek"});

    std::vector<std::string> material = {"Vek.dat", "set1.FRN"};
    for (int unit = 1; unit <= 20; ++unit)
        material.push_back("FR" + std::to_string(unit) + ".DAT");
    std::sort(material.begin(), material.end());
    EXPECT_EQ(namesIn(installed.samples()), material);
    EXPECT_EQ(bytesOf(installed.samples() / "Vek.dat"), usualSettings);

    EXPECT_TRUE(fs::is_regular_file(installed / "share/man/man1/vek.1"));
    EXPECT_EQ(namesIn(installed / "share/doc/vek"),
              (std::vector<std::string>{"LICENSE", "README.md"}));
}

TEST_F(Install, TheInstalledProgramsHandOverToEachOther)
{
    if (!fs::exists(*installation / "libexec/vek/quilmar")) GTEST_SKIP() << "quilmar is not built";
    const TempDir dataHome;
    const StartCommandRun run(*installation, dataHome.path().string());
    PtySession session(run.launch);
    ASSERT_TRUE(session.waitUntil([&] { return showsTitleScreen(session); }, 10s));
    session.type("\r");
    ASSERT_TRUE(session.waitUntil([&] { return showsMainMenu(session); }));
    session.type("2\r");
    constexpr std::string_view firstPage = "You are likely to learn a language";
    ASSERT_TRUE(session.waitForText(1, 1, firstPage)) << session.rowText(1);
    session.type("m\r");
    ASSERT_TRUE(session.waitUntil([&] { return showsTitleScreen(session); }));
    session.type("x\r");
    const auto exit = session.waitExit();
    ASSERT_TRUE(exit.has_value());
    EXPECT_TRUE(WIFEXITED(exit->status) && WEXITSTATUS(exit->status) == 0);
}

TEST_F(Install, FirstStartSeedsTheDataFolderAndLaterStartsKeepTheLearnersFiles)
{
    const TempDir dataHome;
    const StartCommandRun run(*installation, dataHome.path().string());
    const fs::path folder = dataHome.path() / "vek";

    startAndLeave(run.launch);
    const std::vector<std::string> samples = namesIn(installation->samples());
    ASSERT_EQ(namesIn(folder), samples);
    for (const auto& name : samples)
        EXPECT_EQ(bytesOf(folder / name), bytesOf(installation->samples() / name)) << name;
    EXPECT_TRUE(namesIn(run.workDir.path()).empty()) << "the folder it was started from";

    // The learner edits a unit and throws another away.
    std::ofstream(folder / "FR1.DAT", std::ios::binary) << "edited\r\n";
    fs::remove(folder / "FR2.DAT");
    // The drill finds a name in any letter case, so a unit renamed so is still the learner's.
    fs::rename(folder / "FR3.DAT", folder / "fr3.dat");
    startAndLeave(run.launch);
    EXPECT_EQ(bytesOf(folder / "FR1.DAT"), "edited\r\n");
    EXPECT_EQ(bytesOf(folder / "FR2.DAT"), bytesOf(installation->samples() / "FR2.DAT"));
    EXPECT_FALSE(fs::exists(folder / "FR3.DAT"));
    EXPECT_TRUE(fs::exists(folder / "fr3.dat"));
}

TEST_F(Install, ChoosesTheFolderAsTheLearnersFilesAndDataHomeSay)
{
    enum class Folder { DataHome, HomeShare, StartedFrom };
    struct Case {
        const char* name;
        std::optional<std::string> dataHome;  // "absolute": a folder of the test's
        std::vector<std::string> filesHere;   // in the folder it is started from
        Folder used;
        bool settingsFound;  // otherwise the drill says so, then shows the menu
    };
    const Case cases[] = {
        {"data home not set", std::nullopt, {}, Folder::HomeShare, true},
        {"a relative data home is ignored", "relative", {}, Folder::HomeShare, true},
        {"settings here, in capitals", "absolute", {"VEK.DAT"}, Folder::StartedFrom, true},
        {"only a unit here, in small letters", "absolute", {"fr7.dat"}, Folder::StartedFrom, false},
        {"only a title list here", "absolute", {"Set3.frn"}, Folder::StartedFrom, false},
        {"no drill file here", "absolute", {"notes.txt"}, Folder::DataHome, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dataHome;
        StartCommandRun run(*installation,
                            c.dataHome == "absolute" ? dataHome.path().string() : c.dataHome);
        for (const auto& name : c.filesHere)
            std::ofstream(run.workDir.path() / name, std::ios::binary) << usualSettings;

        startAndLeave(run.launch, c.settingsFound);
        const fs::path inDataHome = dataHome.path() / "vek";
        const fs::path inHomeShare = run.home.path() / ".local/share/vek";
        const auto samples = namesIn(installation->samples());
        EXPECT_EQ(namesIn(inDataHome), c.used == Folder::DataHome ? samples : decltype(samples){});
        EXPECT_EQ(namesIn(inHomeShare),
                  c.used == Folder::HomeShare ? samples : decltype(samples){});
        auto here = c.filesHere;
        std::sort(here.begin(), here.end());
        EXPECT_EQ(namesIn(run.workDir.path()), here) << "nothing is copied where it started";
    }
}

}  // namespace vek::realterm
