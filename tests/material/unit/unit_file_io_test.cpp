/*
 * Reads and writes unit files in a temporary folder to pin down when a file counts as a proper
 * unit and what a write-back must preserve. Three lines make an item, English, French and
 * phonetic, so line n lands in the item at index (n - 1) / 3. A reading keeps what it got before
 * any trouble, and the flags beside it tell whether the file is a unit that may be replaced.
 */
#include "console/posix_file_system.hpp"
#include "material/unit/unit_file_io.hpp"
#include "support/failure_of.hpp"
#include "support/fault_file_system.hpp"
#include "support/temp_work_dir.hpp"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vek {
namespace {

using namespace std::string_view_literals;

std::string linesOf(std::size_t count, std::string_view prefix = "line ")
{
    std::string bytes;
    for (std::size_t i = 1; i <= count; ++i)
        bytes += std::string(prefix) + std::to_string(i) + "\r\n";
    return bytes;
}

class UnitFileIoTest : public ::testing::Test {
  protected:
    TempWorkDir workDir;
    PosixFileSystem disk;
};

TEST_F(UnitFileIoTest, TellsAProperUnitFromWhatCouldBeReadOfAnotherFile)
{
    struct Case {
        std::string_view label;
        std::string bytes;  // empty: a folder of that name
        std::size_t lineCount;
        bool readToEnd;
        bool endedInsideItem;
        bool proper;
    };
    // A proper unit needs 60 lines or more, read to the end, with no NUL byte. Thirty lines are
    // ten whole items and read to the end, yet too few; 59 stop before the last phonetic line, so
    // endedInsideItem is set. The overlong line is not counted, which leaves 7, and it spoils the
    // unit even when it comes after the 60th.
    const Case cases[] = {
        {"60 lines", linesOf(60), 60, true, false, true},
        {"60 lines, the last without a line end", linesOf(59) + "last", 60, true, false, true},
        {"63 lines", linesOf(63), 63, true, false, true},
        {"30 lines", linesOf(30), 30, true, false, false},
        {"59 lines", linesOf(59), 59, false, true, false},
        {"empty", "", 0, false, true, false},
        {"a NUL byte", linesOf(4) + std::string("x\0y\r\n", 5) + linesOf(55), 60, true, false,
         false},
        {"a megabyte line", linesOf(7) + std::string(1 << 20, 'a') + "\r\n", 7, false, false,
         false},
        {"a line too long after the 60th", linesOf(60) + std::string(1 << 20, 'a'), 60, false,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        workDir.writeFile("FR5.DAT", c.bytes);
        const UnitReading reading = readUnitFile(disk, "FR5.DAT");
        EXPECT_TRUE(reading.found);
        EXPECT_EQ(reading.lineCount, c.lineCount);
        EXPECT_EQ(reading.readToEnd, c.readToEnd);
        EXPECT_EQ(reading.endedInsideItem, c.endedInsideItem);
        EXPECT_EQ(reading.isProperUnit(), c.proper);
    }
}

// A file of short lines with no end (a log, a disk image) is read no further
// than far beyond any unit, and is none: a write-back would cut it short.
TEST_F(UnitFileIoTest, AFileOfManyMegabytesIsReadNoFurtherAndIsNoUnit)
{
    std::string bytes = linesOf(60);
    // Passes 17 MiB in lines that are each short, so it is the total size that stops the reading,
    // not a long line.
    while (bytes.size() <= (17u << 20))
        bytes += "a short line after the items\r\n";
    workDir.writeFile("FR5.DAT", bytes);
    const UnitReading reading = readUnitFile(disk, "FR5.DAT");
    EXPECT_TRUE(reading.found);
    EXPECT_FALSE(reading.readToEnd);
    EXPECT_FALSE(reading.isProperUnit());
    EXPECT_EQ(reading.items[19].phonetic, "line 60");
}

TEST_F(UnitFileIoTest, KeepsWhatCameBeforeTheTroubleInItsPlaces)
{
    // Seven lines are two whole items and the English of the third; the megabyte line after them
    // is dropped, so that French stays empty.
    workDir.writeFile("FR5.DAT", linesOf(7) + std::string(1 << 20, 'a'));
    const UnitReading reading = readUnitFile(disk, "FR5.DAT");
    EXPECT_EQ(reading.items[0].english, "line 1");
    EXPECT_EQ(reading.items[1].phonetic, "line 6");
    EXPECT_EQ(reading.items[2].english, "line 7");
    EXPECT_EQ(reading.items[2].french, "");
}

TEST_F(UnitFileIoTest, AMissingFileAndAFolderAreToldApart)
{
    EXPECT_FALSE(readUnitFile(disk, "FR5.DAT").found);
    std::filesystem::create_directory("FR6.DAT");
    const UnitReading folder = readUnitFile(disk, "FR6.DAT");
    EXPECT_TRUE(folder.found);
    EXPECT_FALSE(folder.isProperUnit());
    EXPECT_FALSE(readUnitFile(disk, "../FR5.DAT").found);
}

TEST_F(UnitFileIoTest, FindsTheNameInAnyLetterCaseAndWritesBackToIt)
{
    workDir.writeFile("fr5.dat", linesOf(63));
    UnitReading reading = readUnitFile(disk, "FR5.DAT");
    ASSERT_TRUE(reading.isProperUnit());
    // Comma, quotes and the blank at the end go into the file as they are; unlike a title, a unit
    // line is not quoted.
    reading.items[6].french = "le ch\x83teau, \"vieux\" ";
    writeUnitFile(disk, "FR5.DAT", reading.items, reading.linesAfterItems);

    EXPECT_FALSE(std::filesystem::exists("FR5.DAT"));
    std::string expected = linesOf(63);
    expected.replace(expected.find("line 20\r\n"), 7, "le ch\x83teau, \"vieux\" ");
    EXPECT_EQ(workDir.readFile("fr5.dat"), expected);
}

TEST_F(UnitFileIoTest, StoresEveryLineThatReadsBackAsOneLine)
{
    EXPECT_TRUE(canStoreLine(""));
    EXPECT_TRUE(canStoreLine(" a,\"b\"\tc\x82 "));
    EXPECT_TRUE(canStoreLine(std::string(255, 'x')));
    for (const std::string_view bad : {"a\rb"sv, "a\n"sv, "a\x1a"sv, "a\0b"sv}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(canStoreLine(bad));
    }
}

TEST_F(UnitFileIoTest, KeepsTheBytesAfterThe60thLineAsStored)
{
    struct Case {
        std::string_view label;
        std::string tail;
        std::string kept;
    };
    // The literal with the 0x1A byte is split because the a and f of the next word are hex digits
    // and would be read as part of the escape. That byte and what follows it are not kept, so a
    // write-back drops them.
    const Case cases[] = {
        {"CR LF lines", "a\r\nb\r\n", "a\r\nb\r\n"},
        {"a bare LF and a last line without an end", "a\nb", "a\nb"},
        {"a lone CR inside", "a\rb\r\n", "a\rb\r\n"},
        {"the end-of-file mark ends the data",
         "a\r\n\x1a"
         "after",
         "a\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        workDir.writeFile("FR5.DAT", linesOf(60) + c.tail);
        UnitReading reading = readUnitFile(disk, "FR5.DAT");
        ASSERT_TRUE(reading.isProperUnit());
        EXPECT_EQ(reading.bytesAfterItems, c.kept);
        reading.items[0].english = "new";
        writeUnitFileWithTail(disk, "FR5.DAT", reading.items, reading.bytesAfterItems);
        std::string expected = linesOf(60) + c.kept;
        expected.replace(0, 6, "new");
        EXPECT_EQ(workDir.readFile("FR5.DAT"), expected);
    }
}

TEST_F(UnitFileIoTest, AFileTheSystemWillNotReadIsNoUnitToReplace)
{
    workDir.writeFile("FR5.DAT", linesOf(60));
    // A failure at opening and one at reading both leave found true, so the file is not taken for
    // a missing one.
    for (const auto operation : {test::FileOperation::OpenForReading, test::FileOperation::Read}) {
        test::FaultFileSystem faulty(disk);
        faulty.failAt(operation, operation == test::FileOperation::Read ? EIO : EACCES);
        const UnitReading reading = readUnitFile(faulty, "FR5.DAT");
        EXPECT_TRUE(reading.found);
        EXPECT_TRUE(reading.readFailure.has_value());
        EXPECT_FALSE(reading.isProperUnit());
    }
    std::filesystem::create_directory("FR6.DAT");
    // A folder is told by isFolder and notAFile, and does not count as a read failure.
    const UnitReading folder = readUnitFile(disk, "FR6.DAT");
    EXPECT_TRUE(folder.isFolder);
    EXPECT_TRUE(folder.notAFile);
    EXPECT_FALSE(folder.readFailure.has_value());
}

}  // namespace
}  // namespace vek
