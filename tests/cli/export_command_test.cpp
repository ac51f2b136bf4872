#include "cli_fixture.hpp"

namespace vek::test {
namespace {

using ExportCommandTest = CliTest;

TEST_F(ExportCommandTest, EveryBundledUnitExportedAndImportedBackIsTheSameByteForByte)
{
    copyBundled("FR");
    for (int unit = 1; unit <= 20; ++unit) {
        const std::string name = "FR" + std::to_string(unit) + ".DAT";
        SCOPED_TRACE(name);
        const std::string original = workDir.readFile(name);
        ASSERT_EQ(run({"export", std::to_string(unit), "out.txt", "--yes"}), 0) << err.str();
        EXPECT_EQ(out.str(), "out.txt: 20 items from " + name + "\n");
        ASSERT_EQ(run({"import", "out.txt", std::to_string(unit), "--yes"}), 0) << err.str();
        EXPECT_EQ(workDir.readFile(name), original);
    }
}

TEST_F(ExportCommandTest, WritesTabSeparatedUtf8WithoutEmptyItems)
{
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
    EXPECT_EQ(out.str(), "all.txt: 400 items from 20 units of set 1\n");
    const std::string text = workDir.readFile("all.txt");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 400);
    EXPECT_TRUE(text.starts_with("Bonjour\t"));
}

TEST_F(ExportCommandTest, RefusesWithoutWriting)
{
    copyBundled("FR1.DAT");
    workDir.writeFile("taken.txt", "mine");
    workDir.writeFile("FR9.DAT", std::string("binary\0junk\r\n", 13));
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"export", "1", "taken.txt"}, 1, "taken.txt: the file exists; --yes replaces it\n"},
        {{"export", "2", "out.txt"}, 1, "FR2.DAT: there is no such unit\n"},
        {{"export", "9", "out.txt"}, 1, "FR9.DAT: it is no unit file the drill can read\n"},
        {{"export", "set", "3", "out.txt"}, 1, "set 3: none of units 41 to 60 exists\n"},
        {{"export", "1", "../out.txt"},
         1,
         "../out.txt: the name is not that of a file in this folder\n"},
        {{"export", "set", "6", "out.txt"}, 2, "vek export: a set is a number from 1 to 5\n"},
        {{"export", "1"}, 2, "vek export: give the unit"},
        {{"export", "1", "out.txt", "--all"}, 2, "vek export: unknown option --all\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[1] + " " + c.arguments.back());
        EXPECT_EQ(run(c.arguments), c.status);
        EXPECT_TRUE(err.str().starts_with(c.message)) << err.str();
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(names(), (std::set<std::string>{"FR1.DAT", "FR9.DAT", "taken.txt"}));
        EXPECT_EQ(workDir.readFile("taken.txt"), "mine");
    }
}

}  // namespace
}  // namespace vek::test
