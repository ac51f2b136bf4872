#include "drill/lesson/lesson_fixture.hpp"
#include "drill/lesson/title_list_loading.hpp"

namespace vek {
namespace {

class TitleListTest : public test::LessonTest {};

TEST_F(TitleListTest, FieldsFillThePlacesInOrderAndLaterPlacesKeepTheirTitles)
{
    for (std::size_t place = 0; place < 20; ++place)
        state.titleList.titles[place] = "old " + std::to_string(place + 1);
    workDir.writeFile("set2.FRN", "One\r\n\"  Two, too  \"\r\n  Three  ,Four\r\nFive");

    loadTitleList(console, state, "2");
    const std::string expected[] = {"One", "  Two, too  ", "Three", "Four", "Five", "old 6"};
    for (std::size_t place = 0; place < std::size(expected); ++place)
        EXPECT_EQ(state.titleList.titles[place], expected[place]);
    EXPECT_EQ(state.titleList.titles[19], "old 20");
    EXPECT_EQ(state.fileContext, FileContext::ReadingTitleList);
}

TEST_F(TitleListTest, AnUnquotedCommaMakesTwoTitlesAndFieldsAfterTheTwentiethAreNotRead)
{
    std::string bytes;
    for (int title = 1; title <= 19; ++title)
        bytes += "Title " + std::to_string(title) + "\r\n";
    bytes += "Twenty, and more\r\n";
    workDir.writeFile("set1.FRN", bytes);

    loadTitleList(console, state, "1");
    EXPECT_EQ(state.titleList.titles[18], "Title 19");
    EXPECT_EQ(state.titleList.titles[19], "Twenty");
}

}  // namespace
}  // namespace vek
