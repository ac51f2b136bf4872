/*
 * Runs the disk layer, and the text files built on it, against a real file system in a fresh
 * working directory for each test. The tests check what a save leaves behind: content, mode,
 * owner, inode and the names in the folder, where a forgotten temporary file would show. Calls
 * that could block run in a forked child with an alarm, and checks that need a full, read-only or
 * otherwise special disk run in such a child on a tmpfs of its own. A child reports through a pipe
 * as text, and an empty text means success.
 */
#include "console/name_lookup.hpp"
#include "console/posix_file_system.hpp"
#include "console/run_failure.hpp"
#include "console/text_file.hpp"
#include "support/failure_of.hpp"
#include "support/folder_names.hpp"
#include "support/temp_work_dir.hpp"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <linux/fs.h>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vek {
namespace {

using test::failureOf;
using test::namesIn;
using test::save;

using test::TempWorkDir;

using Lines = std::vector<std::string>;

std::string firstLine(TextFile& file, std::string_view name)
{
    file.openInput(name);
    std::string line = file.readWholeLine();
    file.close();
    return line;
}

struct stat statusOf(const std::string& name, bool followLinks = true)
{
    struct stat info {};
    // lstat describes a link itself, stat the file it leads to.
    EXPECT_EQ(followLinks ? ::stat(name.c_str(), &info) : ::lstat(name.c_str(), &info), 0) << name;
    return info;
}

// The umask belongs to the whole process and setting it is what returns the old one, so the
// constructor keeps that value and the destructor puts it back, even when a test leaves early.
class UmaskScope {
  public:
    explicit UmaskScope(mode_t mask) : previous_(::umask(mask)) {}
    ~UmaskScope() { ::umask(previous_); }

