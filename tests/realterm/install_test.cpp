#include "realterm/drill_run.hpp"
#include "support/folder_names.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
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

// `cmake --install` of the tested build. ctest installs once for every test
// (VEK_TEST_INSTALL_PREFIX), since installs of one build tree at the same time
// race on its install manifest; run by hand, a test installs into a prefix of
// its own.
class Installation {
  public:
    Installation()
    {
        if (const char* shared = std::getenv("VEK_TEST_INSTALL_PREFIX"); shared && *shared) {
            prefix_ = shared;
            succeeded_ = fs::exists(prefix_ / "bin/vek");
            if (!succeeded_) log_ = "nothing installed in " + prefix_.string();
            return;
        }
        prefix_ = ownPrefix_.emplace().path();
        const fs::path log = prefix_ / "install.log";
        const std::string command = "cmake --install " + quoted(VEK_BUILD_DIR) + " --prefix " +
                                    quoted(prefix_) + " >" + quoted(log) + " 2>&1";
        const int status = std::system(command.c_str());
        succeeded_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!succeeded_) log_ = fileText(log);
    }
    bool succeeded() const { return succeeded_; }
    const std::string& log() const { return log_; }
    fs::path operator/(const fs::path& relative) const { return prefix_ / relative; }
    fs::path samples() const { return *this / "share/vek"; }

  private:
    std::optional<TempDir> ownPrefix_;
    fs::path prefix_;
    bool succeeded_ = false;
    std::string log_;
};

std::string bytesOf(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A file packed by gzip, as man and dpkg read it.
std::string unpacked(const fs::path& path)
{
    const TempDir folder;
    const fs::path text = folder.path() / "text";
    const std::string command = "gzip -dc " + quoted(path) + " >" + quoted(text);
    if (std::system(command.c_str()) != 0) return "";
    return bytesOf(text);
}

using test::namesIn;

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

struct CommandResult {
    int status = -1;  // as waitpid gives it
    std::string output;
    std::string errors;
};

// The installed start command as a script runs it: no terminal, standard
// input from /dev/null.
CommandResult runCommand(const Launch& launch, const std::vector<std::string>& arguments)
{
    const TempDir captures;
    const fs::path output = captures.path() / "out";
    const fs::path errors = captures.path() / "err";
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
        environment.emplace_back(*entry);
    for (const auto& [name, value] : launch.environment) {
        const std::string assignment = name + "=";
        std::erase_if(environment, [&](const std::string& e) { return e.starts_with(assignment); });
        if (value) environment.push_back(name + "=" + *value);
    }
    std::vector<char*> environmentPointers;
    for (auto& entry : environment)
        environmentPointers.push_back(entry.data());
    environmentPointers.push_back(nullptr);
    std::string program = launch.program.string();
    std::vector<std::string> argumentTexts = arguments;
    std::vector<char*> argumentPointers = {program.data()};
    for (auto& argument : argumentTexts)
        argumentPointers.push_back(argument.data());
    argumentPointers.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        const int input = open("/dev/null", O_RDONLY);
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (input < 0 || out < 0 || err < 0 || chdir(launch.workDir.c_str()) != 0) _exit(127);
        dup2(input, 0);
        dup2(out, 1);
        dup2(err, 2);
        execve(program.c_str(), argumentPointers.data(), environmentPointers.data());
        _exit(127);
    }
    CommandResult result;
    waitpid(child, &result.status, 0);
    result.output = fileText(output);
    result.errors = fileText(errors);
    return result;
}

