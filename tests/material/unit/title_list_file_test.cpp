/*
 * Writes title lists to a temporary folder and reads them back, comparing titles, counts and
 * stored bytes. A list has 20 places, held from index 0, and each is written as one field on its
 * own line. A title left as it was read returns to the file byte for byte, while a newly set one
 * must fit in a field.
 */
#include "console/posix_file_system.hpp"
#include "material/unit/title_list_file.hpp"
#include "support/temp_work_dir.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace vek {
namespace {

class TitleListFileTest : public ::testing::Test {
  protected:
    TempWorkDir workDir;
    PosixFileSystem disk;
};

TEST(TitleField, QuotesOnlyWhatTheFieldReaderWouldChange)
{
    struct Case {
        std::string_view title;
        std::optional<std::string> field;
    };
    // A comma or a blank at either end forces quotes, while the byte 0x82 does not. A double quote
    // or 0x1A gives no field at all.
    const Case cases[] = {
        {"", ""},
        {"Food", "Food"},
        {"Food, Drink", "\"Food, Drink\""},
        {" 1  Greetings", "\" 1  Greetings\""},
        {"Greetings   ", "\"Greetings   \""},
        {"Caf\x82", "Caf\x82"},
        {"The \"Big\" Day", std::nullopt},
        {"\"", std::nullopt},
        {"a\x1a", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(titleField(c.title), c.field);
    }
}

TEST_F(TitleListFileTest, ReadsBackExactlyWhatWasWritten)
{
    TitlePlaces titles;
    titles[0] = " 1  Greetings and Courtesy   ";
    titles[1] = "Food, Drink and Meals";
    titles[4] = "\tTabbed";
    titles[19] = "Last";
    writeTitleFile(disk, "set2.FRN", titles);
    const TitleReading reading = readTitleFile(disk, "set2.FRN");
    EXPECT_TRUE(reading.readToEnd);
    EXPECT_EQ(reading.placesRead, 20u);
    EXPECT_FALSE(reading.moreThan20);
    EXPECT_EQ(reading.titles, titles);
}

TEST_F(TitleListFileTest, RefusesTheWholeListBeforeWritingAnything)
{
    // The old content shows that a refusal at place 4 comes before anything is written: it must
    // survive the exception whole.
    workDir.writeFile("set2.FRN", "old\r\n");
    TitlePlaces titles;
    titles[3] = "say \"hi\"";
    EXPECT_THROW(writeTitleFile(disk, "set2.FRN", titles), std::invalid_argument);
    EXPECT_EQ(workDir.readFile("set2.FRN"), "old\r\n");
}

// A title read from the list goes back as its field's bytes stood, whatever
// they hold; only a new title has to be one a field can hold.
TEST_F(TitleListFileTest, TitlesReadAreWrittenBackByteForByte)
{
    // The first of these is a title that titleField refuses. The explicit length 8 keeps the NUL
    // and what follows it in the string.
    const std::string fields[] = {
        "The \"Big\" Day", std::string("Nul\0here", 8),
        "Lone\rCR",        "  \"Quoted, kept\" tail",
        "\"unclosed",      " Padded  ",
    };
    std::string bytes;
    for (const std::string& field : fields)
        bytes += field + "\r\n";
    workDir.writeFile("set2.FRN", bytes + "a,b\r\n");
    TitleReading reading = readTitleFile(disk, "set2.FRN");
    ASSERT_EQ(reading.placesRead, 8u);
    EXPECT_EQ(reading.titles[0], "The \"Big\" Day");
    EXPECT_EQ(reading.titles[3], "Quoted, kept");
    reading.titles[10] = "Eleven";
    writeTitleFile(disk, "set2.FRN", reading.titles);

    // The six fields fill places 1 to 6 and a,b fills 7 and 8, so its one line comes back as two.
    // Places 9 to 20 are empty lines but for the new title at 11.
    std::string expected = bytes + "a\r\nb\r\n";
    for (int place = 9; place <= 20; ++place)
        expected += place == 11 ? "Eleven\r\n" : "\r\n";
    EXPECT_EQ(workDir.readFile("set2.FRN"), expected);
    EXPECT_EQ(readTitleFile(disk, "set2.FRN").titles, reading.titles);

    // The same title typed into another place is still refused.
    reading.titles[12] = reading.titles[0];
    // Place 13 did not hold this title in the file, so it counts as new and its quotes are
    // refused.
    EXPECT_THROW(writeTitleFile(disk, "set2.FRN", reading.titles), std::invalid_argument);
    EXPECT_EQ(workDir.readFile("set2.FRN"), expected);
}

TEST_F(TitleListFileTest, CountsTheFieldsAsTheDrillReadsThem)
{
    struct Case {
        std::string_view label;
        std::string bytes;
        std::size_t placesRead;
        bool readToEnd;
        bool moreThan20;
    };
    std::string twenty;
    for (int i = 1; i <= 20; ++i)
        twenty += "T" + std::to_string(i) + "\r\n";
    // The full list with x,y before it has 22 fields: 20 are read and moreThan20 is set. Five
    // fields are still read to the end, so readToEnd does not mean that the list is full.
    const Case cases[] = {
        {"twenty", twenty, 20, true, false},
        {"five on one line", "a,b,c,d,e\r\n", 5, true, false},
        {"an unquoted comma in a full list", "x,y\r\n" + twenty, 20, true, true},
        {"empty", "", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        workDir.writeFile("set1.FRN", c.bytes);
        const TitleReading reading = readTitleFile(disk, "set1.FRN");
        EXPECT_TRUE(reading.found);
        EXPECT_EQ(reading.placesRead, c.placesRead);
        EXPECT_EQ(reading.readToEnd, c.readToEnd);
        EXPECT_EQ(reading.moreThan20, c.moreThan20);
    }
    EXPECT_FALSE(readTitleFile(disk, "set9.FRN").found);
}

}  // namespace
}  // namespace vek