  private:
    mode_t previous_;
};

// Runs the check in a child process under a time limit, so that a call that
// blocks shows up as a failed test instead of a stuck run. The check returns
// "" when all is well, "skip: why" when the machine cannot run it, or what
// went wrong.
std::string inChild(const std::function<std::string()>& check, unsigned seconds = 20)
{
    // A failed expectation inside the child would be recorded only in the child's copy of the test
    // framework. The result therefore has to travel back as text through this pipe.
    int channel[2];
    if (::pipe(channel) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ::alarm(seconds);
        std::string message;
        // An exception must not leave this block, or it would unwind into the child's copy of the
        // running test.
        try {
            message = check();
        } catch (const std::exception& error) {
            message = std::string("exception: ") + error.what();
        }
        // The message goes out in one piece at the end, so a child killed by the alarm has sent
        // nothing. The _exit that follows runs no destructors or exit handlers, which leaves
        // everything copied from the parent alone.
        const ssize_t ignored = ::write(channel[1], message.data(), message.size());
        static_cast<void>(ignored);
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string message;
    char buffer[256];
    ssize_t count = 0;
    // Reading ends when the last write end of the pipe is closed, which is why the parent closes
    // its own first. Draining the pipe before waitpid also keeps a child with a long message from
    // blocking on a full pipe.
    while ((count = ::read(channel[0], buffer, sizeof buffer)) > 0)
        message.append(buffer, static_cast<std::size_t>(count));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The alarm has no handler in the child, so SIGALRM ends it; that signal means the time limit
    // passed, and another one means a crash.
    if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGALRM ? "hung" : "killed by a signal";
    return message;
}

std::string kindName(std::optional<FailureKind> kind)
{
    if (!kind) return "no failure";
    return RunFailure(*kind).what();
}

// GTEST_SKIP returns from this function only, so a caller makes this its last statement. An
// outcome without the six characters "skip: " must be empty to pass.
void expectFromChild(const std::string& outcome)
{
    if (outcome.starts_with("skip: ")) GTEST_SKIP() << outcome.substr(6);
    EXPECT_EQ(outcome, "");
}

class PosixFileSystemTest : public ::testing::Test {
  protected:
    // Members are built in the order of declaration: the working directory is entered first, and
    // the disk must exist before the text file that is given it.
    TempWorkDir workDir;
    PosixFileSystem disk;
    TextFile file{disk};
};

TEST_F(PosixFileSystemTest, SaveKeepsModeAndOwner)
{
    // Giving a file to another owner takes root's rights, so the owner is checked only when the
    // tests have them.
    const bool asRoot = disk.runsAsRoot();
    for (const mode_t mode : {0600, 0640, 0644, 0664, 0666, 0755}) {
        SCOPED_TRACE(testing::Message() << std::oct << mode);
        workDir.writeFile("FR3.DAT", "old\r\n");
        ASSERT_EQ(::chmod("FR3.DAT", mode), 0);
        if (asRoot) {
            ASSERT_EQ(::chown("FR3.DAT", 1000, 1000), 0);
        }
        // A new inode number afterwards shows that another file took over the name. Its mode and
        // owner then had to be carried over, since a new file would not have them by itself.
        const ino_t oldInode = statusOf("FR3.DAT").st_ino;
        save(file, "FR3.DAT", {"new"});
        const struct stat after = statusOf("FR3.DAT");
        // The mask 07777 drops the file type and keeps the permission, set-id and sticky bits.
        EXPECT_EQ(after.st_mode & 07777, mode);
        EXPECT_NE(after.st_ino, oldInode);  // replaced, not rewritten in place
        if (asRoot) {
            EXPECT_EQ(after.st_uid, 1000u);
            EXPECT_EQ(after.st_gid, 1000u);
        }
        EXPECT_EQ(workDir.readFile("FR3.DAT"), "new\r\n");
    }
}

TEST_F(PosixFileSystemTest, NewFileTakesTheUmask)
{
    // A new file starts from 0666 less the bits of the mask: 022 leaves 0644, 002 leaves 0664 and
    // 077 leaves 0600.
    for (const auto& [mask, mode] :
         {std::pair<mode_t, mode_t>{022, 0644}, {002, 0664}, {077, 0600}}) {
        SCOPED_TRACE(testing::Message() << "umask " << std::oct << mask);
        // Without this the file of the pass before would be there, and a save keeps the mode of an
        // existing file.
        std::filesystem::remove("Vek.dat");
        const UmaskScope scope(mask);
        save(file, "Vek.dat", {"x"});
        EXPECT_EQ(statusOf("Vek.dat").st_mode & 07777, mode);
    }
}

TEST_F(PosixFileSystemTest, ReadOnlyMarkedFileIsNotReplaced)
{
    // None of these modes lets the owner write. The kernel would still allow a rename over such a
    // file, which needs only write permission on the folder, so the refusal has to come from
    // looking at the mode.
    for (const mode_t mode : {0444, 0400, 0555}) {
        SCOPED_TRACE(testing::Message() << std::oct << mode);
        workDir.writeFile("FR3.DAT", "old\r\n");
        ASSERT_EQ(::chmod("FR3.DAT", mode), 0);
        const struct stat before = statusOf("FR3.DAT");
        // The refusal comes on opening, before a line is written, and the checks after it show
        // that nothing was touched.
        EXPECT_EQ(failureOf([&] { file.openOutput("FR3.DAT"); }), FailureKind::Other);
        const struct stat after = statusOf("FR3.DAT");
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        EXPECT_EQ(workDir.readFile("FR3.DAT"), "old\r\n");
        EXPECT_EQ(namesIn("."), Lines{"FR3.DAT"});
        // The next pass writes the same file again and needs it writable.
        ASSERT_EQ(::chmod("FR3.DAT", 0644), 0);
    }
}

TEST_F(PosixFileSystemTest, SomethingOtherThanAFileIsRefusedWithoutWaiting)
{
    struct Case {
        std::string_view what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"FIFO", [] { ASSERT_EQ(::mkfifo("FR3.DAT", 0644), 0); }},
        {"directory", [] { std::filesystem::create_directory("FR3.DAT"); }},
        {"link to /dev/zero", [] { std::filesystem::create_symlink("/dev/zero", "FR3.DAT"); }},
        {"link to a directory", [] { std::filesystem::create_directory_symlink("/", "FR3.DAT"); }},
        {"link to itself", [] { std::filesystem::create_symlink("FR3.DAT", "FR3.DAT"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all deletes a link and not what it points to, which matters here because one of
        // the links leads to the root directory.
        std::filesystem::remove_all("FR3.DAT");
        c.make();
        struct stat before {};
        // stat would fail on the link to itself, so the entry is looked at without following it.
        ASSERT_EQ(::lstat("FR3.DAT", &before), 0);
        // Opening a FIFO waits for the other end and /dev/zero never runs out, so a missing check
        // would hang. In the child that turns into the outcome "hung".
        EXPECT_EQ(inChild([] {
                      PosixFileSystem childDisk;
                      TextFile childFile(childDisk);
                      std::string problems;
                      if (const auto kind = failureOf([&] { childFile.openInput("FR3.DAT"); });
                          kind != FailureKind::Other)
                          problems += "input: " + kindName(kind) + ". ";
                      if (const auto kind = failureOf([&] { save(childFile, "FR3.DAT", {"x"}); });
                          kind != FailureKind::Other)
                          problems += "output: " + kindName(kind) + ".";
                      return problems;
                  }),
                  "");
        struct stat after {};
        ASSERT_EQ(::lstat("FR3.DAT", &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(namesIn("."), Lines{"FR3.DAT"});
    }
}

TEST_F(PosixFileSystemTest, HugeFileWithoutLineEndCountsAsDamaged)
{
    {
        const int descriptor = ::open("FR3.DAT", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(descriptor, 0);
        // ftruncate makes a sparse file: 100 MiB of zero bytes with no line end, which take up
        // hardly any room on the disk.
        ASSERT_EQ(::ftruncate(descriptor, 100 * 1024 * 1024), 0);
        ::close(descriptor);
    }
    for (const bool asField : {false, true}) {
        SCOPED_TRACE(asField ? "field" : "line");
        file.openInput("FR3.DAT");
        // Both ways of reading have to give up with a failure instead of gathering the whole file
        // into one string.
        EXPECT_EQ(failureOf([&] { asField ? file.readField() : file.readWholeLine(); }),
                  FailureKind::Other);
        file.close();
    }
}

TEST_F(PosixFileSystemTest, NamesNeverLeaveTheDirectory)
{
    std::filesystem::create_directory("sub");
    workDir.writeFile("sub/FR3.DAT", "inside sub\r\n");
    workDir.writeFile("FR3.DAT", "here\r\n");
    workDir.writeFile("a\\b", "backslash\r\n");
    workDir.writeFile("FR", "cut at the NUL\r\n");
    workDir.writeFile(".vek-abc123", "a temporary file\r\n");
    // The listing is taken once all the decoy files exist; each attempt below must leave it
    // exactly as it is.
    const Lines entries = namesIn(".");
    // The explicit lengths 7 and 3 keep the NUL inside the string. A C call would stop there and
    // reach the existing file "FR", so a name passed on unchecked would be noticed. The names of
    // 256 and 300 bytes exceed the usual limit of 255, and the temporary file's name is refused in
    // either letter case.
    const std::string names[] = {
        "sub/FR3.DAT",
        "./FR3.DAT",
        "sub/../FR3.DAT",
        "../" + workDir.path().filename().string() + "/FR3.DAT",
        workDir.path().string() + "/FR3.DAT",
        "/etc/passwd",
        "..",
        ".",
        "sub",  // a directory, but the name alone is usable: only the type refuses it
        "a\\b",
        std::string("FR\0.DAT", 7),
        std::string("FR\0", 3),
        "",
        std::string(300, 'a'),
        std::string(256, 'F'),
        ".vek-abc123",
        ".VEK-ABC123",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const FailureKind expected = name == "sub" ? FailureKind::Other : FailureKind::NotFound;
        EXPECT_EQ(failureOf([&] { file.openInput(name); }), expected);
        // A save must be refused in the same way as a read, and the contents compared after the
        // loop show that none of the decoys was written.
        EXPECT_EQ(failureOf([&] { save(file, name, {"written"}); }), expected);
        EXPECT_EQ(namesIn("."), entries);
    }
    EXPECT_EQ(workDir.readFile("FR3.DAT"), "here\r\n");
    EXPECT_EQ(workDir.readFile("sub/FR3.DAT"), "inside sub\r\n");
    EXPECT_EQ(workDir.readFile("a\\b"), "backslash\r\n");
    EXPECT_EQ(workDir.readFile("FR"), "cut at the NUL\r\n");
}

// No shell and no command line ever sees a name, so a leading '-' or a name
// of the greatest length is as good as any other; the temporary name stays
// short whatever the target's.
TEST_F(PosixFileSystemTest, AnyUsableNameCanBeSavedAndRead)
{
    for (const std::string& name : {std::string("-rf"), std::string("--help.DAT"),
                                    std::string(255, 'L'), std::string("FR..DAT")}) {
        SCOPED_TRACE(name);
        // Unusable names give the same failure, so it is the save and the read after it that show
        // the name was accepted.
        EXPECT_EQ(failureOf([&] { file.openInput(name); }), FailureKind::NotFound);
        save(file, name, {"saved"});
        EXPECT_EQ(firstLine(file, name), "saved");
    }
}

TEST_F(PosixFileSystemTest, LookupIgnoresAsciiLetterCase)
{
    workDir.writeFile("FR3.DAT", "upper\r\n");
    EXPECT_EQ(firstLine(file, "fr3.dat"), "upper");
    EXPECT_EQ(firstLine(file, "Fr3.Dat"), "upper");
    // The save finds the existing spelling and replaces that file; a second entry in lower case
    // would show in the listing.
    save(file, "fr3.dat", {"written through the lower-case name"});
    EXPECT_EQ(namesIn("."), Lines{"FR3.DAT"});
    EXPECT_EQ(workDir.readFile("FR3.DAT"), "written through the lower-case name\r\n");

    // The exact name wins; among other spellings the same one every time.
    workDir.writeFile("fr3.dat", "lower\r\n");
    EXPECT_EQ(firstLine(file, "fr3.dat"), "lower");
    EXPECT_EQ(firstLine(file, "FR3.DAT"), "written through the lower-case name");
    // Both spellings are present now and neither is an exact match, so this pins down which of
    // them is chosen.
    EXPECT_EQ(findName(disk, "fR3.dAT"), "FR3.DAT");

    // Only ASCII letters fold: 130 and 144 are e and E with an acute accent.
    workDir.writeFile("\x82t\x82.DAT", "summer\r\n");
    // The first bytes differ, 0x90 against 0x82, and are not folded together. In the next check
    // only T and the extension differ in case, and the file is found.
    EXPECT_EQ(failureOf([&] { file.openInput("\x90t\x82.DAT"); }), FailureKind::NotFound);
    EXPECT_EQ(firstLine(file, "\x82T\x82.dat"), "summer");
}

// A file kept as a link stays a link: the save goes to the file it finally
// stands for, atomically in that file's folder, with its mode. A link that
// stands for nothing is left as it is. Reading follows links too.
TEST_F(PosixFileSystemTest, SavingThroughALinkWritesTheFileItStandsFor)
{
    const TempWorkDir elsewhere;  // the working directory until we go back
    elsewhere.writeFile("outside.dat", "outside\r\n");
    std::filesystem::current_path(workDir.path());
    workDir.writeFile("inside.dat", "inside\r\n");
    ::chmod((workDir.path() / "inside.dat").c_str(), 0600);
    ::chmod((elsewhere.path() / "outside.dat").c_str(), 0640);
    // This makes a chain of two links, so following only the first one would replace "hop" instead
    // of the file behind it.
    std::filesystem::create_symlink(elsewhere.path() / "outside.dat", elsewhere.path() / "hop");
    struct Case {
        std::filesystem::path pointed;
        std::filesystem::path finalFile;  // empty: the link stands for nothing
        std::string content;
        mode_t mode;
    };
    // The second case has a relative target, which counts from the folder holding the link. The
    // last one points to a file that does not exist, and its empty final path selects the other
    // branch below.
    const Case cases[] = {
        {workDir.path() / "inside.dat", workDir.path() / "inside.dat", "inside", 0600},
        {"inside.dat", workDir.path() / "inside.dat", "inside", 0600},
        {elsewhere.path() / "outside.dat", elsewhere.path() / "outside.dat", "outside", 0640},
        {elsewhere.path() / "hop", elsewhere.path() / "outside.dat", "outside", 0640},
        {workDir.path() / "nothing.dat", {}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointed);
        // Only the link of the pass before goes away here; the file it pointed to stays.
        std::filesystem::remove("FR3.DAT");
        std::filesystem::create_symlink(c.pointed, "FR3.DAT");
        const Lines here = namesIn(".");
        if (c.finalFile.empty()) {
            EXPECT_EQ(failureOf([&] { save(file, "FR3.DAT", {"new"}); }), FailureKind::Other);
            // The failed save must not have created the missing target either.
            EXPECT_FALSE(std::filesystem::exists(c.pointed));
        } else {
            EXPECT_EQ(firstLine(file, "FR3.DAT"), c.content);
            save(file, "FR3.DAT", {"new"});
            // The file is read directly by its path, so the check does not depend on the link
            // handling under test.
            std::ifstream pointed(c.finalFile, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(pointed), {}};
            EXPECT_EQ(bytes, "new\r\n");
            EXPECT_EQ(statusOf(c.finalFile).st_mode & 07777, c.mode);
            // Two cases share each final file and expect its first content. Writing in place
            // leaves the mode as it is.
            std::ofstream(c.finalFile, std::ios::binary) << c.content << "\r\n";  // for the next
        }
        // read_symlink throws when the entry is no link, so the test stops here if the link was
        // replaced by a file.
        ASSERT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status("FR3.DAT")));
        EXPECT_EQ(std::filesystem::read_symlink("FR3.DAT"), c.pointed);
        EXPECT_EQ(namesIn("."), here) << "no temporary file left here";
        EXPECT_EQ(namesIn(elsewhere.path()), (Lines{"hop", "outside.dat"})) << "nor there";
    }
}

// Two processes save the same file over and over while this one reads it: each
// read sees one whole version and the name is never missing.
TEST_F(PosixFileSystemTest, ReadersSeeOneWholeVersionWhileOthersSave)
{
    constexpr int saves = 200;
    // All the lines of a version are alike, so a mixture shows up as differing lines and a cut
    // version as fewer than 1000.
    const Lines firstVersion(1000, std::string(40, 'a'));
    save(file, "FR3.DAT", firstVersion);
    std::vector<pid_t> writers;
    for (const char letter : {'b', 'c'}) {
        const pid_t child = ::fork();
        if (child == 0) {
            PosixFileSystem ownDisk;
            TextFile ownFile(ownDisk);
            const Lines version(1000, std::string(40, letter));
            // failureOf gives an empty optional when nothing failed, so the exit status is 0 only
            // if all 200 saves went through.
            const bool saved = !failureOf([&] {
                for (int i = 0; i < saves; ++i)
                    save(ownFile, "FR3.DAT", version);
            });
            ::_exit(saved ? 0 : 1);
        }
        writers.push_back(child);
    }
    int reads = 0;
    std::string problem;
    // Reading goes on until both writers have ended or something went wrong; the count of running
    // writers is made anew in each round.
    for (std::size_t running = writers.size(); running > 0 && problem.empty();) {
        Lines lines;
        if (const auto kind = failureOf([&] {
                file.openInput("FR3.DAT");
                while (!file.atEnd())
                    lines.push_back(file.readWholeLine());
                file.close();
            }))
            problem = "reading gave " + kindName(kind);
        else if (lines.size() != 1000 ||
                 std::count(lines.begin(), lines.end(), lines.front()) != 1000)
            problem = "a mixed or short version of " + std::to_string(lines.size()) + " lines";
        ++reads;
        running = 0;
        for (pid_t& writer : writers) {
            int status = 0;
            // WNOHANG returns at once while the writer is still busy. A writer that has ended is
            // set to 0 and then left out, because waitpid with 0 would wait for any child in the
            // process group.
            if (writer > 0 && ::waitpid(writer, &status, WNOHANG) == writer) {
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) problem = "a writer failed";
                writer = 0;
            }
            running += writer > 0 ? 1 : 0;
        }
    }
    // After a problem writers may still be running. Waiting for them leaves no zombies and makes
    // sure that nobody is saving while the folder is listed below.
    for (const pid_t writer : writers) {
        if (writer > 0) ::waitpid(writer, nullptr, 0);
    }
    EXPECT_EQ(problem, "") << "after " << reads << " reads";
    EXPECT_EQ(namesIn("."), Lines{"FR3.DAT"});
}

// The checks below need a file system of their own: a small tmpfs mounted in
// a private mount namespace of a child process over the working directory.
std::string onPrivateTmpfs(const std::string& options,
                           const std::function<std::string(const std::string&)>& check)
{
    // The path is taken before the mount, because it names the place to mount on and to enter
    // again afterwards.
    const std::string directory = std::filesystem::current_path().string();
    return inChild([&]() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0) return "skip: no private mount namespace here";
        // Mount changes can spread from a new namespace to the one it was copied from. Making all
        // mounts private first keeps the tmpfs out of the rest of the system; it disappears with
        // the child, so nothing unmounts it.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return "skip: mounts cannot be made private";
        if (::mount("tmpfs", directory.c_str(), "tmpfs", 0, options.c_str()) != 0)
            return "skip: tmpfs cannot be mounted";
        // The current directory still refers to the folder underneath the mount. Only entering the
        // path again leads into the tmpfs.
        if (::chdir(directory.c_str()) != 0) return "cannot enter the tmpfs";
        return check(directory);
    });
}

// An expected kind of nullopt means that the call should succeed. A match adds an empty text, so
// the pieces can be strung together and stay empty when all is well.
std::string describe(std::string_view what, std::optional<FailureKind> kind,
                     std::optional<FailureKind> expected)
{
    if (kind == expected) return "";
    return std::string(what) + " gave " + kindName(kind) + " instead of " + kindName(expected) +
           ". ";
}

// Reading through a disk and text file of its own shows what is really stored, apart from any
// state of the one that saved. Each line ends in "|", so a file with the single line "old" gives
// "old|".
std::string readBack(const std::string& name)
{
    PosixFileSystem disk;
    TextFile file(disk);
    std::string content;
    file.openInput(name);
    while (!file.atEnd())
        content += file.readWholeLine() + "|";
    return content;
}

TEST_F(PosixFileSystemTest, FullDiskKeepsTheOldFile)
{
    expectFromChild(onPrivateTmpfs("size=16k", [](const std::string&) {
        PosixFileSystem childDisk;
        TextFile childFile(childDisk);
        save(childFile, "FR3.DAT", {"old"});
        std::string problems = describe(
            "a save too large for the disk",
            failureOf([&] { save(childFile, "FR3.DAT", Lines(400, std::string(60, 'n'))); }),
            FailureKind::Other);
        if (readBack("FR3.DAT") != "old|") problems += "the old file changed. ";
        if (namesIn(".") != Lines{"FR3.DAT"}) problems += "a temporary file is left. ";
        // This save has room only if the failed one gave back the space it had taken.
        problems += describe("a save that fits",
                             failureOf([&] { save(childFile, "FR3.DAT", {"new"}); }), std::nullopt);
        return problems;
    }));
}

TEST_F(PosixFileSystemTest, NoInodeLeftKeepsTheOldFile)
{
    // The root of the tmpfs takes one inode and the file the second.
    expectFromChild(onPrivateTmpfs("nr_inodes=2", [](const std::string&) {
        PosixFileSystem childDisk;
        TextFile childFile(childDisk);
        const int descriptor = ::open("FR3.DAT", O_WRONLY | O_CREAT, 0644);
        // If even this file cannot be made, the inodes are counted in another way and the test
        // would prove nothing.
        if (descriptor < 0) return std::string("skip: this tmpfs counts inodes differently");
        ::close(descriptor);
        // A save needs a temporary file beside the old one, and that would be the third inode.
        std::string problems =
            describe("a save with no inode left",
                     failureOf([&] { save(childFile, "FR3.DAT", {"new"}); }), FailureKind::Other);
        if (namesIn(".") != Lines{"FR3.DAT"}) problems += "something was created. ";
        return problems;
    }));
}

TEST_F(PosixFileSystemTest, ReadOnlyFileSystemIsAProtectedDisk)
{
    expectFromChild(onPrivateTmpfs("size=64k", [](const std::string& directory) {
        PosixFileSystem childDisk;
        TextFile childFile(childDisk);
        save(childFile, "FR3.DAT", {"old"});
        // The remount changes only the flags of the tmpfs already there, so the file saved before
        // stays in it.
        if (::chdir("/") != 0 ||
            ::mount(nullptr, directory.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0 ||
            ::chdir(directory.c_str()) != 0)
            return std::string("skip: the tmpfs cannot be made read-only");
        // A read-only disk gives PermissionDenied, unlike a file merely marked read-only, which
        // gives Other.
        std::string problems =
            describe("openOutput", failureOf([&] { childFile.openOutput("FR3.DAT"); }),
                     FailureKind::PermissionDenied);
        problems += describe("openOutput of a new file",
                             failureOf([&] { childFile.openOutput("Vek.dat"); }),
                             FailureKind::PermissionDenied);
        // Reading must go on working on the protected disk.
        if (readBack("FR3.DAT") != "old|") problems += "reading failed or the file changed. ";
        if (namesIn(".") != Lines{"FR3.DAT"}) problems += "something was created. ";
        return problems;
    }));
}

TEST_F(PosixFileSystemTest, ImmutableFileIsNotReplaced)
{
    expectFromChild(onPrivateTmpfs("size=64k", [](const std::string&) {
        PosixFileSystem childDisk;
        TextFile childFile(childDisk);
        save(childFile, "FR3.DAT", {"old"});
        const int descriptor = ::open("FR3.DAT", O_RDONLY);
        int flags = FS_IMMUTABLE_FL;
        // Setting this flag needs privileges and support from the file system, so a refusal skips
        // the test instead of failing it.
        if (descriptor < 0 || ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) != 0)
            return std::string("skip: files cannot be made immutable here");
        // Not even root can rename over an immutable file, so the save fails at the replacement
        // and has its temporary file to clear away.
        std::string problems =
            describe("saving an immutable file",
                     failureOf([&] { save(childFile, "FR3.DAT", {"new"}); }), FailureKind::Other);
        if (readBack("FR3.DAT") != "old|") problems += "the file changed. ";
        if (namesIn(".") != Lines{"FR3.DAT"}) problems += "a temporary file is left. ";
        flags = 0;
        ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags);
        ::close(descriptor);
        return problems;
    }));
}

}  // namespace
}  // namespace vek

