/*
 * Tests a channel that reads and writes text files by line or by field and saves through a
 * temporary file renamed over the target. The fixture puts the channel on a wrapper that logs
 * calls, makes chosen ones fail, shortens writes or stops after a given call. Tests of format come
 * first, then the order of calls in a save, then saves and reads that break off at one call after
 * another, with the folder compared before and after. One test replaces the disk with a model that
 * can lose power, and the last holds finished files back before placing them.
 */
#include "console/name_lookup.hpp"
#include "console/numbers.hpp"
#include "console/posix_file_system.hpp"
#include "console/run_failure.hpp"
#include "console/text_file.hpp"
#include "support/failure_of.hpp"
#include "support/fault_file_system.hpp"
#include "support/folder_names.hpp"
#include "support/model_file_system.hpp"
#include "support/temp_work_dir.hpp"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace vek {
namespace {

using test::failureOf;
using test::namesIn;
using test::save;

using test::FaultFileSystem;
using test::FileOperation;
using test::LoggedOperation;
using test::ModelFileSystem;
using test::operationName;
using test::TempWorkDir;

using Lines = std::vector<std::string>;

// What a save must leave alone: bytes, inode, modification time, mode.
struct Snapshot {
    std::string bytes;
    // Gives away a file replaced by another with the same bytes, since a rename brings in a new
    // inode.
    ino_t inode = 0;
    long long mtimeSeconds = 0;
    long mtimeNanoseconds = 0;
    mode_t mode = 0;
    bool operator==(const Snapshot&) const = default;
};

// Uses EXPECT, as ASSERT can't be used in a function that returns a value. The bytes are read
// after the status, which leaves the modification time unaffected.
Snapshot snapshotOf(const TempWorkDir& workDir, const std::string& name)
{
    struct stat info {};
    EXPECT_EQ(::stat(name.c_str(), &info), 0) << name;
    return {workDir.readFile(name), info.st_ino, info.st_mtim.tv_sec, info.st_mtim.tv_nsec,
            info.st_mode};
}

// Reading the folder takes a descriptor of its own, which is counted too. It is the same one more
// in each call, so counts can be compared with each other but don't stand alone.
std::size_t openDescriptors()
{
    const auto entries = std::filesystem::directory_iterator("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

// Reads the file to its end through the given channel. When a call fails, the exception leaves the
// channel open, and its owner has to end it.
Lines load(TextFile& file, std::string_view name)
{
    file.openInput(name);
    Lines lines;
    while (!file.atEnd())
        lines.push_back(file.readWholeLine());
    file.close();
    return lines;
}

// The bytes a save of these lines must give: CR LF after each line, the last one included.
std::string joined(const Lines& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// Large enough that the data goes out in more than one write, some while
// lines are still being written and the rest at close().
Lines manyLines(char letter)
{
    // 3000 lines of 50 letters and a line end of 2 bytes make 156,000 bytes.
    return Lines(3000, std::string(50, letter));
}

// The order of the members matters: the wrapper is built on the disk and the channel on the
// wrapper. They are destroyed in reverse, so the channel ends while the disk and the folder are
// still there.
class TextFileTest : public ::testing::Test {
  protected:
    TempWorkDir workDir;
    PosixFileSystem disk;
    FaultFileSystem faults{disk};
    TextFile file{faults};
};

TEST_F(TextFileTest, WritesRecordsWithoutBlanks)
{
    struct Case {
        std::vector<RecordValue> values;
        std::string bytes;
    };
    // Numbers stand bare and strings in quotes, which keeps a comma or outer blanks inside a
    // string. An empty string still gives its two quotes, and an empty record gives a bare line
    // end.
    const Case cases[] = {
        {{7.0f, 0.0f, 50.0f, 33.0f, std::string("E")}, "7,0,50,33,\"E\"\r\n"},
        {{2.5f, -3.0f, 0.1f, 1e20f, std::string(), std::string(" a,b ")},
         "2.5,-3,0.1,1E+20,\"\",\" a,b \"\r\n"},
        {{}, "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        file.openOutput("Vek.dat");
        file.writeRecord(c.values);
        file.close();
        EXPECT_EQ(workDir.readFile("Vek.dat"), c.bytes);
    }
}

TEST_F(TextFileTest, RecordsReadBackAsWritten)
{
    // The numbers are ones whose decimal text could lose digits: 123456.7 needs all seven to come
    // back as the same float.
    const std::vector<std::vector<RecordValue>> records = {
        {7.0f, 0.0f, 50.0f, 33.0f, std::string("E")},
        {-3.0f, 2.5f, 0.1f, 1e20f, 1e-7f, 123456.7f, -0.5f},
        {std::string(" blanks kept "), std::string("a,b"), std::string(),
         std::string("\x82\x87\x97")},
    };
    for (const auto& record : records) {
        SCOPED_TRACE(record.size());
        file.openOutput("Vek.dat");
        file.writeRecord(record);
        file.writeRecord(record);
        file.close();
        file.openInput("Vek.dat");
        // The record was written twice, so reading the second copy shows that a field read stops
        // at the end of a line and the next one starts cleanly after it.
        for (int copy = 0; copy < 2; ++copy) {
            for (const RecordValue& value : record) {
                const std::string field = file.readField();
                // Numbers are compared by value, since their text may take several forms, and
                // strings byte for byte.
                if (const float* number = std::get_if<float>(&value))
                    EXPECT_EQ(numericValue(field), *number) << field;
                else
                    EXPECT_EQ(field, std::get<std::string>(value));
            }
        }
        EXPECT_TRUE(file.atEnd());
        file.close();
    }
}

TEST_F(TextFileTest, LinesReadBackByteForByte)
{
    std::string everyByte;
    for (int byte = 0; byte < 256; ++byte) {
        // A line feed would end the line early, and byte 26 is kept out as well. The carriage
        // return stays in: byte 14 follows it, so it is not part of a line end and must come back
        // as data.
        if (byte != '\n' && byte != 26) everyByte += static_cast<char>(byte);
    }
    const Lines lines = {"", "  blanks  ", "a, \"quoted\", b", everyByte, "last"};
    save(file, "FR3.DAT", lines);
    EXPECT_EQ(workDir.readFile("FR3.DAT"), joined(lines));
    EXPECT_EQ(load(file, "FR3.DAT"), lines);
}

TEST_F(TextFileTest, LastLineWithoutLineEndIsStillALine)
{
    // Three endings in one file: CR LF, a bare line feed, and the end of the file.
    workDir.writeFile("FR3.DAT", "one\r\ntwo\nthree");
    file.openInput("FR3.DAT");
    EXPECT_EQ(file.readWholeLine(), "one");
    EXPECT_EQ(file.readWholeLine(), "two");
    EXPECT_FALSE(file.atEnd());
    EXPECT_EQ(file.readWholeLine(), "three");
    EXPECT_TRUE(file.atEnd());
    // Reading past the end is a failure, not an empty line, so callers have to ask atEnd first.
    EXPECT_EQ(failureOf([&] { file.readWholeLine(); }), FailureKind::Other);
}

TEST_F(TextFileTest, ShortWritesStillWriteEverything)
{
    // Each write takes at most 777 bytes, so the channel must go on from where the last one
    // stopped.
    faults.limitWrites(777);
    const Lines lines = manyLines('s');
    save(file, "FR3.DAT", lines);
    EXPECT_EQ(workDir.readFile("FR3.DAT"), joined(lines));
    // 156,000 / 777 gives 200 in whole numbers, so more than 200 writes are needed. This proves
    // that the limit took effect.
    EXPECT_GT(faults.count(FileOperation::Write), joined(lines).size() / 777);
}

TEST_F(TextFileTest, OperationsNeedTheRightChannel)
{
    EXPECT_EQ(failureOf([&] { file.openInput("missing.dat"); }), FailureKind::NotFound);
    // Ending a channel that was never opened is no failure.
    EXPECT_EQ(failureOf([&] { file.close(); }), std::nullopt);
    EXPECT_EQ(failureOf([&] { file.abandon(); }), std::nullopt);
    // The plus turns each lambda into a plain function pointer; without it each would have a type
    // of its own and the list could not be formed.
    const auto usesOfTheChannel = {
        +[](TextFile& f) { f.readField(); },
        +[](TextFile& f) { f.readWholeLine(); },
        +[](TextFile& f) { f.atEnd(); },
        +[](TextFile& f) { f.writeLine("x"); },
    };
    for (const auto use : usesOfTheChannel)
        EXPECT_EQ(failureOf([&] { use(file); }), FailureKind::Other);

    workDir.writeFile("in.dat", "a\r\n");
    file.openInput("in.dat");
    EXPECT_EQ(failureOf([&] { file.writeLine("x"); }), FailureKind::Other);
    // Opening again without a close is allowed: the input is let go and the channel turns to
    // output.
    file.openOutput("out.dat");
    EXPECT_EQ(failureOf([&] { file.readField(); }), FailureKind::Other);
    EXPECT_EQ(failureOf([&] { file.atEnd(); }), FailureKind::Other);
    file.close();
    // A second close does nothing, and the file of the first one stays in place.
    file.close();
    EXPECT_EQ(workDir.readFile("in.dat"), "a\r\n");
    EXPECT_EQ(workDir.readFile("out.dat"), "");
}

TEST_F(TextFileTest, UnfinishedOutputNeverReplacesTheTarget)
{
    struct Case {
        std::string_view how;
        // Takes the optional itself, not the channel, so that a case can also destroy the channel.
        void (*end)(std::optional<TextFile>&);
    };
    const Case cases[] = {
        {"openInput", [](std::optional<TextFile>& f) { f->openInput("other.dat"); }},
        {"openOutput", [](std::optional<TextFile>& f) { f->openOutput("other.dat"); }},
        {"abandon", [](std::optional<TextFile>& f) { f->abandon(); }},
        {"destructor", [](std::optional<TextFile>& f) { f.reset(); }},
    };
    workDir.writeFile("Vek.dat", "7,0,50,33,\"E\"\r\n");
    workDir.writeFile("other.dat", "other\r\n");
    const Snapshot before = snapshotOf(workDir, "Vek.dat");
    const std::size_t descriptors = openDescriptors();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        std::optional<TextFile> channel(std::in_place, disk);
        channel->openOutput("Vek.dat");
        // A record is already written, so there is unsaved data that could reach the target by
        // mistake.
        channel->writeRecord(std::vector<RecordValue>{1.0f, 2.0f, 3.0f, 4.0f, std::string("F")});
        c.end(channel);
        // Two of the cases leave the channel open on other.dat. It has to end here, before files
        // and descriptors are counted; for the openOutput case this drops a second unfinished
        // output as well.
        channel.reset();
        EXPECT_EQ(snapshotOf(workDir, "Vek.dat"), before);
        EXPECT_EQ(namesIn("."), (Lines{"Vek.dat", "other.dat"}));
        EXPECT_EQ(openDescriptors(), descriptors);
    }
}

TEST_F(TextFileTest, SaveMakesItsCallsInADurableOrder)
{
    workDir.writeFile("FR3.DAT", "old\r\n");
    save(file, "FR3.DAT", {"new"});
    std::vector<FileOperation> saving;
    for (const FileOperation operation : faults.operations()) {
        // Skips the lookups before the temporary file is created. After that each call is kept,
        // but writes in a row count as one, because their number depends on the buffering.
        const bool writing = operation == FileOperation::CreateExclusive || !saving.empty();
        if (writing && (saving.empty() || operation != FileOperation::Write ||
                        saving.back() != FileOperation::Write))
            saving.push_back(operation);
    }
    // Owner and mode are set before the sync so that it covers them, the rename waits until the
    // data is synced, and the directory sync comes last to make the new name itself durable. A
    // rename before the sync could leave an empty or partial file under the target's name after a
    // power cut.
    std::vector<FileOperation> expected = {FileOperation::CreateExclusive, FileOperation::Write};
    if (disk.runsAsRoot()) expected.push_back(FileOperation::ChangeOwner);
    expected.insert(expected.end(),
                    {FileOperation::ChangeMode, FileOperation::Sync, FileOperation::Close,
                     FileOperation::Rename, FileOperation::SyncDirectory});
    EXPECT_EQ(saving, expected) << faults.logText();
    EXPECT_EQ(workDir.readFile("FR3.DAT"), "new\r\n");
}

TEST_F(TextFileTest, TakenTemporaryNameIsNotReused)
{
    // The first temporary name counts as taken, so the save must try a second one and must not
    // touch the first.
    faults.failAt(FileOperation::CreateExclusive, EEXIST);
    save(file, "FR3.DAT", {"new"});
    std::vector<std::string> tried;
    for (const LoggedOperation& entry : faults.log()) {
        if (entry.operation == FileOperation::CreateExclusive) {
            EXPECT_TRUE(isTemporaryName(entry.name)) << entry.name;
            tried.push_back(entry.name);
        }
    }
    ASSERT_EQ(tried.size(), 2u);
    EXPECT_NE(tried[0], tried[1]);
    EXPECT_EQ(namesIn("."), (Lines{"FR3.DAT"}));
}

// Once rename has put the new file in place, every later read sees it; a
// failing directory sync is not reported as a failed save.
TEST_F(TextFileTest, DirectorySyncFailureAfterRenameIsASuccess)
{
    workDir.writeFile("FR3.DAT", "old\r\n");
    faults.failAt(FileOperation::SyncDirectory, EIO);
    EXPECT_EQ(failureOf([&] { save(file, "FR3.DAT", {"new"}); }), std::nullopt);
    EXPECT_EQ(workDir.readFile("FR3.DAT"), "new\r\n");
    // The failure is passed over, but the sync must still have been tried.
    EXPECT_EQ(faults.count(FileOperation::SyncDirectory), 1u);
}

// One call to break: the given occurrence of the operation, counted from 1, fails with the error,
// and the save must then report the kind.
struct SaveFault {
    FileOperation operation;
    int error;
    int occurrence;
    FailureKind kind;
    // The largest size_t, so writes are not shortened unless a case asks for it.
    std::size_t writeLimit = static_cast<std::size_t>(-1);
};

// A failed save leaves the old file exactly as it was (or no file), no
// temporary file and no open descriptor, and never renames after a failed
// sync. The next save then works.
TEST_F(TextFileTest, FailedSaveKeepsTheOldFile)
{
    using enum FileOperation;
    // Just a refusal to create the temporary file is reported this way. The same error from a
    // later step, such as EACCES from the rename, is reported as Other.
    constexpr FailureKind protectedDisk = FailureKind::PermissionDenied;
    constexpr FailureKind other = FailureKind::Other;
    const SaveFault cases[] = {
        {Status, EIO, 1, other},
        {Status, EACCES, 1, other},
        {CreateExclusive, EROFS, 1, protectedDisk},
        {CreateExclusive, EACCES, 1, protectedDisk},
        {CreateExclusive, EPERM, 1, protectedDisk},
        {CreateExclusive, ENOSPC, 1, other},
        {CreateExclusive, EDQUOT, 1, other},
        {CreateExclusive, EIO, 1, other},
        {CreateExclusive, ENAMETOOLONG, 1, other},
        {Write, ENOSPC, 1, other},
        {Write, ENOSPC, 2, other, 4096},
        {Write, EDQUOT, 3, other},
        {Write, EIO, 1, other},
        {Write, EROFS, 2, other},
        {ChangeOwner, EPERM, 1, other},
        {ChangeMode, EPERM, 1, other},
        {ChangeMode, EROFS, 1, other},
        {Sync, EIO, 1, other},
        {Sync, ENOSPC, 1, other},
        {Sync, EDQUOT, 1, other},
        {Sync, EROFS, 1, other},
        {Close, EIO, 1, other},
        {Close, ENOSPC, 1, other},
        {Close, EDQUOT, 1, other},
        {Rename, EPERM, 1, other},
        {Rename, EACCES, 1, other},
        {Rename, EIO, 1, other},
        {Rename, ENOSPC, 1, other},
        {Rename, EDQUOT, 1, other},
        {Rename, EROFS, 1, other},
    };
    const Lines oldLines = manyLines('o');
    const Lines newLines = manyLines('n');
    const std::size_t descriptors = openDescriptors();
    for (const SaveFault& c : cases) {
        for (const bool targetExists : {true, false}) {
            const bool changesAttributes = c.operation == ChangeOwner || c.operation == ChangeMode;
            if (changesAttributes && !targetExists)
                continue;  // a new file keeps the mode it was created with
            // The owner is changed only when running as root, so for other users this fault would
            // never come up.
            if (c.operation == ChangeOwner && !disk.runsAsRoot()) continue;
            SCOPED_TRACE(testing::Message()
                         << operationName(c.operation) << " #" << c.occurrence << " fails with "
                         << strerrorname_np(c.error) << (targetExists ? "" : ", new file"));
            std::filesystem::remove("FR3.DAT");
            std::optional<Snapshot> before;
            if (targetExists) {
                workDir.writeFile("FR3.DAT", joined(oldLines));
                before = snapshotOf(workDir, "FR3.DAT");
            }
            // A new wrapper for each case, so that occurrences are counted from the start of this
            // save.
            FaultFileSystem failing(disk);
            failing.failAt(c.operation, c.error, c.occurrence);
            failing.limitWrites(c.writeLimit);
            {
                // The channel lives in a block of its own: what it cleans up when destroyed must
                // be done before files and descriptors are checked.
                TextFile channel(failing);
                EXPECT_EQ(failureOf([&] { save(channel, "FR3.DAT", newLines); }), c.kind)
                    << failing.logText();
            }
            if (before) {
                EXPECT_EQ(snapshotOf(workDir, "FR3.DAT"), *before);
            }
            EXPECT_EQ(namesIn("."), targetExists ? Lines{"FR3.DAT"} : Lines{});
            EXPECT_EQ(openDescriptors(), descriptors);
            bool syncFailed = false;
            for (const LoggedOperation& entry : failing.log()) {
                // Fails on a rename that comes after a failed sync and on one that succeeded, as a
                // save that reports failure must not have replaced the file.
                EXPECT_FALSE(entry.operation == Rename && (syncFailed || entry.error == 0))
                    << failing.logText();
                syncFailed = syncFailed || (entry.operation == Sync && entry.error != 0);
            }
            // Goes to the disk directly, without the fault, to show that nothing left behind
            // blocks the next save.
            TextFile again(disk);
            save(again, "FR3.DAT", newLines);
            EXPECT_EQ(workDir.readFile("FR3.DAT"), joined(newLines));
        }
    }
}

TEST_F(TextFileTest, FailedReadingReportsItsKind)
{
    using enum FileOperation;
    struct Case {
        FileOperation operation;
        int error;
        int occurrence;
        FailureKind kind;
        // The cases for ListNames ask in lower case: with no file of that exact name, the lookup
        // has to list the folder to find FR3.DAT.
        std::string_view asked = "FR3.DAT";
    };
    // Only a file that is gone when it is opened counts as not found. Any other error, a refused
    // permission included, is Other, so that a file that exists isn't taken for a missing one.
    const Case cases[] = {
        {Status, EIO, 1, FailureKind::Other},
        {ListNames, EIO, 1, FailureKind::Other, "fr3.dat"},
        {ListNames, EACCES, 1, FailureKind::Other, "fr3.dat"},
        {OpenForReading, ENOENT, 1, FailureKind::NotFound},
        {OpenForReading, EACCES, 1, FailureKind::Other},
        {OpenForReading, EIO, 1, FailureKind::Other},
        {StatusOf, EIO, 1, FailureKind::Other},
        {MakeBlocking, EBADF, 1, FailureKind::Other},
        {Read, EIO, 1, FailureKind::Other},
        {Read, EIO, 2, FailureKind::Other},
    };
    // 2000 lines of 62 bytes make 124,000 bytes, enough for the case in which the second read
    // fails after the first has delivered lines.
    const Lines lines = Lines(2000, std::string(60, 'r'));  // more than one chunk
    workDir.writeFile("FR3.DAT", joined(lines));
    const Snapshot before = snapshotOf(workDir, "FR3.DAT");
    const std::size_t descriptors = openDescriptors();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << operationName(c.operation) << " #" << c.occurrence
                                        << " fails with " << strerrorname_np(c.error));
        FaultFileSystem failing(disk);
        failing.failAt(c.operation, c.error, c.occurrence);
        {
            TextFile channel(failing);
            EXPECT_EQ(failureOf([&] { load(channel, c.asked); }), c.kind) << failing.logText();
        }
        EXPECT_EQ(snapshotOf(workDir, "FR3.DAT"), before);
        EXPECT_EQ(namesIn("."), Lines{"FR3.DAT"});
        EXPECT_EQ(openDescriptors(), descriptors);
    }
}

// The machine stops after the k-th call of a save, for every k: the target is
// the old or the new file, whole, at most one temporary file is left, and the
// lookup never takes it for a data file.
TEST_F(TextFileTest, SaveStoppedAtAnyCallLeavesOldOrNewFile)
{
    const Lines oldLines = manyLines('o');
    const Lines newLines = manyLines('n');
    workDir.writeFile("FR3.DAT", joined(oldLines));
    // A complete save, run just to count its calls. Nothing else has gone through this wrapper, so
    // the length of its log is that number.
    save(file, "FR3.DAT", newLines);
    const std::size_t callsOfASave = faults.log().size();
    ASSERT_GT(callsOfASave, 5u);

    for (const bool targetExists : {true, false}) {
        // Both ends are included: with k = 0 no call gets through, and with the full count the
        // save completes.
        for (std::size_t k = 0; k <= callsOfASave; ++k) {
            SCOPED_TRACE(testing::Message() << "stopped after " << k << " calls"
                                            << (targetExists ? "" : ", new file"));
            for (const std::string& name : namesIn("."))
                std::filesystem::remove(name);
            if (targetExists) workDir.writeFile("FR3.DAT", joined(oldLines));
            FaultFileSystem stopping(disk);
            stopping.stopAfter(k);
            {
                TextFile channel(stopping);
                // The result is ignored, since whether the save reports a failure depends on k;
                // what counts is the state of the folder.
                failureOf([&] { save(channel, "FR3.DAT", newLines); });
            }
            Lines temporaries;
            for (const std::string& name : namesIn(".")) {
                if (isTemporaryName(name)) temporaries.push_back(name);
            }
            EXPECT_LE(temporaries.size(), 1u);
            if (std::filesystem::exists("FR3.DAT")) {
                const std::string bytes = workDir.readFile("FR3.DAT");
                // Length alone would not tell the two apart, as old and new have the same size, so
                // the bytes are compared.
                EXPECT_TRUE(bytes == joined(newLines) ||
                            (targetExists && bytes == joined(oldLines)))
                    << bytes.size() << " bytes";
            } else {
                // The target may be missing only if there was none before the save.
                EXPECT_FALSE(targetExists);
            }
            TextFile reader(disk);
            for (const std::string& temporary : temporaries) {
                // Even asked for by its exact name, a temporary file is not found, so half a save
                // can't be loaded as data.
                EXPECT_EQ(findName(disk, temporary), std::nullopt);
                EXPECT_EQ(failureOf([&] { reader.openInput(temporary); }), FailureKind::NotFound);
            }
            // A temporary file left in the folder must not be offered for some other missing name
            // either.
            EXPECT_EQ(failureOf([&] { reader.openInput("fr9.dat"); }), FailureKind::NotFound);
        }
    }
}

// A power cut after the k-th call of a save, for every k, loses every byte and
// every name that had not been synced: the target is still the old file or the
// new one, whole.
TEST(TextFileDurability, PowerCutAtAnyCallLeavesOldOrNewFile)
{
    const std::string oldBytes = joined(manyLines('o'));
    const Lines newLines = manyLines('n');
    const std::string newBytes = joined(newLines);
    std::size_t callsOfASave = 0;
    {
        // First a save that is not interrupted, which counts the calls and shows that the new
        // bytes outlast a power cut straight afterwards.
        ModelFileSystem model;
        model.putDurable("FR3.DAT", oldBytes);
        FaultFileSystem counting(model);
        TextFile file(counting);
        save(file, "FR3.DAT", newLines);
        callsOfASave = counting.log().size();
        model.powerCut();
        EXPECT_EQ(model.contentOf("FR3.DAT"), newBytes) << "a finished save is on the disk";
    }
    for (const bool targetExists : {true, false}) {
        for (std::size_t k = 0; k <= callsOfASave; ++k) {
            SCOPED_TRACE(testing::Message() << "power cut after " << k << " calls"
                                            << (targetExists ? "" : ", new file"));
            ModelFileSystem model;
            // Puts the old file there as already synced; otherwise the power cut would lose it
            // whatever the save did.
            if (targetExists) model.putDurable("FR3.DAT", oldBytes);
            FaultFileSystem stopping(model);
            stopping.stopAfter(k);
            {
                TextFile file(stopping);
                failureOf([&] { save(file, "FR3.DAT", newLines); });
            }
            // Comes after the channel's block, so that whatever the channel does on its way out
            // also happens before the power is cut.
            model.powerCut();
            const auto content = model.contentOf("FR3.DAT");
            if (content) {
                EXPECT_TRUE(*content == newBytes || (targetExists && *content == oldBytes))
                    << content->size() << " bytes";
            } else {
                EXPECT_FALSE(targetExists);
            }
            const Lines names = model.names();
            // The rename may be lost while the temporary name survives, so one leftover is
            // allowed.
            EXPECT_LE(std::count_if(names.begin(), names.end(), isTemporaryName), 1);
            // Asked in lower case, the lookup must find the target whenever it survived, and must
            // not settle for a temporary file when it did not.
            EXPECT_EQ(findName(model, "fr3.dat"),
                      content ? std::optional<std::string>("FR3.DAT") : std::nullopt);
        }
    }
}

}  // namespace
}  // namespace vek

