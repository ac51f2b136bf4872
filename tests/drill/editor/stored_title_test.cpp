#include "drill/editor/editor_fixture.hpp"

#include <string>

namespace vek {
namespace {

class StoredTitleTest : public test::EditorTest {};

// Titles the editor would refuse as typed (a quote, a NUL, a lone CR) stand in
// a list written by hand; saving another place writes them back as they were.
TEST_F(StoredTitleTest, SavingAnotherPlaceKeepsTitlesNoFieldWouldHold)
{
    using namespace std::string_literals;
    const std::string kept = "The \"Big\" Day\r\nNul\0here\r\nLone\rCR\r\n"s;
    workDir.writeFile("set1.FRN", kept + "Four\r\n");
    runEditor({"2", "1", "4", "New", ""});

    // The unit number proposed in front, as the bundled lists write it.
    std::string expected = kept + "\" 4  New\"\r\n";
    for (int place = 5; place <= 20; ++place)
        expected += "\r\n";
    EXPECT_EQ(workDir.readFile("set1.FRN"), expected);
    EXPECT_FALSE(shows(lastPrompt(), "internal error"));
}

}  // namespace
}  // namespace vek
