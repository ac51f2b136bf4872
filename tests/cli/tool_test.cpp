#include "cli_fixture.hpp"

namespace vek::test {
namespace {

using ToolTest = CliTest;

TEST_F(ToolTest, HelpVersionAndBadUsage)
{
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string_view out;  // the start of it
        std::string_view err;
    };
    const Case cases[] = {
        {{"--help"}, 0, "usage: vek-tool COMMAND", ""},
        {{"--version"}, 0, "vek-tool ", ""},
        {{}, 2, "", "usage: vek-tool COMMAND"},
        {{"drill"}, 2, "", "vek-tool: unknown command drill\nusage: vek-tool COMMAND"},
        {{"--yes"}, 2, "", "vek-tool: unknown command --yes\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "nothing" : c.arguments[0]);
        EXPECT_EQ(run(c.arguments), c.status);
        EXPECT_TRUE(out.str().starts_with(c.out)) << out.str();
        EXPECT_TRUE(err.str().starts_with(c.err)) << err.str();
        if (c.out.empty()) {
            EXPECT_EQ(out.str(), "");
        }
    }
    EXPECT_TRUE(names().empty());
}

}  // namespace
}  // namespace vek::test
