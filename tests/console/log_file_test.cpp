/*
 * Checks appendToLog and readLog through a FaultFileSystem laid over the real disk, which counts
 * and records operations and makes chosen ones fail. Appending puts the header into a new or empty
 * log, starts a fresh line after a cut record and answers false on failure. Reading gives nothing
 * when there is no log, but fails on a FIFO or a folder. The last test runs two processes against
 * one log and parses the result as pass records.
 */
#include "console/log_file.hpp"
#include "console/posix_file_system.hpp"
#include "material/progress/pass_log.hpp"
#include "support/failure_of.hpp"
#include "support/fault_file_system.hpp"
#include "support/temp_work_dir.hpp"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vek {
namespace {

using test::FaultFileSystem;
using test::FileOperation;

constexpr std::string_view header = "head\n";

class LogFileTest : public ::testing::Test {
  protected:
    TempWorkDir workDir;
    PosixFileSystem disk;
    // Built on disk, so it must stay declared after it: members are made in the order they are
    // declared.
    FaultFileSystem files{disk};
};

TEST_F(LogFileTest, EachRecordIsOneWriteAtTheEndAndANewLogGetsTheHeader)
{
    EXPECT_TRUE(appendToLog(files, "log.tsv", "one\nrow\n", header));
    EXPECT_TRUE(appendToLog(files, "log.tsv", "two\n", header));
    EXPECT_EQ(workDir.readFile("log.tsv"), "head\none\nrow\ntwo\n");
    // Two records and a header came to two writes, so the header travels in the same write as the
    // first record and no other process can get in between them.
    EXPECT_EQ(files.count(FileOperation::Write), 2u) << files.logText();

    // An empty log is as good as none; one of another letter case is ours.
    workDir.writeFile("OTHER.TSV", "");
    EXPECT_TRUE(appendToLog(files, "other.tsv", "three\n", header));
    EXPECT_EQ(workDir.readFile("OTHER.TSV"), "head\nthree\n");
    EXPECT_FALSE(std::filesystem::exists(workDir.path() / "other.tsv"));

    // A record cut short keeps its line to itself.
    workDir.writeFile("cut.tsv", "head\nrow cut sh");
    EXPECT_TRUE(appendToLog(files, "cut.tsv", "four\n", header));
    EXPECT_EQ(workDir.readFile("cut.tsv"), "head\nrow cut sh\nfour\n");
}

// A full disk cuts a record; the next one still starts a line of its own, on
// a log of any length (a hole of 70 MB makes it long at no cost).
TEST_F(LogFileTest, ARecordCutByAFullDiskNeverJoinsTheNext)
{
    workDir.writeFile("log.tsv", "head\n");
    std::filesystem::resize_file(workDir.path() / "log.tsv", 70'000'000);
    // The hole ends in a zero byte, not a line feed, so the record is written with a line feed
    // before it. Six bytes let through that line feed and "a rec". The next record finds the log
    // ending in c and puts a line feed first again, which gives the text expected below.
    files.limitWrites(6);
    EXPECT_FALSE(appendToLog(files, "log.tsv", "a record\n", header));
    files.limitWrites(std::numeric_limits<std::size_t>::max());
    EXPECT_TRUE(appendToLog(files, "log.tsv", "the next\n", header));
    const std::string bytes = workDir.readFile("log.tsv");
    EXPECT_EQ(bytes.substr(70'000'000), "\na rec\nthe next\n");
}

TEST_F(LogFileTest, ALogThatCannotBeWrittenIsReportedNeverThrown)
{
    // A fault is either an error planted in the file system or a real obstacle made in the folder,
    // so its function is handed both.
    struct Case {
        std::string name;
        std::function<void(FaultFileSystem&, const TempWorkDir&)> fault;
    };
    const Case cases[] = {
        {"read-only file system",
         [](FaultFileSystem& f, const TempWorkDir&) {
             f.failAt(FileOperation::OpenForAppending, EROFS);
         }},
        {"full disk",
         [](FaultFileSystem& f, const TempWorkDir&) { f.failAt(FileOperation::Write, ENOSPC); }},
        {"a short write", [](FaultFileSystem& f, const TempWorkDir&) { f.limitWrites(3); }},
        {"a failing listing",
         [](FaultFileSystem& f, const TempWorkDir&) { f.failAt(FileOperation::Status, EIO); }},
        {"a folder of that name",
         [](FaultFileSystem&, const TempWorkDir& dir) {
             std::filesystem::create_directory(dir.path() / "log.tsv");
         }},
        {"a link that stands for nothing",
         [](FaultFileSystem&, const TempWorkDir& dir) {
             std::filesystem::create_symlink(dir.path() / "gone", dir.path() / "log.tsv");
         }},
        {"a link to a folder",
         [](FaultFileSystem&, const TempWorkDir& dir) {
             std::filesystem::create_directory(dir.path() / "folder");
             std::filesystem::create_symlink(dir.path() / "folder", dir.path() / "log.tsv");
         }},
        {"a FIFO with no reader",
         [](FaultFileSystem&, const TempWorkDir& dir) {
             // An ordinary open for writing would wait here until a reader came, so the append
             // must also come back without waiting.
             ASSERT_EQ(::mkfifo((dir.path() / "log.tsv").c_str(), 0644), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkDir dir;
        PosixFileSystem realDisk;
        FaultFileSystem faulty(realDisk);
        c.fault(faulty, dir);
        // Starts as true so that a throw, which would skip the assignment, cannot pass for a
        // failure properly reported.
        bool written = true;
        EXPECT_NO_THROW(written = appendToLog(faulty, "log.tsv", "a record\n", header));
        EXPECT_FALSE(written) << faulty.logText();
        // Opening a dangling link with leave to create would make the file it points to; the
        // append must not do that.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "gone"));
        // Each successful open must have its close, on the failing ways out too, or a descriptor
        // would leak with every record that could not be written.
        const auto opened = std::count_if(
            faulty.log().begin(), faulty.log().end(), [](const test::LoggedOperation& entry) {
                return entry.operation == FileOperation::OpenForAppending && entry.error == 0;
            });
        EXPECT_EQ(static_cast<std::size_t>(opened), faulty.count(FileOperation::Close));
    }
}

// The log is read through a link, so it is written through it too: the pass
// lands in the file the link stands for, in another folder, and the link stays.
TEST_F(LogFileTest, ALogKeptAsALinkIsAppendedToWhereItLeads)
{
    const TempWorkDir elsewhere;
    elsewhere.writeFile("progress.tsv", "head\nold\n");
    std::filesystem::create_symlink(elsewhere.path() / "progress.tsv", workDir.path() / "LOG.TSV");
    // The log is given by a relative name, so the current folder must be the one with the link,
    // whatever making the second work folder did to it.
    std::filesystem::current_path(workDir.path());

    EXPECT_TRUE(appendToLog(files, "log.tsv", "new\n", header)) << files.logText();
    // An append that wrote a new file and renamed it over the old one would have put a plain file
    // in place of the link.
    EXPECT_TRUE(std::filesystem::is_symlink(workDir.path() / "LOG.TSV"));
    EXPECT_EQ(readLog(files, "log.tsv", 100), "head\nold\nnew\n");
    EXPECT_FALSE(std::filesystem::exists(workDir.path() / "log.tsv"));
}

TEST_F(LogFileTest, ReadsTheLogOrNothingAndNeverWaitsOnAFifo)
{
    // No log at all is an ordinary answer, not a failure, unlike the FIFO and the folder below.
    EXPECT_EQ(readLog(files, "log.tsv", 100), std::nullopt);
    workDir.writeFile("LOG.TSV", "0123456789");
    EXPECT_EQ(readLog(files, "log.tsv", 100), "0123456789");
    // The limit counts bytes from the start, and a longer log is cut there without an error.
    EXPECT_EQ(readLog(files, "log.tsv", 4), "0123");
    ASSERT_EQ(::mkfifo("fifo", 0644), 0);
    EXPECT_EQ(test::failureOf([&] { readLog(files, "fifo", 100); }), FailureKind::Other);
    std::filesystem::create_directory("folder");
    EXPECT_EQ(test::failureOf([&] { readLog(files, "folder", 100); }), FailureKind::Other);
}

// Two drills in one folder, each appending passes as fast as it can.
TEST_F(LogFileTest, TwoProcessesAppendingAtOnceKeepEveryRecordWhole)
{
    constexpr int recordsEach = 200;
    const auto appendPasses = [](const std::string& unit) {
        PosixFileSystem childDisk;
        for (int i = 0; i < recordsEach; ++i) {
            // The score runs from 0 to 20 and round again, and each record gets 20 minus the score
            // missed items. Record 0 thus has 20 rows of over 400 bytes, more than 8000 in one
            // append. Every row carries the record's number in its last field, so a row that
            // strayed into another record can be told.
            PassRecord pass{
                "2026-12-21T10:00:00+01:00", unit, PassDirection::EnglishToFrench, i % 21, {}};
            // Long records of several rows, so that a mixed write would show.
            for (int item = 1; item <= 20 - pass.score; ++item)
                pass.missed.push_back(
                    {item, std::string(200, 'f'), std::string(200, 'e'), std::to_string(i)});
            // A failed append ends the child with code 1. _exit is used because a forked child
            // must not run the test program's exit handlers or flush output buffers copied from
            // the parent.
            if (!appendToLog(childDisk, passLogName, passLogRows(pass), passLogHeader()))
                ::_exit(1);
        }
        ::_exit(0);
    };
    std::vector<pid_t> children;
    // Both children are started before either is waited for, so that their appends can overlap.
    for (const std::string unit : {"FR1.DAT", "FR2.DAT"}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // Never returns, so the child cannot go on to fork children of its own.
        if (child == 0) appendPasses(unit);
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    const PassLogReading reading = readPassLog(workDir.readFile(passLogName));
    EXPECT_EQ(reading.badLines, 0u);
    ASSERT_EQ(reading.passes.size(), 2u * recordsEach);
    std::map<std::string, int> next;
    for (const PassRecord& pass : reading.passes) {
        // The two files' records may alternate in any order, but each process wrote its own in
        // sequence, so counting per file tells which number the next one must have. A lost or
        // doubled record shows up as a wrong score.
        const int i = next[pass.unitFile]++;
        ASSERT_EQ(pass.score, i % 21) << pass.unitFile << " record " << i;
        ASSERT_EQ(pass.missed.size(), static_cast<std::size_t>(20 - pass.score));
        for (const MissedItem& item : pass.missed)
            ASSERT_EQ(item.typed, std::to_string(i));
    }
    EXPECT_EQ(next["FR1.DAT"], recordsEach);
    EXPECT_EQ(next["FR2.DAT"], recordsEach);
}

}  // namespace
}  // namespace vek
