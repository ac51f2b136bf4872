/*
 * Runs the export command and compares the status, both output streams and the files left behind.
 * The working folder is the data folder: a test puts units there, exports them, and reads the
 * written file or, for a refusal, checks that standard output is empty and the folder unchanged.
 * The path of the new file is taken from the caller's folder when one is given. For failing saves
 * a fault file system stands in front of the real disk and breaks one operation at a time.
 */
#include "cli_fixture.hpp"
#include "support/fault_file_system.hpp"

#include <cerrno>

namespace vek::test {
namespace {

using ExportCommandTest = CliTest;

TEST_F(ExportCommandTest, EveryBundledUnitExportedAndImportedBackIsTheSameByteForByte)
{
    // The set title lists do not start with FR, so the units come without them.
    copyBundled("FR");
    for (int unit = 1; unit <= 20; ++unit) {
        const std::string name = "FR" + std::to_string(unit) + ".DAT";
        SCOPED_TRACE(name);
        const std::string original = workDir.readFile(name);
        // From the second unit on out.txt is already there, and the import goes over an existing
        // unit, so both commands are given --yes.
        ASSERT_EQ(run({"export", std::to_string(unit), "out.txt", "--yes"}), 0) << err.str();
        EXPECT_EQ(out.str(),
                  folder() + "/out.txt: 20 items from " + name + " in " + folder() + "\n");
        ASSERT_EQ(run({"import", "out.txt", std::to_string(unit), "--yes"}), 0) << err.str();
        // The import has written over the unit itself, so this compares the file before and after
        // the round trip.
        EXPECT_EQ(workDir.readFile(name), original);
    }
}

TEST_F(ExportCommandTest, WritesTabSeparatedUtf8WithoutEmptyItems)
{
    // Nine lines make three items. The second has a tab inside its English, which must come out as
    // a blank, or the line would have four fields; the third is all empty and gives no line. The
    // fields change order on the way: a unit holds English, French, phonetic, the list French,
    // phonetic, English.
    workDir.writeFile("FR7.DAT", "the summer\r\nl'\x82t\x82\r\nlay-tay\r\na\ttab\r\n\r\n\r\n"
                                 "\r\n\r\n\r\n");
    EXPECT_EQ(run({"export", "7", "summer.txt"}), 0) << err.str();
    EXPECT_EQ(workDir.readFile("summer.txt"),
              "l'\xC3\xA9t\xC3\xA9\tlay-tay\tthe summer\r\n\t\ta tab\r\n");
}

TEST_F(ExportCommandTest, AWholeSetGoesOutUnitAfterUnit)
{
    copyBundled("FR");
    EXPECT_EQ(run({"export", "set", "1", "all.txt"}), 0) << err.str();
    EXPECT_EQ(out.str(),
              folder() + "/all.txt: 400 items from 20 units of set 1 in " + folder() + "\n");
    const std::string text = workDir.readFile("all.txt");
    // One line an item: 20 units of 20 items make 400, so no bundled item of this set is left out
    // as empty.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 400);
    EXPECT_TRUE(text.starts_with("Bonjour\t"));
}

TEST_F(ExportCommandTest, RefusesWithoutWriting)
{
    copyBundled("FR1.DAT");
    workDir.writeFile("taken.txt", "mine");
    // The length is given because a string made from the bare literal would end at the NUL byte: 6
    // + 1 + 4 + 2 = 13.
    workDir.writeFile("FR9.DAT", std::string("binary\0junk\r\n", 13));
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    };
    // Messages are compared by their beginning, so a case may stop where the advice starts. Status
    // 2 is for a command line that makes no sense, 1 for a sensible one that cannot be carried
    // out. A set has 20 units, hence 41 to 60 for set 3.
    const Case cases[] = {
        {{"export", "1", "taken.txt"},
         1,
         "vek: " + folder() + "/taken.txt: the file exists; --yes replaces it\n"},
        {{"export", "2", "out.txt"},
         1,
         "vek: FR2.DAT in " + folder() + ": there is no such unit\n"},
        {{"export", "9", "out.txt"},
         1,
         "vek: FR9.DAT in " + folder() + ": it is no unit file the drill can read\n"},
        {{"export", "set", "3", "out.txt"},
         1,
         "vek: set 3 in " + folder() + ": none of units 41 to 60 exists\n"},
        {{"export", "1", "out/"}, 1, "vek: out/: the name is not that of a file\n"},
        // A folder that is not there is said so, not taken for a full disk.
        {{"export", "1", "lost/out.txt"},
         1,
         "vek: " + folder() + "/lost/out.txt: the folder " + folder() + "/lost does not exist\n"},
        {{"export", "1", "taken.txt/out.txt"},
         1,
         "vek: " + folder() + "/taken.txt/out.txt: the folder " + folder() +
             "/taken.txt is no folder\n"},
        {{"export", "set", "6", "out.txt"}, 2, "vek: export: a set is a number from 1 to 5\n"},
        {{"export", "1"}, 2, "vek: export: give the unit"},
        {{"export", "1", "out.txt", "--all"}, 2, "vek: export: unknown option '--all'\n"},
        // The drill's own names, whatever the letter case, even with --yes.
        {{"export", "1", "FR77.DAT", "--yes"}, 1, "vek: FR77.DAT: the drill uses names like this"},
        {{"export", "1", "FR1.DAT", "-y"}, 1, "vek: FR1.DAT: the drill uses names like this"},
        {{"export", "1", "fr9.dat", "-y"}, 1, "vek: fr9.dat: the drill uses names like this"},
        {{"export", "1", "SET1.frn", "-y"}, 1, "vek: SET1.frn: the drill uses names like this"},
        {{"export", "1", "vek.DAT", "-y"}, 1, "vek: vek.DAT: the drill uses names like this"},
        {{"export", "1", "GO.DAT", "-y"}, 1, "vek: GO.DAT: the drill uses names like this"},
        {{"export", "1", "progress.tsv", "-y"}, 1, "vek: progress.tsv: the drill uses names like"},
        {{"export", "1", "./Coach.dat", "-y"}, 1, "vek: ./Coach.dat: the drill uses names like"},
    };
    // The cases share one folder, which works because a refusal must leave it as it was; the
    // checks on names and taken.txt hold each case to that.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[1] + " " + c.arguments.back());
        EXPECT_EQ(run(c.arguments), c.status);
        EXPECT_TRUE(err.str().starts_with(c.message)) << err.str();
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(names(), (std::vector<std::string>{"FR1.DAT", "FR9.DAT", "taken.txt"}));
        EXPECT_EQ(workDir.readFile("taken.txt"), "mine");
    }
}