int exitStatus(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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

    // The page names the folder this install put the samples in.
    const std::string page = unpacked(installed / "share/man/man1/vek.1.gz");
    EXPECT_NE(page.find(".I " + installed.samples().string() + "/\n"), std::string::npos) << page;
    EXPECT_EQ(page.find('@'), std::string::npos) << "a name left unreplaced";
    EXPECT_EQ(namesIn(installed / "share/doc/vek"),
              (std::vector<std::string>{"README.md", "changelog.gz", "copyright"}));
    const std::string changelog = unpacked(installed / "share/doc/vek/changelog.gz");
    EXPECT_TRUE(std::regex_search(changelog, std::regex("^vek \\([0-9.]+\\) unstable; ")))
        << changelog;
    EXPECT_TRUE(bytesOf(installed / "share/doc/vek/copyright").starts_with("Format: "));
    // Stripped: no symbol table, no debugging sections.
    for (const char* program :
         {"libexec/vek/tavrin", "libexec/vek/quilmar", "libexec/vek/vek-tool"}) {
        if (!fs::exists(installed / program)) continue;
        const std::string bytes = bytesOf(installed / program);
        EXPECT_EQ(bytes.find(std::string(".symtab\0", 8)), std::string::npos) << program;
        EXPECT_EQ(bytes.find(".debug_info"), std::string::npos) << program;
    }
}