namespace vek {
namespace {

// A file a person names outside the folder goes by its full path and no
// other: beside it the temporary file, through a link as a unit's save goes,
// and nothing in the working folder.
TEST_F(PosixFileSystemTest, FilesOutsideTheFolderGoByTheirFullPath)
{
    std::filesystem::create_directories("away/real");
    const std::string away = (workDir.path() / "away").string();
    // Each write goes through the whole cycle of opening, writing and closing, and a failure at
    // any step reaches the caller.
    const auto write = [&](const std::string& path, const Lines& lines) {
        file.openOutputAt(path);
        for (const std::string& line : lines)
            file.writeLine(line);
        file.close();
    };
    write(away + "/unit21.txt", {"new"});
    EXPECT_EQ(workDir.readFile("away/unit21.txt"), "new\r\n");
    write(away + "/unit21.txt", {"again"});
    EXPECT_EQ(workDir.readFile("away/unit21.txt"), "again\r\n");

    // The relative target counts from "away", where the link is, and not from the working folder.
    std::filesystem::create_symlink("real/kept.txt", "away/link.txt");
    workDir.writeFile("away/real/kept.txt", "old\r\n");
    write(away + "/link.txt", {"through"});
    EXPECT_TRUE(std::filesystem::is_symlink("away/link.txt"));
    EXPECT_EQ(workDir.readFile("away/real/kept.txt"), "through\r\n");

    // A relative path, one with "..", one ending in a slash and a bare name are all turned down as
    // NotFound, although "away/unit21.txt" would lead to an existing file from here.
    for (const std::string& path :
         {std::string("away/unit21.txt"), away + "/../away/x.txt", away + "/", std::string("x")})
        EXPECT_EQ(failureOf([&] { write(path, {"no"}); }), FailureKind::NotFound) << path;
    // This path has the right form, but its folder is missing, which is a different kind of
    // failure.
    EXPECT_EQ(failureOf([&] { write(away + "/missing/x.txt", {"no"}); }), FailureKind::Other);
    EXPECT_EQ(namesIn("."), (Lines{"away"}));
    EXPECT_EQ(namesIn("away"), (Lines{"link.txt", "real", "unit21.txt"}));

    // The disk layer reports a failure in its result, and a successful opening hands over
    // something the caller must close.
    const auto opened = disk.openForReading(away + "/unit21.txt");
    ASSERT_FALSE(opened.failed());
    disk.close(opened.value);
    // The file exists, yet a path in the wrong form gives ENOENT just as a missing file would; the
    // same goes for the "." part in the status call below.
    EXPECT_EQ(disk.openForReading("away/unit21.txt").error, ENOENT);
    EXPECT_EQ(disk.status(away + "/./unit21.txt", true).error, ENOENT);
    EXPECT_EQ(disk.workingFolder().value, std::filesystem::current_path().string());
}

}  // namespace
}  // namespace vek