// The file goes where its path points from the folder the command was given
// in, as cp would write it, and the message gives its whole path.
TEST_F(ExportCommandTest, TheFileGoesWhereThePathPointsFromTheCallersFolder)
{
    copyBundled("FR1.DAT");
    std::filesystem::create_directories("elsewhere/deeper");
    const std::string caller = folder() + "/elsewhere/deeper";
    // The unit is still read from the data folder; the caller's folder decides only where
    // unit1.txt goes.
    EXPECT_EQ(runFrom(caller, {"export", "1", "unit1.txt"}), 0) << err.str();
    EXPECT_EQ(out.str(), caller + "/unit1.txt: 20 items from FR1.DAT in " + folder() + "\n");
    EXPECT_TRUE(workDir.readFile("elsewhere/deeper/unit1.txt").starts_with("Bonjour\t"));
    EXPECT_EQ(runFrom(caller, {"export", "1", "../up.txt"}), 0) << err.str();
    // A whole path does not depend on the caller's folder, so full.txt lands in the data folder.
    EXPECT_EQ(runFrom(caller, {"export", "1", folder() + "/full.txt"}), 0) << err.str();
    EXPECT_EQ(names(), (std::vector<std::string>{"FR1.DAT", "elsewhere", "full.txt"}));
    EXPECT_TRUE(std::filesystem::exists("elsewhere/up.txt"));
    // A unit file of the caller's folder is still none of the data folder's.
    EXPECT_EQ(runFrom(caller, {"export", "1", "FR1.DAT", "--yes"}), 1);
}

// "-" is standard output: the lines alone, nothing written in any folder.
TEST_F(ExportCommandTest, ADashWritesToStandardOutput)
{
    // The second item's English is the single byte 0x1B, which code page 437 shows as a left
    // arrow; it must come out as that arrow in UTF-8, not as a control byte sent to the terminal.
    // Lines end in LF alone here, while the exported file has CR LF.
    workDir.writeFile("FR7.DAT", "the summer\r\nl'\x82t\x82\r\nlay-tay\r\n\x1B\r\nesc\r\n\r\n");
    const auto before = names();
    EXPECT_EQ(run({"export", "7", "-"}), 0) << err.str();
    EXPECT_EQ(out.str(), "l'\xC3\xA9t\xC3\xA9\tlay-tay\tthe summer\nesc\t\t\xE2\x86\x90\n");
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(names(), before);
    EXPECT_EQ(run({"export", "8", "-"}), 1);
    // A program reading the output gets no bytes at all when the unit is missing; the reason goes
    // to standard error.
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(err.str().starts_with("vek: FR8.DAT in ")) << err.str();
}

// A failed save keeps the old file byte for byte and says so, leaves no new
// one where there was none, and never promises an old file that was not there.
TEST_F(ExportCommandTest, AFailedSaveSaysTheOldFileIsKeptOnlyWhenThereIsOne)
{
    copyBundled("FR1.DAT");
    workDir.writeFile("old.txt", "mine");
    // The steps of a save at which it can break off: making the new file, filling it, bringing it
    // to the disk and putting it in place of the old one.
    for (const FileOperation operation : {FileOperation::CreateExclusive, FileOperation::Write,
                                          FileOperation::Sync, FileOperation::Rename}) {
        for (const std::string name : {"old.txt", "new.txt"}) {
            SCOPED_TRACE(std::string(operationName(operation)) + " " + name);
            // Made anew each round, so a fault set for one operation does not carry over to the
            // next.
            FaultFileSystem faulty(disk);
            faulty.failAt(operation, ENOSPC);
            std::ostringstream quiet;
            // runTool is called directly, without the fixture's run that empties the streams, so
            // the last round's message has to be cleared here.
            err.str({});
            EXPECT_EQ(runTool({"export", "1", name, "--yes"}, faulty, clock, quiet, err), 1);
            const std::string expected =
                "vek: " + folder() + "/" + name +
                ": could not be written (a full or write-protected "
                "disk, or a read-only file)" +
                (name == "old.txt" ? "; the old file is as it was\n" : "\n");
            EXPECT_EQ(err.str(), expected);
            EXPECT_EQ(quiet.str(), "");
            // The same two names after every failure: neither new.txt nor a half-written helper
            // file may remain.
            EXPECT_EQ(names(), (std::vector<std::string>{"FR1.DAT", "old.txt"}));
            EXPECT_EQ(workDir.readFile("old.txt"), "mine");
        }
    }
}

}  // namespace
}  // namespace vek::test