// README's uninstall recipe: the files of the install manifest, then the
// folders of our own. Checked without removing anything the other tests use;
// their install keeps a list of its own, beside the learner's.
TEST_F(Install, TheManifestAndThreeFoldersAreAllThereIsToRemove)
{
    if (std::getenv("VEK_TEST_INSTALL_PREFIX") == nullptr) GTEST_SKIP() << "not the shared install";
    const fs::path prefix = fs::canonical(*installation / ".");
    std::vector<std::string> listed;
    std::ifstream manifest(fs::path(VEK_BUILD_DIR) / "install_manifest_tests.txt");
    for (std::string line; std::getline(manifest, line);)
        if (!line.empty()) listed.push_back(fs::path(line).lexically_normal().string());
    std::sort(listed.begin(), listed.end());
    std::vector<std::string> files;
    std::vector<std::string> folders;
    for (const auto& entry : fs::recursive_directory_iterator(prefix)) {
        if (entry.is_directory())
            folders.push_back(fs::relative(entry.path(), prefix).string());
        else
            files.push_back(entry.path().lexically_normal().string());
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(listed, files);
    // Left once the files are gone: the prefix's common folders, and ours.
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (std::vector<std::string>{"bin", "libexec", "libexec/vek", "share",
                                                 "share/doc", "share/doc/vek", "share/man",
                                                 "share/man/man1", "share/vek"}));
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

// The start command's own failures are one line each on stderr, said before
// anything is written: no shell message, no folder made for nothing.
TEST_F(Install, TheStartCommandsOwnFailuresAreOneLineEach)
{
    enum class DataHome { Folder, AFile, Unset };
    struct Case {
        const char* name;
        DataHome dataHome;
        std::vector<std::pair<std::string, std::optional<std::string>>> environment;
        bool onATerminal;
        int status;
        std::string_view says;
    };
    const Case cases[] = {
        {"no HOME", DataHome::Unset, {{"HOME", std::nullopt}}, true, 1, "vek: HOME is not set"},
        {"data home names a file",
         DataHome::AFile,
         {},
         true,
         1,
         "vek: cannot make the folder for your files"},
        {"not a terminal", DataHome::Folder, {}, false, 2, "vek: VEK needs a terminal"},
        {"TERM unset",
         DataHome::Folder,
         {{"TERM", std::nullopt}},
         true,
         2,
         "vek: VEK needs a terminal: TERM is not set."},
        {"TERM dumb",
         DataHome::Folder,
         {{"TERM", "dumb"}},
         true,
         2,
         "vek: VEK cannot draw on a terminal of type \"dumb\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dataHome;
        const TempDir captures;
        const fs::path file = dataHome.path() / "a-file";
        std::ofstream(file) << "mine\n";
        StartCommandRun run(*installation, c.dataHome == DataHome::AFile ? file.string()
                                           : c.dataHome == DataHome::Folder
                                               ? dataHome.path().string()
                                               : std::optional<std::string>());
        run.launch.environment.insert(run.launch.environment.end(), c.environment.begin(),
                                      c.environment.end());
        run.launch.standardError = captures.path() / "stderr";
        if (!c.onATerminal) run.launch.standardInput = "/dev/null";

        PtySession session(run.launch);
        const auto exit = session.waitExit(5s);
        ASSERT_TRUE(exit.has_value());
        EXPECT_EQ(exitStatus(exit->status), c.status);
        const std::string errors = fileText(captures.path() / "stderr");
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_TRUE(errors.starts_with(c.says)) << errors;
        EXPECT_EQ(session.bytesRead(), 0u);
        EXPECT_EQ(namesIn(dataHome.path()), std::vector<std::string>{"a-file"});
        EXPECT_EQ(bytesOf(file), "mine\n");
        EXPECT_TRUE(namesIn(run.home.path()).empty());
        EXPECT_TRUE(namesIn(run.workDir.path()).empty());
    }
}

// A locale that is named but not installed here (as an ssh login forwards
// the other machine's) leaves the drill in ASCII, which it refuses; the start
// command falls back to C.UTF-8.
TEST_F(Install, ALocaleWithoutUtf8FallsBackToCUtf8)
{
    using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;
    const Environment cases[] = {
        {{"LC_ALL", std::nullopt}, {"LANG", "xx_YY.UTF-8"}},
        {{"LC_ALL", std::nullopt}, {"LC_CTYPE", "UTF-8"}},
        {{"LC_ALL", "C"}},
        {{"LC_ALL", std::nullopt}, {"LANG", std::nullopt}, {"LC_CTYPE", std::nullopt}},
    };
    for (const auto& environment : cases) {
        SCOPED_TRACE(environment.back().first + "=" +
                     environment.back().second.value_or("(unset)"));
        const TempDir dataHome;
        StartCommandRun run(*installation, dataHome.path().string());
        run.launch.environment.insert(run.launch.environment.end(), environment.begin(),
                                      environment.end());
        startAndLeave(run.launch);
    }
}

// The commands need no terminal and work in the data folder the drill would
// use; --help and --version and a wrong command line touch nothing.
TEST_F(Install, TheCommandLineHandsOverOrExplainsItself)
{
    const TempDir dataHome;
    const StartCommandRun run(*installation, dataHome.path().string());
    const fs::path folder = dataHome.path() / "vek";

    const CommandResult help = runCommand(run.launch, {"--help"});
    EXPECT_EQ(exitStatus(help.status), 0);
    for (const std::string_view line : {"vek import FILE FIRST-UNIT [--columns ORDER] [--yes]",
                                        "vek export UNIT|set N FILE [--yes]", "vek check",
                                        "vek progress [UNIT]", "vek next [--all]"})
        EXPECT_NE(help.output.find(line), std::string::npos) << line << "\n" << help.output;
    EXPECT_NE(help.output.find("data folder: " + folder.string() + "\n"), std::string::npos)
        << help.output;
    EXPECT_EQ(help.errors, "");

    const CommandResult version = runCommand(run.launch, {"--version"});
    EXPECT_EQ(exitStatus(version.status), 0);
    // The version, then each optional library and whether it is here.
    EXPECT_TRUE(std::regex_search(version.output, std::regex("^vek [0-9]+(\\.[0-9]+)*\n")))
        << version.output;
    EXPECT_NE(version.output.find("\n  packages, zip: "), std::string::npos) << version.output;
    const CommandResult helpImport = runCommand(run.launch, {"help", "import"});
    EXPECT_EQ(exitStatus(helpImport.status), 0);
    EXPECT_TRUE(helpImport.output.starts_with("usage: vek import FILE")) << helpImport.output;

    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"--bogus"}, {"lessons"}, {"-x", "check"}}) {
        SCOPED_TRACE(wrong.front());
        const CommandResult refused = runCommand(run.launch, wrong);
        EXPECT_EQ(exitStatus(refused.status), 2);
        EXPECT_EQ(refused.output, "");
        EXPECT_TRUE(refused.errors.starts_with("vek: unknown ")) << refused.errors;
        EXPECT_NE(refused.errors.find("\nusage: vek"), std::string::npos) << refused.errors;
    }
    EXPECT_FALSE(fs::exists(folder)) << "nothing made for a question";

    if (!fs::exists(*installation / "libexec/vek/vek-tool")) GTEST_SKIP() << "no vek-tool";
    const CommandResult check = runCommand(run.launch, {"check"});
    EXPECT_EQ(exitStatus(check.status), 0) << check.output << check.errors;
    EXPECT_EQ(namesIn(folder), namesIn(installation->samples())) << "seeded as for the drill";
    const CommandResult exported = runCommand(run.launch, {"export", "3", "unit3.txt"});
    EXPECT_EQ(exitStatus(exported.status), 0) << exported.output << exported.errors;
    EXPECT_TRUE(fs::is_regular_file(run.workDir.path() / "unit3.txt"))
        << "written where the command was given";
    EXPECT_FALSE(fs::exists(folder / "unit3.txt"));
}

