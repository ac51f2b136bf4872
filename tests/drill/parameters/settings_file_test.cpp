/*
 * Exercises writeSettings through what it leaves in Vek.dat: the exact bytes, the values
 * readSettings gets back, and the state after a failed or interrupted write. The fixture gives
 * each test a temporary folder and a console with a log of its file calls. Tests that inject a
 * fault build a second console for it, so the fixture's own stays fault-free for reading the
 * result. The last test drives the whole drill with typed keys, because it checks what remains in
 * DrillState and on the screens when saving fails.
 */
#include "console/console.hpp"
#include "console/numbers.hpp"
#include "console/run_failure.hpp"
#include "drill/frame/run_drill.hpp"
#include "drill/parameters/settings_file.hpp"
#include "drill/state/drill_state.hpp"
#include "support/failure_of.hpp"
#include "support/fault_file_system.hpp"
#include "support/folder_names.hpp"
#include "support/temp_work_dir.hpp"
#include "support/test_console.hpp"

#include <bit>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::failureOf;
using test::save;

using test::FaultFileSystem;
using test::FileOperation;
using test::namesIn;
using test::TempWorkDir;

// A console whose every file call passes through a fault injector.
class WriteSettingsTest : public ::testing::Test {
  protected:
    // Declared before the console so that the folder is set up first and taken down last; the
    // tests name their files relative to it.
    TempWorkDir workDir;
    test::TestConsole console;
    FaultFileSystem& faults = console.files;

    // Reads into a fresh record on each call, so a value from an earlier read cannot pass for one
    // from the file.
    SettingsRecord readBack()
    {
        SettingsRecord read;
        readSettings(console, read);
        return read;
    }
};

// The old and new records differ in all five fields, so a file that mixed parts of both would
// match neither text.
constexpr std::string_view oldFile = "1,2,3,4,\"F\"\r\n";
const SettingsRecord newSettings = {7, 0, 50, 33, "E"};
constexpr std::string_view newFile = "7,0,50,33,\"E\"\r\n";

TEST_F(WriteSettingsTest, OneLineOfShortestNumbersAndTheQuotedDirection)
{
    struct Case {
        SettingsRecord settings;
        std::string_view bytes;
    };
    const Case cases[] = {
        {{7, 0, 50, 33, "E"}, "7,0,50,33,\"E\"\r\n"},
        {{6.6f, 2.5f, 1, 1000, "f"}, "6.6,2.5,1,1000,\"f\"\r\n"},
        {{0.1f, -0.4f, 100, 1234.5f, "F"}, "0.1,-0.4,100,1234.5,\"F\"\r\n"},
        {{3.5f, 5, 0.5f, 33.33333f, "e"}, "3.5,5,0.5,33.33333,\"e\"\r\n"},
        {{0, 0, 0, 0, ""}, "0,0,0,0,\"\"\r\n"},
    };
    // The cases share one folder, so each write after the first replaces a file. The last line is
    // shorter than the one before it, so a leftover tail would show.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bytes));
        writeSettings(console, c.settings);
        EXPECT_EQ(workDir.readFile("Vek.dat"), c.bytes);
    }
}

TEST_F(WriteSettingsTest, EveryFileWrittenReadsBack)
{
    // Each number here has a text of at most seven digits that reads back to the same float, so
    // the comparisons below can be exact, even for the smallest denormal.
    const SettingsRecord exact[] = {
        {7, 0, 50, 33, "E"},
        {6.6f, 2.5f, 1, 1000, "f"},
        {1.2f, -0.4f, 100, 1e30f, "F"},
        {0.0005f, 3, 99.99999f, 1.234567e-20f, "e"},
        {std::numeric_limits<float>::denorm_min(), 1, 1, 1, "E"},
    };
    for (const auto& settings : exact) {
        SCOPED_TRACE(settings.direction + std::to_string(settings.musicSpeed));
        writeSettings(console, settings);
        const SettingsRecord read = readBack();
        EXPECT_EQ(read.foreground, settings.foreground);
        EXPECT_EQ(read.background, settings.background);
        EXPECT_EQ(read.flashTime, settings.flashTime);
        EXPECT_EQ(read.musicSpeed, settings.musicSpeed);
        EXPECT_EQ(read.direction, settings.direction);
    }

    // Any float at all: the file keeps seven digits, reads without a failure
    // (the largest floats included), and writing what was read changes nothing.
    std::mt19937 random(5);
    std::vector<float> values = {std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::lowest(),
                                 std::numeric_limits<float>::min(), 0.1f + 0.2f, 1.0f / 3};
    // Random bit patterns cover the whole exponent range, denormals included; those that mean
    // infinity or NaN are dropped. The fixed seed repeats the same values on each run.
    while (values.size() < 400) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(value)) values.push_back(value);
    }
    const char* directions[] = {"E", "e", "F", "f"};
    // The 400 values make 100 records. The directions take turns: i = 4 uses "e", and i = 16 is
    // back at "E".
    for (std::size_t i = 0; i + 4 <= values.size(); i += 4) {
        const SettingsRecord settings = {values[i], values[i + 1], values[i + 2], values[i + 3],
                                         directions[i / 4 % 4]};
        writeSettings(console, settings);
        const std::string written = workDir.readFile("Vek.dat");
        SCOPED_TRACE(written);
        const SettingsRecord read = readBack();
        const float sent[] = {settings.foreground, settings.background, settings.flashTime,
                              settings.musicSpeed};
        const float got[] = {read.foreground, read.background, read.flashTime, read.musicSpeed};
        // Rounding to seven digits moves a value by at most half a unit in the seventh digit, 5e-7
        // of the value when its digits start at 1.000000. The bound of 1e-6 leaves room for the
        // rounding back to float.
        for (int field = 0; field < 4; ++field)
            EXPECT_LE(std::fabs(got[field] - sent[field]), 1e-6f * std::fabs(sent[field])) << field;
        EXPECT_EQ(read.direction, settings.direction);
        writeSettings(console, read);
        EXPECT_EQ(workDir.readFile("Vek.dat"), written);
    }
}

