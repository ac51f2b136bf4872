/*
 * Checks how dated scores become a box and a due day, how those of many units become the list for
 * today, and how the list is put into words. The passes are made by small helpers as units in
 * memory, so no log or folder is read. Dates stand at the centre: a time is cut to the calendar
 * date it was written with, and the local time zone only decides which date is today. The tests
 * that depend on the zone share a fixture that changes it for the process and puts it back.
 */
#include "material/progress/local_time.hpp"
#include "material/progress/schedule.hpp"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace vek {
namespace {

CalendarDate date(std::string_view text)
{
    // The text must hold a real date, as the result is taken without a check. A full time will do
    // as well, and then only its date counts.
    return *calendarDateOf(text);
}

// Passes in the order of the log: "05-10 20" is a pass of 20 on 10 May 2026.
std::vector<DatedScore> logged(std::initializer_list<std::string_view> passes)
{
    std::vector<DatedScore> result;
    // The first five characters are month and day, the sixth is a blank, and the score runs from
    // there to the end.
    for (const std::string_view pass : passes)
        result.push_back({date("2026-" + std::string(pass.substr(0, 5))),
                          std::stoi(std::string(pass.substr(6)))});
    return result;
}

// The days to the next pass double with the box: 1, 2, 4, 8, 16 and 32 for boxes 1 to 6. On or
// after the due day 18 moves a unit up and 15 keeps its box, while 14 puts it back to box 1 even
// before that day. The new due day is counted from the day of the pass, not from the day it was
// due.
TEST(BoxRule, APassMovesItsUnitOnlyOnOrAfterTheDueDay)
{
    struct Case {
        std::string_view name;
        std::vector<DatedScore> passes;
        // 0 stands for a unit with no pass, which has no next day either.
        int box;
        std::optional<std::string_view> next;
    };
    // The day only matters to passes dated after it; the other cases would give the same on a
    // later day.
    const std::string_view today = "2026-05-10";
    // Take the last case. The pass of 1 May gives box 1, due 2 May. The one dated 1 September
    // stands as of 2 May, the date logged after it, and moves to box 2, due 4 May. The real pass
    // of 2 May is then early and changes nothing, and the 12 of 4 May gives box 1, due 5 May. Were
    // the wrong date read as today, 10 May, it would come last and end in box 2, due 12 May.
    const Case cases[] = {
        {"never drilled", {}, 0, std::nullopt},
        {"a first pass of 18", logged({"05-10 18"}), 1, "2026-05-11"},
        {"a first pass of 17 still gives box 1", logged({"05-10 17"}), 1, "2026-05-11"},
        {"a first pass below 15", logged({"05-01 14"}), 1, "2026-05-02"},
        {"three perfect passes on the first day are practice",
         logged({"05-10 20", "05-10 20", "05-10 20"}), 1, "2026-05-11"},
        {"a pass on the due day moves up", logged({"05-08 20", "05-09 19"}), 2, "2026-05-11"},
        {"a pass after the due day moves up from that day", logged({"05-01 20", "05-06 18"}), 2,
         "2026-05-08"},
        {"a pass before the due day changes nothing",
         logged({"05-01 20", "05-02 20", "05-03 20"}), 2, "2026-05-04"},
        {"15 on the due day keeps the box", logged({"05-01 20", "05-02 20", "05-04 15"}), 2,
         "2026-05-06"},
        {"below 15 before the due day is back to box 1",
         logged({"05-01 20", "05-02 20", "05-03 14"}), 1, "2026-05-04"},
        {"below 15 on the due day too", logged({"05-01 20", "05-02 20", "05-04 0"}), 1,
         "2026-05-05"},
        {"up the boxes on their days",
         logged({"04-01 20", "04-02 20", "04-04 20", "04-08 20", "04-16 20", "05-02 20"}), 6,
         "2026-06-03"},
        {"no box 7",
         logged({"02-01 20", "02-02 20", "02-04 20", "02-08 20", "02-16 20", "03-04 20",
                 "04-05 20"}),
         6, "2026-05-07"},
        {"across the end of a month", logged({"04-29 18", "04-30 18", "05-02 18"}), 3,
         "2026-05-06"},
        // The log's order is not the order of the days.
        {"the last pass is the latest by date", logged({"05-09 12", "05-01 20"}), 1,
         "2026-05-10"},
        // A clock set wrong once, then put right.
        {"a last pass dated after today is due today", logged({"05-01 20", "08-01 20"}), 2,
         today},
        {"a pass after today counts as today's when it is first", logged({"08-01 20"}), 1, today},
        {"the fresh pass dates it right", logged({"05-01 20", "08-01 20", "05-10 20"}), 2,
         "2026-05-12"},
        {"a future pass stands before the pass logged after it",
         logged({"05-01 20", "09-01 20", "05-02 20", "05-04 12"}), 1, "2026-05-05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoxPlace place = boxPlaceOf(c.passes, date(today));
        EXPECT_EQ(place.box, c.box);
        // Comparing the optional itself makes a missing day a failed check and not a read of an
        // empty value.
        if (c.next)
            EXPECT_EQ(place.next, date(*c.next));
        else
            EXPECT_FALSE(place.next);
    }
}

// The local time zone, set for one test and put back after it.
class InTimeZone : public ::testing::Test {
  protected:
    void use(const char* zone)
    {
        setenv("TZ", zone, 1);
        // The C library keeps the zone it has read, so it is told to read TZ again after the
        // change.
        tzset();
    }
    void TearDown() override
    {
        // A TZ that was not set is removed again, as an empty one would not mean the same.
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    // Filled when the fixture is made, before a test can change the zone. It is a copy, since the
    // text that getenv points to may not outlive a setenv.
    std::optional<std::string> saved_ =
        std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
};

// Passes English to French, each a time (or a date) and a score.
UnitProgress drilledUnit(std::string_view text,
                         std::initializer_list<std::pair<std::string_view, int>> passes)
{
    UnitProgress unit;
    unit.unitText = text;
    unit.unitFile = "FR" + std::string(text) + ".DAT";
    // Without a file the unit would be left out of the schedule.
    unit.hasFile = true;
    for (const auto& [time, score] : passes)
        unit.englishToFrench.dated.push_back({date(time), score});
    return unit;
}

TEST_F(InTimeZone, TodayIsTheDateTheLocalClockShows)
{
    // 2026-03-28T23:30:00Z
    const std::time_t lateSaturday = 1774740600;
    use("Europe/Paris");
    EXPECT_EQ(dateText(localDateOf(lateSaturday)), "2026-03-29");  // 00:30 in Paris
    EXPECT_EQ(localTimeText(lateSaturday), "2026-03-29T00:30:00+01:00");
    use("America/New_York");
    EXPECT_EQ(dateText(localDateOf(lateSaturday)), "2026-03-28");
    use("UTC");
    EXPECT_EQ(dateText(localDateOf(lateSaturday)), "2026-03-28");
}

TEST_F(InTimeZone, ADaylightSavingChangeIsStillOneDay)
{
    use("Europe/Paris");
    // The clocks go forward at 02:00 on 2026-03-29: that day has 23 hours.
    const std::time_t beforeChange = 1774744200;   // 2026-03-29T01:30:00+01:00
    // Only 77,400 seconds, or 21.5 hours, after the pass. Dividing the seconds by those of a full
    // day would give 0 days, and the unit would not be due.
    const std::time_t midnightAfter = 1774821600;  // 2026-03-30T00:00:00+02:00
    const std::string logged = localTimeText(beforeChange);
    EXPECT_EQ(logged, "2026-03-29T01:30:00+01:00");
    const UnitProgress unit = drilledUnit("7", {{logged, 19}});

    // Less than 24 hours later the calendar has moved on a day: box 1 is due.
    const auto schedule = scheduleOf({unit}, localDateOf(midnightAfter));
    EXPECT_EQ(dateText(schedule.today), "2026-03-30");
    ASSERT_EQ(schedule.dueToday.size(), 1u);
    // A unit is 0 days overdue on its due day, here 30 March, and is still listed.
    EXPECT_EQ(daysOverdue(schedule.entries[0], schedule.today), 0);
    // A second before, still the day of the pass.
    EXPECT_TRUE(scheduleOf({unit}, localDateOf(midnightAfter - 1)).dueToday.empty());

    // The clocks go back on 2026-10-25: that day has 25 hours, and is one day.
    const std::time_t lateOnChange = 1792965600;  // 2026-10-25T23:00:00+01:00
    EXPECT_EQ(localTimeText(lateOnChange), "2026-10-25T23:00:00+01:00");
    EXPECT_EQ(dateText(localDateOf(lateOnChange)), "2026-10-25");
}

TEST_F(InTimeZone, APassCountsOnTheDateItWasLoggedWithWhereverTheLearnerIsNow)
{
    // Drilled late in New York, looked at next morning in Paris, when New York
    // is still on the day of the pass.
    const UnitProgress unit = drilledUnit("7", {{"2026-05-01T23:00:00-04:00", 19}});
    use("Europe/Paris");
    // This is the very moment of the pass: 23:00 at -04:00 and 05:00 at +02:00 are both 03:00 UTC.
    // Only the dates differ. The pass keeps its 1 May, so box 1 is due on 2 May, which has come in
    // Paris but not in New York.
    const std::time_t parisMorning = 1777690800;  // 2026-05-02T05:00:00+02:00
    const auto schedule = scheduleOf({unit}, localDateOf(parisMorning));
    EXPECT_EQ(dateText(schedule.today), "2026-05-02");
    EXPECT_EQ(schedule.dueToday.size(), 1u);
    use("America/New_York");
    EXPECT_TRUE(scheduleOf({unit}, localDateOf(parisMorning)).dueToday.empty());
}

std::vector<std::string> dueTexts(const UnitSchedule& schedule)
{
    std::vector<std::string> texts;
    // dueToday holds places in entries, in the order to be drilled, while entries keep the order
    // of the units.
    for (const std::size_t i : schedule.dueToday)
        texts.push_back(schedule.entries[i].unitText);
    return texts;
}

UnitProgress newUnit(std::string_view text)
{
    // A file and no pass is what makes a unit new.
    UnitProgress unit;
    unit.unitText = text;
    unit.unitFile = "FR" + std::string(text) + ".DAT";
    unit.hasFile = true;
    return unit;
}

TEST(DueToday, MostOverdueFirstThenTwoNewUnitsInNumberOrder)
{
    const CalendarDate today = date("2026-05-10");
    UnitProgress gone = drilledUnit("2", {{"2026-04-01", 3}});
    gone.hasFile = false;
    // In turn: box 1 due 2 May, box 2 due 5 May, box 3 due 11 May.
    UnitProgress both = drilledUnit("9", {{"2026-05-01", 20}, {"2026-05-03", 19}, {"2026-05-07", 18}});
    // The copy must come first, as the next line replaces the passes it is taken from.
    both.frenchToEnglish = both.englishToFrench;  // box 3, due 11 May
    both.englishToFrench.dated = {{date("2026-05-08"), 12}};  // 1 day overdue
    const std::vector<UnitProgress> units = {
        newUnit("1"),
        gone,  // left out
        newUnit("4"),
        newUnit("5"),
        drilledUnit("7", {{"2026-05-05T21:00:00-08:00", 14}}),  // 4 days overdue
        both,
        drilledUnit("13", {{"2026-05-08", 18}, {"2026-05-09", 18}}),  // not yet
    };
    const UnitSchedule schedule = scheduleOf(units, today);
    // Units 7 and 9 are overdue by 4 days and 1 day. Two new units follow, so unit 5, the third,
    // has to wait.
    EXPECT_EQ(dueTexts(schedule), (std::vector<std::string>{"7", "9", "1", "4"}));
    EXPECT_EQ(dueTodayLine(schedule), "Due today: 7, 9 (new: 1, 4)");
    // The entries are units 1, 4, 5, 7, 9, 9 and 13, so place 5 is the second direction of unit 9
    // and place 2 is unit 5.
    ASSERT_EQ(schedule.entries.size(), 7u);  // unit 9 twice, unit 2 not at all
    EXPECT_EQ(schedule.entries[5].direction, PassDirection::FrenchToEnglish);
    EXPECT_FALSE(schedule.entries[5].dueToday);
    EXPECT_EQ(nextColumnText(schedule.entries[5], today), "11 May");
    EXPECT_EQ(nextColumnText(schedule.entries[2], today), "");  // new, but not today

    // A unit begun today takes one of the day's two places for new units.
    std::vector<UnitProgress> begun = units;
    // Unit 4 is now due tomorrow and leaves the list, but unit 5 does not take its place.
    begun[2] = drilledUnit("4", {{"2026-05-10T08:00:00+02:00", 20}});
    EXPECT_EQ(dueTexts(scheduleOf(begun, today)), (std::vector<std::string>{"7", "9", "1"}));
    begun[0] = drilledUnit("1", {{"2026-05-10T09:00:00+02:00", 20}});
    EXPECT_EQ(dueTexts(scheduleOf(begun, today)), (std::vector<std::string>{"7", "9"}));
    // One begun yesterday is no longer new, and the day has its two again.
    begun[0] = drilledUnit("1", {{"2026-05-09", 20}});
    begun[2] = drilledUnit("4", {{"2026-05-09", 20}});
    // Units 7 and 9 are left out here: with 1 and 4 they would make four units due, and then no
    // new one is offered.
    EXPECT_EQ(dueTexts(scheduleOf({begun[0], begun[2], begun[3]}, today)),
              (std::vector<std::string>{"1", "4", "5"}));
}

TEST(DueToday, NoNewUnitWhileThreeAreDue)
{
    const CalendarDate today = date("2026-05-10");
    std::vector<UnitProgress> units = {
        newUnit("1"),
        drilledUnit("3", {{"2026-05-08", 12}}),
        drilledUnit("4", {{"2026-05-09", 12}}),
    };
    // Unit 3 was due on 9 May and unit 4 is due today, so two units are due and one new unit may
    // follow.
    EXPECT_EQ(dueTexts(scheduleOf(units, today)), (std::vector<std::string>{"3", "4", "1"}));
    // Both directions of one unit are one unit due.
    units[2].frenchToEnglish = units[2].englishToFrench;
    EXPECT_EQ(dueTexts(scheduleOf(units, today)), (std::vector<std::string>{"3", "4", "4", "1"}));
    // Its first pass was due on 2 May, so at 8 days overdue it comes first and is the third unit
    // due.
    units.push_back(drilledUnit("5", {{"2026-05-01", 19}}));
    const UnitSchedule braked = scheduleOf(units, today);
    EXPECT_EQ(dueTexts(braked), (std::vector<std::string>{"5", "3", "4", "4"}));
    EXPECT_EQ(braked.dueUnits, 3);
    // Only French to English is named in the line; a bare number means the other direction.
    EXPECT_EQ(dueTodayLine(braked),
              "Due today: 5, 3, 4, 4 French to English (new units wait while 3 are due)");
    EXPECT_FALSE(braked.entries[0].dueToday);  // unit 1, new
    EXPECT_EQ(nextColumnText(braked.entries[0], today), "");

    // A log that cannot be read tells nothing, and no new unit is offered.
    const UnitSchedule unknown = scheduleOf({newUnit("1")}, today, /*logUnreadable=*/true);
    EXPECT_TRUE(unknown.dueToday.empty());
    EXPECT_EQ(dueTodayLine(unknown), "Due today: cannot tell, as the log of passes cannot be read");
}

TEST(DueToday, TheLinesSayWhenAndFitTheirWidth)
{
    const CalendarDate today = date("2026-05-10");
    UnitProgress french =
        drilledUnit("7", {{"2026-05-05", 19}, {"2026-05-06", 19}, {"2026-05-07", 12}});
    // The helper fills only English to French, so the swap is what puts the passes in the other
    // direction. The 12 of 7 May came before the due day, 8 May, and still gives box 1, due that
    // same 8 May.
    std::swap(french.englishToFrench, french.frenchToEnglish);
    const std::vector<UnitProgress> units = {
        drilledUnit("3", {{"2026-05-08", 12}, {"2026-05-09", 14}}),
        french,
        drilledUnit("12", {{"2026-05-08", 18}, {"2026-05-09", 18}}),
        newUnit("20"),
    };
    const UnitSchedule schedule = scheduleOf(units, today);
    std::vector<std::string> lines;
    // Only unit 3 has a title; the others show that an empty one leaves no gap.
    for (const auto& entry : schedule.entries)
        lines.push_back(nextLine(entry, today, entry.unitText == "3" ? "The House" : ""));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "3  The House  English to French  due today  box 1  last 14/20",
                         "7  French to English  due 2 days ago  box 1  last 12/20",
                         "12  English to French  due 11 May  box 2  last 18/20",
                         "20  new",
                     }));
    EXPECT_EQ(nextColumnText(schedule.entries[1], today), "due");
    EXPECT_EQ(nextColumnText(schedule.entries[0], today), "today");
    EXPECT_EQ(nextColumnText(schedule.entries[3], today), "new");
    EXPECT_EQ(dueTodayLine(schedule), "Due today: 7 French to English, 3 (new: 20)");
    // Naming unit 7 with its direction would take the line past 31 characters, so both due units
    // shrink to a count. The new unit keeps its number.
    EXPECT_EQ(dueTodayLine(schedule, 31), "Due today: 2 more (new: 20)");
    std::vector<UnitProgress> many;
    for (int i = 100; i < 130; ++i)
        many.push_back(drilledUnit(std::to_string(i), {{"2026-05-08", 12}}));
    // Added last but due since 2 May, so it goes before the thirty that were due on 9 May.
    many.push_back(drilledUnit("200", {{"2026-05-01", 12}}));
    const std::string line = dueTodayLine(scheduleOf(many, today));
    // The line has 77 characters. A sixth number with its comma and blank would take 5 more and
    // pass 78.
    EXPECT_EQ(line, "Due today: 200, 100, 101, 102, 103, 26 more (new units wait while 31 are due)");
    EXPECT_LE(line.size(), 78u);
    // With no unit, or none due and none new, the line says nothing; with only a new unit it says
    // none and names it.
    EXPECT_EQ(dueTodayLine(scheduleOf({}, today)), "Due today: nothing");
    EXPECT_EQ(dueTodayLine(scheduleOf({units[2]}, today)), "Due today: nothing");
    EXPECT_EQ(dueTodayLine(scheduleOf({units[3]}, today)), "Due today: none (new: 20)");
}

}  // namespace
}  // namespace vek