// The start command of the source tree shares the installed one's code; what
// needs no program is answered before anything is built.
TEST(SourceStartCommand, AnswersAndRefusesBeforeBuilding)
{
    // Not from __FILE__: a compiler cache may make that path relative.
    const fs::path command = fs::path(VEK_SOURCE_DIR) / "vek";
    ASSERT_TRUE(fs::exists(command)) << command;
    const TempDir workDir;
    const TempDir home;
    Launch launch;
    launch.program = command;
    launch.workDir = workDir.path();
    launch.environment = {{"HOME", home.path().string()}, {"XDG_DATA_HOME", std::nullopt}};

    const CommandResult help = runCommand(launch, {"--help"});
    EXPECT_EQ(exitStatus(help.status), 0);
    EXPECT_TRUE(help.output.starts_with("usage: vek")) << help.output;
    EXPECT_NE(help.output.find("data folder: " + (home.path() / ".local/share/vek").string()),
              std::string::npos)
        << help.output;
    const CommandResult version = runCommand(launch, {"--version"});
    // The version first, then the libraries when the programs are built.
    EXPECT_TRUE(std::regex_search(version.output, std::regex("^vek [0-9]+(\\.[0-9]+)*\n")))
        << version.output;
    // A locale named but not installed: no warning of bash's, only the fallback.
    Launch missingLocale = launch;
    missingLocale.environment.emplace_back("LC_ALL", "xx_YY.UTF-8");
    const CommandResult quiet = runCommand(missingLocale, {"--version"});
    EXPECT_EQ(quiet.errors, "");
    EXPECT_EQ(quiet.output, version.output);
    const CommandResult wrong = runCommand(launch, {"--frobnicate"});
    EXPECT_EQ(exitStatus(wrong.status), 2);
    EXPECT_TRUE(wrong.errors.starts_with("vek: unknown option '--frobnicate'\nusage: vek"))
        << wrong.errors;
    // Standard input is /dev/null here: no terminal, so no build and no folder.
    const CommandResult drill = runCommand(launch, {});
    EXPECT_EQ(exitStatus(drill.status), 2);
    EXPECT_EQ(drill.errors,
              "vek: VEK needs a terminal: standard input and output must both be one.\n");
    EXPECT_TRUE(namesIn(home.path()).empty());
    EXPECT_TRUE(namesIn(workDir.path()).empty());

    // Only the drill's own names make the current folder the data folder,
    // in any letter case: a friends.dat is no FR<number>.DAT.
    struct Case {
        std::string_view file;
        bool dataFolder;
    };
    for (const Case c : {Case{"friends.dat", false}, Case{"settings.frn", false},
                         Case{"fr21.dat", true}, Case{"SET2.frn", true}, Case{"vek.DAT", true}}) {
        SCOPED_TRACE(c.file);
        const TempDir here;
        std::ofstream(here.path() / c.file) << "x";
        Launch inHere = launch;
        inHere.workDir = here.path();
        const CommandResult said = runCommand(inHere, {"--help"});
        const fs::path expected = c.dataFolder ? here.path() : home.path() / ".local/share/vek";
        EXPECT_NE(said.output.find("data folder: " + expected.string() + "\n"), std::string::npos)
            << said.output;
    }
}

}  // namespace vek::realterm

