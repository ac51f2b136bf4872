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
    return *calendarDateOf(text);
}

TEST(BoxRule, ScoresAndTheLastDateGiveTheBoxAndTheNextDate)
{
    struct Case {
        std::vector<int> scores;
        std::string_view lastPass;
        int box;
        std::optional<std::string_view> next;
    };
    const std::string_view today = "2026-05-10";
    const Case cases[] = {
        {{}, "", 0, std::nullopt},
        {{18}, "2026-05-10", 1, "2026-05-11"},
        {{20, 19}, "2026-05-10", 2, "2026-05-12"},
        {{18, 18, 18}, "2026-05-01", 3, "2026-05-05"},
        {{18, 18, 18, 18, 18, 18}, "2026-05-01", 6, "2026-06-02"},
        {{20, 20, 20, 20, 20, 20, 20, 20}, "2026-05-01", 6, "2026-06-02"},  // no box 7
        {{17}, "2026-05-10", 1, "2026-05-11"},          // kept, but at least box 1
        {{18, 18, 15}, "2026-05-09", 2, "2026-05-11"},  // 15 keeps the box
        {{18, 18, 17}, "2026-05-09", 2, "2026-05-11"},
        {{18, 18, 18, 14}, "2026-05-09", 1, "2026-05-10"},  // back to box 1
        {{18, 18, 18, 0}, "2026-05-09", 1, "2026-05-10"},
        {{12, 19}, "2026-05-09", 2, "2026-05-11"},
        {{19, 19, 12}, "2026-05-09", 1, "2026-05-10"},
        {{14}, "2026-04-01", 1, "2026-04-02"},  // long overdue
        // A clock set back: the pass of a later day counts as today's.
        {{18, 18}, "2026-08-01", 2, "2026-05-12"},
        // Across the end of a month.
        {{18, 18, 18, 18, 18}, "2026-04-25", 5, "2026-05-11"},
    };
    for (const Case& c : cases) {
        const auto last = c.lastPass.empty() ? std::nullopt : std::optional(date(c.lastPass));
        const BoxPlace place = boxPlaceOf(c.scores, last, date(today));
        EXPECT_EQ(place.box, c.box) << c.lastPass << " " << c.scores.size();
        if (c.next)
            EXPECT_EQ(place.next, date(*c.next)) << c.lastPass << " " << c.scores.size();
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
        tzset();
    }
    void TearDown() override
    {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::optional<std::string> saved_ =
        std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
};

UnitProgress drilledUnit(std::string_view text, std::vector<int> scores, std::string lastTime)
{
    UnitProgress unit;
    unit.unitText = text;
    unit.unitFile = "FR" + std::string(text) + ".DAT";
    unit.hasFile = true;
    unit.englishToFrench = {std::move(scores), lastTime, lastTime};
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
    const std::time_t midnightAfter = 1774821600;  // 2026-03-30T00:00:00+02:00
    const std::string logged = localTimeText(beforeChange);
    EXPECT_EQ(logged, "2026-03-29T01:30:00+01:00");
    const UnitProgress unit = drilledUnit("7", {19}, logged);

    // Less than 24 hours later the calendar has moved on a day: box 1 is due.
    const auto schedule = scheduleOf({unit}, localDateOf(midnightAfter));
    EXPECT_EQ(dateText(schedule.today), "2026-03-30");
    ASSERT_EQ(schedule.dueToday.size(), 1u);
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
    const UnitProgress unit = drilledUnit("7", {19}, "2026-05-01T23:00:00-04:00");
    use("Europe/Paris");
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
    for (const std::size_t i : schedule.dueToday)
        texts.push_back(schedule.entries[i].unitText);
    return texts;
}

UnitProgress newUnit(std::string_view text)
{
    UnitProgress unit;
    unit.unitText = text;
    unit.unitFile = "FR" + std::string(text) + ".DAT";
    unit.hasFile = true;
    return unit;
}

TEST(DueToday, MostOverdueFirstThenTwoNewUnitsInNumberOrder)
{
    const CalendarDate today = date("2026-05-10");
    UnitProgress gone = drilledUnit("2", {3}, "2026-04-01T10:00:00+02:00");
    gone.hasFile = false;
    UnitProgress both = drilledUnit("9", {12}, "2026-05-08T10:00:00+02:00");
    both.frenchToEnglish = {{19, 19, 19}, "2026-05-07T10:00:00+02:00", "2026-05-01T10:00:00+02:00"};
    const std::vector<UnitProgress> units = {
        newUnit("1"),
        gone,                                                 // left out
        drilledUnit("3", {12}, "2026-05-08T10:00:00+02:00"),  // 1 day overdue
        newUnit("4"),
        newUnit("5"),
        newUnit("6"),
        drilledUnit("7", {14}, "2026-05-05T21:00:00-08:00"),  // 4 days overdue
        both,  // E: 1 day overdue; F: box 3, due 2026-05-11
        drilledUnit("12", {18, 18}, "2026-05-08T23:59:59+14:00"),      // due today
        drilledUnit("13", {18, 18, 18}, "2026-05-09T10:00:00+02:00"),  // not yet
    };
    const UnitSchedule schedule = scheduleOf(units, today);
    EXPECT_EQ(dueTexts(schedule), (std::vector<std::string>{"7", "3", "9", "12", "1", "4"}));
    EXPECT_EQ(dueTodayLine(schedule), "Due today: 7, 3, 9 and 12 (new: 1 and 4)");
    ASSERT_EQ(schedule.entries.size(), 10u);  // unit 9 twice, unit 2 not at all
    EXPECT_EQ(schedule.entries[7].direction, PassDirection::FrenchToEnglish);
    EXPECT_FALSE(schedule.entries[7].dueToday);
    EXPECT_EQ(nextColumnText(schedule.entries[7], today), "11 May");
    EXPECT_EQ(nextColumnText(schedule.entries[3], today), "");  // new, but not today

    // A unit begun today takes one of the day's two places for new units.
    std::vector<UnitProgress> begun = units;
    begun[3] = drilledUnit("4", {20}, "2026-05-10T08:00:00+02:00");
    EXPECT_EQ(dueTexts(scheduleOf(begun, today)),
              (std::vector<std::string>{"7", "3", "9", "12", "1"}));
    begun[0] = drilledUnit("1", {20}, "2026-05-10T09:00:00+02:00");
    EXPECT_EQ(dueTexts(scheduleOf(begun, today)), (std::vector<std::string>{"7", "3", "9", "12"}));
    // One begun yesterday is no longer new, and the day has its two again.
    begun[0] = drilledUnit("1", {20}, "2026-05-09T09:00:00+02:00");
    begun[3] = drilledUnit("4", {20}, "2026-05-09T08:00:00+02:00");
    EXPECT_EQ(dueTexts(scheduleOf(begun, today)),
              (std::vector<std::string>{"7", "3", "9", "1", "4", "12", "5", "6"}));
}

TEST(DueToday, TheLinesSayWhenAndFitTheirWidth)
{
    const CalendarDate today = date("2026-05-10");
    UnitProgress french = drilledUnit("7", {19, 19, 12}, "2026-05-07T20:00:00+02:00");
    std::swap(french.englishToFrench, french.frenchToEnglish);
    const std::vector<UnitProgress> units = {
        drilledUnit("3", {12, 14}, "2026-05-09T10:00:00+02:00"),
        french,
        drilledUnit("12", {18, 18}, "2026-05-09T10:00:00+02:00"),
        drilledUnit("13", {18}, "2026-05-09T10:00:00+02:00"),
        newUnit("20"),
    };
    const UnitSchedule schedule = scheduleOf(units, today);
    std::vector<std::string> lines;
    for (const auto& entry : schedule.entries)
        lines.push_back(nextLine(entry, today));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "FR3.DAT  due today  box 1  last 14/20",
                         "FR7.DAT  due 2 days ago  box 1  last 12/20  French to English",
                         "FR12.DAT  due 2026-05-11  box 2  last 18/20",
                         "FR13.DAT  due today  box 1  last 18/20",
                         "FR20.DAT  new",
                     }));
    EXPECT_EQ(nextColumnText(schedule.entries[1], today), "due");
    EXPECT_EQ(nextColumnText(schedule.entries[0], today), "today");
    EXPECT_EQ(nextColumnText(schedule.entries[4], today), "new");
    EXPECT_EQ(dueTodayLine(schedule), "Due today: 7, 3 and 13 (new: 20)");
    EXPECT_EQ(dueTodayLine(schedule, 31), "Due today: 3 more (new: 20)");
    std::vector<UnitProgress> many;
    for (int i = 100; i < 130; ++i)
        many.push_back(drilledUnit(std::to_string(i), {12}, "2026-05-08T10:00:00+02:00"));
    many.push_back(drilledUnit("200", {12}, "2026-05-01T10:00:00+02:00"));
    const std::string line = dueTodayLine(scheduleOf(many, today));
    EXPECT_EQ(line, "Due today: 200, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109 and 20 more");
    EXPECT_EQ(dueTodayLine(scheduleOf({}, today)), "Due today: nothing");
    EXPECT_EQ(dueTodayLine(scheduleOf({units[2]}, today)), "Due today: nothing");
    EXPECT_EQ(dueTodayLine(scheduleOf({units[4]}, today)), "Due today: none (new: 20)");
}

}  // namespace
}  // namespace vek
