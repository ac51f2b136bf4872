/*
 * Checks how the passes of a log are gathered by unit and how the result is shown in the progress
 * table and in the lines about one unit. Passes and file names meet in one list of units, matched
 * without regard to upper or lower case, with the two directions kept apart. The table tests take
 * their box and due day from the scheduler, so both must agree on the date of today. The rest
 * covers what these rest on: which texts are unit numbers, how days are counted and where a unit's
 * title stands.
 */
#include "material/file_names.hpp"
#include "material/progress/local_time.hpp"
#include "material/progress/progress_table.hpp"
#include "material/progress/schedule.hpp"
#include "material/progress/unit_progress.hpp"

#include <gtest/gtest.h>
#include <regex>

namespace vek {
namespace {

// Gives English to French; a test that needs the other direction changes the record afterwards.
PassRecord pass(std::string time, std::string unit, int score, std::vector<MissedItem> missed = {})
{
    return {std::move(time), std::move(unit), PassDirection::EnglishToFrench, score,
            std::move(missed)};
}

TEST(UnitProgress, OneEntryPerUnitWithAFileOrAPass)
{
    std::vector<PassRecord> passes = {
        pass("2026-12-01T10:00:00+01:00", "FR3.DAT", 12),
        pass("2026-12-02T10:00:00+01:00", "FR10.DAT", 20),
        pass("2026-12-03T10:00:00+01:00", "fr3.dat", 17),  // the same unit, renamed
        pass("2026-12-04T10:00:00+01:00", "FR99.DAT", 5),  // its file is gone
        pass("2026-12-05T10:00:00+01:00", "notes.txt", 5),
        pass("2026-12-05T10:00:00+01:00", "FR1e39.DAT", 5),
        pass("2026-12-06T10:00:00+01:00", "FR3.DAT", 9),
    };
    passes.back().direction = PassDirection::FrenchToEnglish;
    // No prompt takes 1e39, abc or 0 for a unit: such names are passed over.
    const auto units =
        progressByUnit(passes,
                       {"Vek.dat", "set1.FRN", "fr3.dat", "FR03.DAT", "FR7.DAT", "FR1e39.DAT",
                        "FR-1e39.DAT", "FR0.DAT", "FRabc.DAT", "FR7b.DAT"},
                       *calendarDateOf("2026-12-10"));
    std::vector<std::string> texts;
    for (const auto& unit : units)
        texts.push_back(unit.unitText);
    // The order is by number, so 10 comes after 7. Units 3 and 03 have the same number but stay
    // two units, as their files differ. Units 10 and 99 are here for their passes alone.
    EXPECT_EQ(texts, (std::vector<std::string>{"3", "03", "7", "7b", "10", "99"}));

    const UnitProgress& three = units[0];
    // The spelling is that of the file in the folder, though the latest pass was logged as
    // FR3.DAT.
    EXPECT_EQ(three.unitFile, "fr3.dat");
    EXPECT_TRUE(three.hasFile);
    // Two passes English to French, logged under two spellings, and one the other way.
    EXPECT_EQ(three.passes(), 3);
    // Each direction is kept apart.
    EXPECT_EQ(three.englishToFrench.scores(), (std::vector<int>{12, 17}));
    EXPECT_EQ(three.englishToFrench.lastScore(), 17);
    EXPECT_EQ(three.englishToFrench.bestScore(), 17);
    EXPECT_EQ(three.englishToFrench.lastDate(), calendarDateOf("2026-12-03"));
    EXPECT_EQ(three.frenchToEnglish.scores(), (std::vector<int>{9}));
    EXPECT_EQ(three.frenchToEnglish.lastDate(), calendarDateOf("2026-12-06"));
    EXPECT_EQ(three.directionsDrilled(),
              (std::vector{PassDirection::EnglishToFrench, PassDirection::FrenchToEnglish}));
    EXPECT_EQ(units[2].passes(), 0);
    EXPECT_TRUE(units[2].directionsDrilled().empty());
    EXPECT_FALSE(units[5].hasFile);
    // The result points into the list passed in, so it holds only as long as that list is left
    // alone. The text must match in full: 03 does not find 3.
    EXPECT_EQ(findUnit(units, "03"), &units[1]);
    EXPECT_EQ(findUnit(units, "8"), nullptr);
}

TEST(UnitProgress, AUnitNumberIsWhatTheUnitPromptTakes)
{
    // A number may have leading blanks or zeros, a fraction or a letter after it.
    for (const std::string_view text : {"1", "03", "7b", "2.5", "1e30", " 4"})
        EXPECT_TRUE(isUnitNumberText(text)) << text;
    // The value must be at least 1, which rules out 0.5, and below a limit that lies between 1e30
    // and 1e39. The forty digits are about 1.2e39 and fail as 1e39 does.
    for (const std::string_view text :
         {"", "0", "abc", "-3", "0.5", "1e39", "-1e39", "1234567890123456789012345678901234567890"})
        EXPECT_FALSE(isUnitNumberText(text)) << text;
}

TEST(UnitProgress, ItemsMissedMostOftenComeFirstWithTheLastWrongAnswer)
{
    const std::vector<PassRecord> passes = {
        pass("2026-12-01T10:00:00+01:00", "FR3.DAT", 17,
             {{1, "le chien", "le chien", "le chein"},
              {2, "la maison", "la maison", ""},
              {20, "", "", ""}}),
        pass("2026-12-01T11:00:00+01:00", "FR4.DAT", 19, {{1, "le chien", "le chien", "x"}}),
        pass("2026-12-02T10:00:00+01:00", "FR3.DAT", 18,
             {{1, "le chien", "le chien", "le chain"}, {5, "le chat", "le chat", "le cha"}}),
    };
    const auto missed = mostMissed(passes, "fr3.dat");
    // The row with no French text is not counted as an item.
    ASSERT_EQ(missed.size(), 3u);
    EXPECT_EQ(missed[0].french, "le chien");
    // Two, not three: the miss of le chien in FR4.DAT belongs to another unit.
    EXPECT_EQ(missed[0].times, 2);
    EXPECT_EQ(missed[0].lastTyped, "le chain");
    EXPECT_EQ(missed[1].french, "le chat");  // as often as la maison, but later
    EXPECT_EQ(missed[2].french, "la maison");
    EXPECT_EQ(missed[2].lastTyped, "");
}

TEST(ProgressTable, ARowForEachDirectionHoldsItsFiguresItsBoxAndItsStrip)
{
    UnitProgress unit;
    unit.unitText = "3";
    unit.unitFile = "FR3.DAT";
    unit.hasFile = true;
    const auto day = [](std::string_view text) { return *calendarDateOf(text); };
    // In turn: box 1 due 15 December, box 2 due 17 December, then a 17 that keeps box 2, due 20
    // December.
    unit.englishToFrench.dated = {
        {day("2026-12-14"), 12}, {day("2026-12-15"), 20}, {day("2026-12-18"), 17}};
    // One minute past midnight, so that the days since the last pass must come from the dates:
    // from 18 to 21 December is 3.
    const std::string now = "2026-12-21T00:01:00+01:00";
    const CalendarDate today = *calendarDateOf(now);
    EXPECT_EQ(progressHeading(),
              " Unit Title             Mode Passes  Last  Best  Days Box   Next  Last 12");
    // The box is 2 and its day was yesterday, hence due. Nine places of the strip are empty, and
    // then 12, 20 and 17 each have the shade of their band.
    EXPECT_EQ(
        progressRows(unit, "Nouns", now, scheduleOf({unit}, today)),
        std::vector<std::string>{"    3 Nouns              E        3    17    20     3   2"
                                 "    due  \xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xB1\xDB\xB2"});
    EXPECT_EQ(unitFigures(unit, now),
              std::vector<std::string>{
                  "English to French   Passes 3   Last 17   Best 20   Drilled 3 days ago"});

    unit.frenchToEnglish.dated = {{day("2026-12-20"), 4}};
    const UnitSchedule schedule = scheduleOf({unit}, today);
    const auto rows = progressRows(unit, "Nouns", now, schedule);
    ASSERT_EQ(rows.size(), 2u);
    // The second row leaves unit and title blank. The strip ends in a blank because a 4 is in the
    // lowest band, which is drawn as a blank, unlike a place with no pass.
    EXPECT_EQ(rows[1], "                         F        1     4     4     1   1  today  " +
                           std::string(11, '\xFA') + " ");
    EXPECT_EQ(unitFigures(unit, now)[1],
              "French to English   Passes 1   Last 4   Best 4   Drilled 1 day ago");
    for (const std::string& row : rows)
        EXPECT_EQ(row.size(), 78u);
    EXPECT_EQ(unitScheduleLines(unit, schedule),
              (std::vector<std::string>{"English to French   Box 2   Due 1 day ago",
                                        "French to English   Box 1   Due today"}));
    // A unit whose file is gone has no place in the schedule.
    unit.hasFile = false;
    // These 11 characters are the Box and Next columns.
    EXPECT_EQ(progressRows(unit, "Nouns", now, scheduleOf({unit}, today))[1].substr(53, 11),
              std::string(11, ' '));
    EXPECT_TRUE(unitScheduleLines(unit, scheduleOf({unit}, today)).empty());

    UnitProgress never;
    never.unitText = "7";
    never.unitFile = "FR7.DAT";
    // The title is cut to 17 characters so that the columns after it stay in line. The time can be
    // empty, as there is no last pass to count days from.
    EXPECT_EQ(progressRows(never, "A title longer than the column can hold", "",
                           scheduleOf({never}, today)),
              std::vector<std::string>{"    7 A title longer th           0" +
                                       std::string(31, ' ') + "never drilled"});
    never.hasFile = true;
    // The file alone makes the unit new, with no box yet.
    EXPECT_EQ(progressRows(never, "", "", scheduleOf({never}, today))[0].substr(53, 11),
              "        new");
    EXPECT_EQ(unitFigures(never, now), std::vector<std::string>{"Passes 0, never drilled"});
    never.hasFile = false;
    // With neither a file nor a pass the unit is unknown; below, the file by itself is enough to
    // make it known.
    EXPECT_FALSE(isKnownUnit(never));
    EXPECT_EQ(unknownUnitNote(never), "no unit file FR7.DAT here and no pass of it in the log");
    never.hasFile = true;
    EXPECT_TRUE(isKnownUnit(never));
}

TEST(LocalTime, WritesTheOffsetAndCountsCalendarDays)
{
    // The zone is that of the machine running the test, so only the form can be checked, not the
    // hour.
    EXPECT_TRUE(std::regex_match(localTimeText(0),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)")));
    struct Case {
        std::string_view earlier, later;
        std::optional<int> days;
    };
    // Two seconds across midnight count as 1 day and thirteen hours within a date as 0. 2024 has a
    // 29 February, so 28 February to 1 March is 2. A text that is no date, such as one with month
    // 13, gives no number.
    const Case cases[] = {
        {"2026-12-21T23:59:59+01:00", "2026-12-22T00:00:01+01:00", 1},
        {"2024-02-28T10:00:00+00:00", "2024-03-01T10:00:00+00:00", 2},
        {"2026-12-21T10:00:00+00:00", "2026-12-21T23:00:00+00:00", 0},
        {"2026-13-01T10:00:00+00:00", "2026-12-21T23:00:00+00:00", std::nullopt},
        {"yesterday", "2026-12-21T23:00:00+00:00", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.earlier);
        EXPECT_EQ(daysBetween(c.earlier, c.later), c.days);
    }
}

// The kept day must never answer for a text that is not that day.
TEST(LocalTime, DatesReadInTurnAreThoseReadAlone)
{
    // One object serves the whole list, because what it kept from one text is what could spoil the
    // next.
    CalendarDates dates;
    // The order matters. A day comes twice, then changes; a date that does not exist comes twice
    // as well. Others are too short, or differ from the day before them only in a separator.
    for (const std::string_view text :
         {"2026-05-04T08:00:00+02:00", "2026-05-04T23:59:59+02:00", "2026-05-05T00:00:00+02:00",
          "2026-02-30T10:00:00+00:00", "2026-02-30T11:00:00+00:00", "2026-05-0", "2026-05-05",
          "2026-05-05T10:00:00+00:00", "2026x05-05T10:00:00+00:00", ""}) {
        SCOPED_TRACE(text);
        // Both sides are optional, so a text that is no date must give none here too.
        EXPECT_EQ(dates.of(text), calendarDateOf(text));
    }
}

TEST(ProgressTable, UnitsOfTheFiveSetsHaveATitlePlace)
{
    struct Case {
        std::string_view unitText;
        int set;
        std::size_t place;
    };
    // Each set holds 20 units, and places count from 0. Unit 100 has 99 before it: four full sets
    // and 19 more, so set 5, place 19.
    const Case cases[] = {{"1", 1, 0}, {"20", 1, 19}, {"21", 2, 0}, {"100", 5, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitText);
        const auto place = titlePlaceOf(c.unitText);
        // Stops the test before an empty result is read.
        ASSERT_TRUE(place);
        EXPECT_EQ(place->set, c.set);
        EXPECT_EQ(place->place, c.place);
    }
    // A place of a title list names the plain number's file only.
    for (const std::string_view text : {"0", "101", "2.5", "x", "03", "7b", "7 ", "1e1", "1e39"})
        EXPECT_FALSE(titlePlaceOf(text)) << text;
}

}  // namespace
}  // namespace vek