namespace vek::realterm {

namespace {

void writeScript(const fs::path& path, std::string_view text)
{
    std::ofstream(path) << text;
    fs::permissions(path, fs::perms::owner_all);
}

// A copy of the start command in a tree of its own, with a built tree faked:
// the programs and cmake are scripts that say they ran.
class SourceTree {
  public:
    SourceTree()
    {
        const fs::path source = VEK_SOURCE_DIR;
        fs::copy_file(source / "vek", root() / "vek");
        fs::copy_file(source / "CMakeLists.txt", root() / "CMakeLists.txt");
        fs::copy(source / "tools", root() / "tools");
        fs::create_directories(root() / "console");
        std::ofstream(root() / "console/screen.cpp") << "// a source\n";
        fs::create_directories(root() / "build");
        std::ofstream(root() / "build/CMakeCache.txt") << "";
        for (const char* program : {"tavrin", "quilmar"})
            writeScript(root() / "build" / program, "#!/bin/sh\n");
        writeScript(root() / "build/vek-tool", "#!/bin/sh\necho \"tool $*\"\n");
        fs::create_directories(tools_.path() / "bin");
        writeScript(tools_.path() / "bin/cmake",
                    "#!/bin/sh\necho \"$*\" >>\"" + builds().string() + "\"\n");
        // Every package there: the test says nothing about installing them.
        writeScript(tools_.path() / "bin/dpkg-query", "#!/bin/sh\necho 'install ok installed'\n");
        // All of it made long ago, as a checkout is before anyone edits it.
        const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (const auto& entry : fs::recursive_directory_iterator(root()))
            fs::last_write_time(entry.path(), longAgo);
        fs::last_write_time(root(), longAgo);

        launch_.program = root() / "vek";
        launch_.workDir = workDir_.path();
        const char* const path = std::getenv("PATH");
        launch_.environment = {
            {"HOME", home_.path().string()},
            {"XDG_DATA_HOME", std::nullopt},
            {"PATH", (tools_.path() / "bin").string() + ":" + (path != nullptr ? path : "")}};
    }
    fs::path root() const { return tree_.path(); }
    // One line per build the start command asked cmake for.
    int buildsSoFar() const
    {
        std::ifstream log(builds());
        int count = 0;
        for (std::string line; std::getline(log, line);)
            count += line.starts_with("--build ") ? 1 : 0;
        return count;
    }
    CommandResult run(const std::vector<std::string>& arguments) const
    {
        return runCommand(launch_, arguments);
    }

  private:
    fs::path builds() const { return tools_.path() / "builds"; }
    TempDir tree_;
    TempDir tools_;
    TempDir workDir_;
    TempDir home_;
    Launch launch_;
};

}  // namespace

// A start with nothing changed asks no build tool: it takes a second on a
// loaded machine. Any change to the tree builds again, once.
TEST(SourceStartCommand, BuildsOnlyAfterAChangeOfTheSources)
{
    const SourceTree tree;
    struct Step {
        std::string_view change;
        std::function<void()> make;
        int builds;  // by the end of the step
    };
    const Step steps[] = {
        {"a first start", [] {}, 1},
        {"nothing changed", [] {}, 1},
        {"a source edited", [&] { std::ofstream(tree.root() / "console/screen.cpp") << "//\n"; },
         2},
        {"nothing changed since", [] {}, 2},
        {"a source removed", [&] { fs::remove(tree.root() / "console/screen.cpp"); }, 3},
        {"a folder added", [&] { fs::create_directory(tree.root() / "extras"); }, 4},
        {"the build folder alone changed",
         [&] { std::ofstream(tree.root() / "build/vek-build.log") << "more\n"; }, 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        const CommandResult checked = tree.run({"check"});
        EXPECT_EQ(exitStatus(checked.status), 0) << checked.errors;
        EXPECT_EQ(checked.output, "tool check\n");
        EXPECT_EQ(tree.buildsSoFar(), step.builds);
    }
    fs::remove(tree.root() / "build/vek-tool");
    tree.run({"check"});
    EXPECT_EQ(tree.buildsSoFar(), 5) << "a program gone is built again";
}

}  // namespace vek::realterm
