/*
 * Checks the two steps that make a review out of the log of passes. The first counts the misses by
 * unit, direction and French text over a window of days and puts them in order; the second looks
 * each candidate up in the unit files on disk and turns it into a question and an answer. The
 * tests feed the first step records built in memory and the second hand-written candidates, so
 * that neither depends on the other's result.
 */
#include "console/posix_file_system.hpp"
#include "material/progress/review_choice.hpp"
#include "support/temp_work_dir.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vek {
namespace {

// The score follows from the misses, 20 less one for each, and the items are numbered from 1. The
// typed answer is x, which differs from what was expected, so each one counts as wrong.
PassRecord pass(std::string time, std::string unit, PassDirection direction,
                std::vector<std::string> missedFrench)
{
    PassRecord record{std::move(time),
                      std::move(unit),
                      direction,
                      20 - static_cast<int>(missedFrench.size()),
                      {}};
    int number = 0;
    for (std::string& french : missedFrench)
        record.missed.push_back({++number, french, french, "x"});
    return record;
}

constexpr auto E = PassDirection::EnglishToFrench;
constexpr auto F = PassDirection::FrenchToEnglish;

// One line of text for each candidate lets a single comparison check the order, the spelling of
// the unit file, the direction and the count.
std::vector<std::string> described(const std::vector<ReviewCandidate>& candidates)
{
    std::vector<std::string> texts;
    for (const auto& c : candidates)
        texts.push_back(c.unitFile + ' ' + (c.direction == F ? "F " : "E ") + c.french + ' ' +
                        std::to_string(c.times));
    return texts;
}

// Ties go to the later pass, and within a pass to its order.
TEST(ReviewChoice, MostMissedOfTheLastThirtyDaysFirstTiesByTheMostRecent)
{
    const CalendarDate today = *calendarDateOf("2026-05-31");
    const std::vector<PassRecord> passes = {
        // 30 days before today: beyond the window; the day after is within.
        pass("2026-05-01T10:00:00+02:00", "FR7.DAT", E, {"le chat", "le chat", "le chien"}),
        pass("2026-05-02T10:00:00+02:00", "FR7.DAT", E, {"le chat", "la vache"}),
        pass("2026-05-10T10:00:00+02:00", "fr7.dat", E, {"le chat", "le cheval"}),
        pass("2026-05-11T10:00:00+02:00", "FR7.DAT", F, {"le chat"}),  // its own direction
        pass("2026-05-12T10:00:00+02:00", "FR3.DAT", E, {"le chat", "la vache"}),
        // A review where le cheval was right: its misses so far are gone.
        PassRecord{"2026-05-20T10:00:00+02:00",
                   "review",
                   E,
                   1,
                   {{1, "le cheval", "le cheval", "le cheval"}}},
        pass("2026-05-21T10:00:00+02:00", "FR7.DAT", E, {"la vache", "", "le chien"}),
        pass("2026-06-05T10:00:00+02:00", "FR7.DAT", E, {"le cheval"}),  // a clock set wrong
    };
    // La vache and le chat both have 2 misses, but la vache was missed last on 21 May and le chat
    // on 10 May. Le chat carries the spelling fr7.dat of its latest miss. Le cheval has 1, from
    // the pass dated 5 June, as the review wiped out the one of 10 May. The empty French text
    // gives no candidate.
    EXPECT_EQ(described(reviewCandidates(passes, today)), (std::vector<std::string>{
                                                              "FR7.DAT E la vache 2",
                                                              "fr7.dat E le chat 2",
                                                              "FR7.DAT E le cheval 1",
                                                              "FR7.DAT E le chien 1",
                                                              "FR3.DAT E le chat 1",
                                                              "FR3.DAT E la vache 1",
                                                              "FR7.DAT F le chat 1",
                                                          }));
    // The latest pass, of 5 June, is 57 days before 1 August, so the window holds nothing.
    EXPECT_TRUE(reviewCandidates(passes, *calendarDateOf("2026-08-01")).empty());
    EXPECT_TRUE(reviewCandidates({}, today).empty());
}

std::string unitBytes(const std::vector<std::array<std::string, 3>>& items)
{
    // A unit file is 20 items of three lines each: English, French, phonetic. Places past the
    // given items become empty lines, so the file has its 60 lines however few are given.
    std::string bytes;
    for (std::size_t i = 0; i < 20; ++i)
        for (std::size_t line = 0; line < 3; ++line)
            bytes += (i < items.size() ? items[i][line] : std::string()) + "\r\n";
    return bytes;
}

TEST(ReviewChoice, ItemsAreTakenFromTheirUnitsAsTheyStandAtMostTwenty)
{
    TempWorkDir dir;
    PosixFileSystem disk;
    dir.writeFile("FR7.DAT",
                  unitBytes({{"the cat", "le chat", "l@ Sa"}, {"the dog", "le chien", ""}}));
    dir.writeFile("fr3.dat", unitBytes({{"the cow", "la vache", "la vaS"}}));
    const std::vector<ReviewCandidate> candidates = {
        {"FR7.DAT", F, "le chat", 3},   {"FR9.DAT", E, "le loup", 2},  // its unit is gone
        {"FR7.DAT", E, "le cheval", 2},                                // no longer in its unit
        {"FR3.DAT", E, "la vache", 1},  // found as the drill finds names
        {"FR7.DAT", E, "le chien", 1},
    };
    const auto items = reviewItems(disk, candidates);
    // Of five candidates two drop out without stopping the rest, and the others keep their order.
    // The direction decides which side is asked: F asks the French, E the English.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].unitText, "7");
    EXPECT_EQ(items[0].question, "le chat");
    EXPECT_EQ(items[0].answer, "the cat");
    EXPECT_EQ(items[0].item.phonetic, "l@ Sa");
    EXPECT_EQ(items[1].unitText, "3");
    EXPECT_EQ(items[1].question, "the cow");
    EXPECT_EQ(items[1].answer, "la vache");
    EXPECT_EQ(items[2].question, "the dog");
    // One F item among two E items does not turn the review to F; alone it does.
    EXPECT_EQ(reviewDirection(items), E);
    EXPECT_EQ(reviewDirection({items[0]}), F);

    // Thirty candidates repeat one word in two directions. They are not folded together, so the
    // limit alone sets the size.
    std::vector<ReviewCandidate> many;
    for (int i = 0; i < 30; ++i)
        many.push_back({"FR7.DAT", i % 2 ? E : F, "le chat", 1});
    EXPECT_EQ(reviewItems(disk, many).size(), reviewItemCount);
}

}  // namespace
}  // namespace vek