namespace vek {
namespace {

// Staged files wait, whole and synced, until they are put in place; one
// dropped unplaced leaves nothing behind and the old file as it was.
TEST_F(TextFileTest, StagedFilesChangeNothingUntilPlaced)
{
    workDir.writeFile("FR3.DAT", "old\r\n");
    // Declared outside the block, so this staged file outlives it, while the one for FR4.DAT is
    // destroyed at its end without being placed.
    std::optional<StagedFile> kept;
    {
        file.openOutput("FR3.DAT");
        file.writeLine("new");
        // Staging finishes the file in place of close(): its data is complete, but the rename is
        // left to place().
        kept.emplace(file.stage());
        TextFile other(disk);
        other.openOutput("FR4.DAT");
        other.writeLine("dropped");
        const StagedFile dropped = other.stage();
        EXPECT_EQ(dropped.target(), "FR4.DAT");
    }
    EXPECT_EQ(workDir.readFile("FR3.DAT"), "old\r\n");
    // The dropped file has taken its temporary file with it; the one left belongs to the file
    // still waiting.
    EXPECT_EQ(namesIn(".").size(), 2u) << "FR3.DAT and one temporary file";
    EXPECT_EQ(faults.count(FileOperation::Rename), 0u);
    kept->place();
    EXPECT_EQ(workDir.readFile("FR3.DAT"), "new\r\n");
    EXPECT_EQ(namesIn("."), (Lines{"FR3.DAT"}));

    // The second rename is the one to fail, because placing the first file has already used one.
    faults.failAt(FileOperation::Rename, EIO, 2);
    file.openOutput("FR3.DAT");
    file.writeLine("newer");
    StagedFile failing = file.stage();
    // The failure comes after staging went well: the old content must stay and the temporary file
    // must go, just as when an ordinary save fails.
    EXPECT_EQ(failureOf([&] { failing.place(); }), FailureKind::Other);
    EXPECT_EQ(workDir.readFile("FR3.DAT"), "new\r\n");
    EXPECT_EQ(namesIn("."), (Lines{"FR3.DAT"}));
}

}  // namespace
}  // namespace vek