TEST_F(WriteSettingsTest, AFileInUpperCaseIsReplacedUnderItsOwnName)
{
    workDir.writeFile("VEK.DAT", oldFile);
    writeSettings(console, newSettings);
    // The listing must hold this one name: a second file called Vek.dat, or a temporary one left
    // behind, would fail here.
    EXPECT_EQ(namesIn("."), std::vector<std::string>{"VEK.DAT"});
    EXPECT_EQ(workDir.readFile("VEK.DAT"), newFile);
}

TEST_F(WriteSettingsTest, AFailedWriteLeavesTheOldFileWhole)
{
    struct Case {
        std::string name;
        FileOperation operation;
        int error;
        FailureKind kind;
    };
    const Case cases[] = {
        {"write-protected disk", FileOperation::CreateExclusive, EROFS,
         FailureKind::PermissionDenied},
        {"full disk", FileOperation::Write, ENOSPC, FailureKind::Other},
        {"device error at sync", FileOperation::Sync, EIO, FailureKind::Other},
        {"quota at close", FileOperation::Close, EDQUOT, FailureKind::Other},
        {"rename refused", FileOperation::Rename, EIO, FailureKind::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        workDir.writeFile("Vek.dat", oldFile);
        // A new console for each case keeps one case's fault out of the next.
        test::TestConsole faulty;
        FaultFileSystem& failing = faulty.files;
        failing.failAt(c.operation, c.error);
        EXPECT_EQ(failureOf([&] { writeSettings(faulty, newSettings); }), c.kind)
            << failing.logText();
        EXPECT_EQ(workDir.readFile("Vek.dat"), oldFile);
        // Anything the failed write had created beside the old file must be gone too.
        EXPECT_EQ(namesIn("."), std::vector<std::string>{"Vek.dat"});
    }
}

TEST_F(WriteSettingsTest, AFileMarkedReadOnlyIsNotReplaced)
{
    workDir.writeFile("Vek.dat", oldFile);
    // On POSIX systems a rename needs write permission on the folder, not on the file it replaces,
    // so these bits alone would not stop the replacement.
    std::filesystem::permissions("Vek.dat", std::filesystem::perms::owner_read |
                                                std::filesystem::perms::group_read);
    EXPECT_EQ(failureOf([&] { writeSettings(console, newSettings); }), FailureKind::Other);
    EXPECT_EQ(workDir.readFile("Vek.dat"), oldFile);
}

TEST_F(WriteSettingsTest, AMachineThatStopsAnywhereLeavesTheOldFileOrTheNew)
{
    workDir.writeFile("Vek.dat", oldFile);
    writeSettings(console, newSettings);
    // A clean run gives the number of file calls to interrupt; the check below keeps the loop from
    // passing with next to nothing tried.
    const std::size_t calls = faults.log().size();
    ASSERT_GT(calls, 3u);
    for (std::size_t stop = 0; stop < calls; ++stop) {
        SCOPED_TRACE(stop);
        // Only Vek.dat is put back between rounds; whatever else a stopped write leaves in the
        // folder is still there for the next one.
        workDir.writeFile("Vek.dat", oldFile);
        {
            test::TestConsole faulty;
            faulty.files.stopAfter(stop);
            // The kind of failure is ignored, since only the file left behind matters here.
            failureOf([&] { writeSettings(faulty, newSettings); });
        }
        // Never a short or an empty file: the next start reads all five fields.
        const std::string left = workDir.readFile("Vek.dat");
        EXPECT_TRUE(left == oldFile || left == newFile) << left;
        EXPECT_NO_THROW(readBack());
    }
}

// The write-protect and bad-data screens after the last parameter screen.
TEST_F(WriteSettingsTest, AFailureAtTheEndOfTheScreensKeepsTheNewValuesForTheRun)
{
    struct Case {
        std::string name;
        FileOperation operation;
        int error;
        std::string_view message;
    };
    const Case cases[] = {
        {"write-protected", FileOperation::CreateExclusive, EROFS,
         "Check Disk for Write Protect On."},
        {"full disk", FileOperation::Write, ENOSPC, "Suspect Bad Data File."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        workDir.writeFile("Vek.dat", oldFile);
        test::TestConsole faulty;
        test::ScriptedTerminal& local = faulty.terminal;
        faulty.files.failAt(c.operation, c.error);
        local.type("\n4\n\n50\n33\nf\n\n4\nM\nx\n");
        DrillState state;
        EXPECT_EQ(runDrill(faulty, state), 0);
        // Screens are counted from 0 along the typed lines: 6 is the failure message, answered by
        // the empty line after "f", and 7 is the menu, answered by the second "4".
        const VirtualScreen& failed = local.screensAtKeys.at(6);
        EXPECT_EQ(failed.rowText(10).substr(42, c.message.size()), c.message);
        EXPECT_EQ(workDir.readFile("Vek.dat"), oldFile);
        EXPECT_EQ(state.settings.flashTime, 50);
        EXPECT_EQ(state.settings.direction, "f");
        // The menu follows, and the next visit shows the values kept.
        EXPECT_EQ(local.screensAtKeys.at(7).rowText(17).substr(30, 16), "Select by Number");
        EXPECT_EQ(local.screensAtKeys.at(8).rowText(20).substr(20, 18), "Press ENTER to Ign");
    }
}

}  // namespace
}  // namespace vek
