/*
 * Loads numbered title lists from scratch files and checks which of the twenty titles change. The
 * tests write a file or make a folder, call loadTitleList with the number as typed, then read the
 * shared state. Titles are set to old texts beforehand where a place left alone must be told from
 * one that was filled or emptied.
 */
#include "drill/lesson/lesson_fixture.hpp"
#include "drill/lesson/title_list_loading.hpp"
#include "support/failure_of.hpp"

#include <filesystem>
#include <optional>

namespace vek {
namespace {

class TitleListTest : public test::LessonTest {};

TEST_F(TitleListTest, FieldsFillThePlacesInOrderAndLaterPlacesKeepTheirTitles)
{
    for (std::size_t place = 0; place < 20; ++place)
        state.titleList.titles[place] = "old " + std::to_string(place + 1);
    // Quotes keep the blanks and the comma inside a field, an unquoted field loses its outer
    // blanks, and a comma ends a field just as a line end does. Five has no line end and still
    // counts.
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
    // This line holds fields 20 and 21, so the twentieth title stops at the comma.
    bytes += "Twenty, and more\r\n";
    workDir.writeFile("set1.FRN", bytes);

    loadTitleList(console, state, "1");
    EXPECT_EQ(state.titleList.titles[18], "Title 19");
    EXPECT_EQ(state.titleList.titles[19], "Twenty");
}

TEST_F(TitleListTest, AListThatBreaksOffFailsAfterFillingThePlacesBeforeTheBreak)
{
    const std::string hugeField(1 << 20, 'w');
    struct Case {
        const char* what;
        std::optional<std::string> stored;  // nothing: a folder of that name
        FailureKind kind;
        std::size_t placesFilled;
    };
    const Case cases[] = {
        {"empty", "", FailureKind::Other, 0},
        {"only the end mark", "\x1a", FailureKind::Other, 0},
        {"a folder", std::nullopt, FailureKind::Other, 0},
        {"a huge line third", "One\r\nTwo\r\n" + hugeField + "\r\nFour\r\n", FailureKind::Other, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder case leaves a directory under this name, which has to go before a later case
        // can write a file there.
        std::filesystem::remove_all("set3.FRN");
        if (c.stored)
            workDir.writeFile("set3.FRN", *c.stored);
        else
            std::filesystem::create_directory("set3.FRN");
        for (std::size_t place = 0; place < 20; ++place)
            state.titleList.titles[place] = "old " + std::to_string(place + 1);

        EXPECT_EQ(test::failureOf([&] { loadTitleList(console, state, "3"); }), c.kind);
        EXPECT_EQ(state.fileContext, FileContext::ReadingTitleList);
        // Indexed only below placesFilled, which is 2 at most here, so a case that fills more
        // places needs more entries.
        const std::string filled[] = {"One", "Two"};
        for (std::size_t place = 0; place < 20; ++place)
            EXPECT_EQ(state.titleList.titles[place],
                      place < c.placesFilled ? filled[place] : "old " + std::to_string(place + 1));
    }
    EXPECT_EQ(test::failureOf([&] { loadTitleList(console, state, "4"); }), FailureKind::NotFound);
}

}  // namespace
}  // namespace vek
