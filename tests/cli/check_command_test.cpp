#include "cli_fixture.hpp"

namespace vek::test {
namespace {

using CheckCommandTest = CliTest;

TEST_F(CheckCommandTest, TheBundledFolderIsClean)
{
    copyBundled("");
    EXPECT_EQ(run({"check"}), 0);
    EXPECT_EQ(out.str(), "no problems found\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(CheckCommandTest, ABrokenFolderGivesOneLineAFindingAndStatusOne)
{
    copyBundled("FR1.DAT");
    std::string unit = workDir.readFile("FR1.DAT");
    unit.replace(unit.find("Bonjour"), 7, "Bonjour ");
    workDir.writeFile("FR1.DAT", unit);
    workDir.writeFile("FR2.DAT", "one\r\nun\r\nuh\r\n");
    EXPECT_EQ(run({"check"}), 1);
    const std::string text = out.str();
    EXPECT_NE(text.find("FR1.DAT:2: item 1, French never matches"), std::string::npos) << text;
    EXPECT_NE(text.find("FR2.DAT: "), std::string::npos) << text;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.starts_with("FR1.DAT:") || line.starts_with("FR2.DAT:")) << line;
    EXPECT_EQ(err.str(), "");
}

TEST_F(CheckCommandTest, TakesNoArguments)
{
    EXPECT_EQ(run({"check", "now"}), 2);
    EXPECT_TRUE(err.str().starts_with("vek check: it takes no arguments")) << err.str();
}

}  // namespace
}  // namespace vek::test
