/*
 * Checks the pass log both ways: passLogHeader and passLogRows write passes as tab-separated
 * UTF-8, and readPassLog or the piecewise PassLogReader turns the bytes back into PassRecords. A
 * perfect pass takes one row with its last four columns empty; a pass with misses takes one row
 * for each missed item, with the first five columns repeated. Damage never stops the reading here:
 * it is counted in badLines, and the sound passes around it still come through. One test goes on
 * to progressByUnit to see how the passes read are grouped.
 */
#include "material/progress/local_time.hpp"
#include "material/progress/pass_log.hpp"
#include "material/progress/unit_progress.hpp"

#include <gtest/gtest.h>

namespace vek {
namespace {

// The case of a single row: a full score of 20 and no missed items.
PassRecord perfectPass()
{
    return {"2026-12-21T09:15:00+01:00", "FR3.DAT", PassDirection::EnglishToFrench, 20, {}};
}

// Three missed items beside a score of 17, so it takes three rows; their numbers 2, 9 and 20 rise,
// which the reader insists on.
PassRecord passWithMisses()
{
    // \x82 is é; \x09, \x0D and \xFF are bytes a unit line may hold.
    return {"2026-12-21T09:40:07-05:30",
            "fr12.dat",
            PassDirection::FrenchToEnglish,
            17,
            {{2, "l'\x82l\x8Ave", "the pupil", "the pipul"},
             {9, "tab\x09inside", "cr\x0Dinside", ""},
             {20, "", "", "\xFF"}}};
}

// Writes the header once and then the rows of each pass in the order given, as a log that grew
// pass by pass.
std::string logOf(const std::vector<PassRecord>& passes)
{
    std::string bytes = passLogHeader();
    for (const PassRecord& pass : passes)
        bytes += passLogRows(pass);
    return bytes;
}

TEST(PassLog, RowsAreUtf8FieldsAndTabsASpreadsheetOpens)
{
    EXPECT_EQ(passLogHeader(),
              "time\tunit\tdirection\tscore\tmissed\titem\tfrench\texpected\ttyped\n");
    EXPECT_EQ(passLogRows(perfectPass()), "2026-12-21T09:15:00+01:00\tFR3.DAT\tE\t20\t0\t\t\t\t\n");
    // Control bytes go out as the signs code page 437 draws for them: \x09 becomes \xE2\x97\x8B
    // and \x0D becomes \xE2\x99\xAA. A tab or line end inside a text can therefore not be taken
    // for the end of a column or row, and reading can turn the sign back into the byte.
    EXPECT_EQ(passLogRows(passWithMisses()),
              "2026-12-21T09:40:07-05:30\tfr12.dat\tF\t17\t3\t2\tl'\xC3\xA9l\xC3\xA8ve\tthe "
              "pupil\tthe pipul\n"
              "2026-12-21T09:40:07-05:30\tfr12.dat\tF\t17\t3\t9\ttab\xE2\x97\x8Binside\tcr"
              "\xE2\x99\xAAinside\t\n"
              "2026-12-21T09:40:07-05:30\tfr12.dat\tF\t17\t3\t20\t\t\t\xC2\xA0\n");
}

TEST(PassLog, ReadsBackWhatItWrote)
{
    // The first and last pass are identical and both must come back: equal passes are not merged.
    const std::vector<PassRecord> passes = {perfectPass(), passWithMisses(), perfectPass()};
    const PassLogReading reading = readPassLog(logOf(passes));
    EXPECT_EQ(reading.passes, passes);
    EXPECT_EQ(reading.badLines, 0u);
}

TEST(PassLog, ADictationIsLoggedAsDAndKeepsAHistoryOfItsOwn)
{
    PassRecord dictation = passWithMisses();
    dictation.direction = PassDirection::Dictation;
    dictation.unitFile = "FR3.DAT";
    const std::string rows = passLogRows(dictation);
    EXPECT_TRUE(rows.starts_with("2026-12-21T09:40:07-05:30\tFR3.DAT\tD\t17\t3\t2\t")) << rows;
    const std::vector<PassRecord> passes = {perfectPass(), dictation};
    const PassLogReading reading = readPassLog(logOf(passes));
    EXPECT_EQ(reading.passes, passes);
    // A letter the log never writes is still a line it cannot read.
    std::string strange = passLogRows(perfectPass());
    // The tabs on both sides make sure that the direction column is changed, not an E elsewhere in
    // the row.
    strange.replace(strange.find("\tE\t"), 3, "\tX\t");
    EXPECT_EQ(readPassLog(passLogHeader() + strange).badLines, 1u);

    // Two passes of the same unit, one English to French with 20 and one dictation with 17. Each
    // direction keeps its own last score, while passes() counts them together as 2.
    const std::vector<UnitProgress> units =
        progressByUnit(reading.passes, {"FR3.DAT"}, *calendarDateOf("2026-12-22"));
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(
        units[0].directionsDrilled(),
        (std::vector<PassDirection>{PassDirection::EnglishToFrench, PassDirection::Dictation}));
    EXPECT_EQ(units[0].in(PassDirection::Dictation).lastScore(), 17);
    EXPECT_EQ(units[0].in(PassDirection::EnglishToFrench).lastScore(), 20);
    EXPECT_EQ(units[0].passes(), 2);
}

TEST(PassLog, ReadsWhatItCanOfADamagedLog)
{
    const std::string header = passLogHeader();
    const std::string perfect = passLogRows(perfectPass());
    const std::string missed = passLogRows(passWithMisses());
    // One row of a pass that announces three, so alone it is an incomplete pass.
    const std::string firstMissRow = missed.substr(0, missed.find('\n') + 1);
    struct Case {
        std::string name;
        std::string bytes;
        // Passes that survive, counted whole: a pass of three rows is one.
        std::size_t passes;
        // Lines, not passes: an incomplete pass adds each of its rows that is there. Empty lines
        // and repeated headers add nothing.
        std::size_t badLines;
    };
    // With the last row cut, the two whole rows before it fall with it, which makes 3 bad lines
    // and leaves the perfect pass. The rows 9, 20, 2 are all bad as well, since the items must
    // rise. Damage to an item's number or text costs that row alone, because the columns before it
    // still tell the pass; damage to the time, unit, direction or score costs the pass. A last
    // line without its line end counts as cut even if all its columns are there.
    const Case cases[] = {
        {"an empty file", "", 0, 0},
        {"the header alone", header, 0, 0},
        {"no header", perfect + missed, 2, 0},
        {"a header again where two drills created the log", header + perfect + header + missed, 2,
         0},
        {"lines ended by CR LF",
         "time\tunit\tdirection\tscore\tmissed\titem\tfrench\texpected\ttyped\r\n" +
             perfect.substr(0, perfect.size() - 1) + "\r\n",
         1, 0},
        {"a cut last line", header + perfect + missed.substr(0, missed.size() - 5), 1, 3},
        {"a last line without its line end, whole otherwise",
         header + perfect.substr(0, perfect.size() - 1), 0, 1},
        {"a pass that lost its last rows", header + firstMissRow + perfect, 1, 1},
        {"binary bytes", header + std::string("\x00\x01\xFF\x1A\x7F\n", 6) + perfect, 1, 1},
        {"invalid UTF-8 in a text",
         header + "2026-12-21T09:15:00+01:00\tFR\xE9.DAT\tE\t20\t0\t\t\t\t\n", 0, 1},
        {"a foreign line", header + "Total\t42\n" + perfect, 1, 1},
        {"empty lines", header + "\n\r\n" + perfect, 1, 0},
        {"a score of 21", header + "2026-12-21T09:15:00+01:00\tFR3.DAT\tE\t21\t0\t\t\t\t\n", 0, 1},
        {"an unknown direction", header + "2026-12-21T09:15:00+01:00\tFR3.DAT\tX\t20\t0\t\t\t\t\n",
         0, 1},
        {"a time without offset", header + "2026-12-21T09:15:00\tFR3.DAT\tE\t20\t0\t\t\t\t\n", 0,
         1},
        {"a day the calendar has not",
         header + "2026-13-45T99:99:99+99:99\tFR3.DAT\tE\t20\t0\t\t\t\t\n", 0, 1},
        {"the 30th of February", header + "2028-02-30T09:15:00+01:00\tFR3.DAT\tE\t20\t0\t\t\t\t\n",
         0, 1},
        {"an hour of 24", header + "2026-12-21T24:00:00+01:00\tFR3.DAT\tE\t20\t0\t\t\t\t\n", 0, 1},
        {"an offset of a day", header + "2026-12-21T09:15:00+24:00\tFR3.DAT\tE\t20\t0\t\t\t\t\n", 0,
         1},
        {"a leap day and a leap second",
         header + "2028-02-29T23:59:60-12:45\tFR3.DAT\tE\t20\t0\t\t\t\t\n", 1, 0},
        {"items out of order", header + missed.substr(missed.find('\n') + 1) + firstMissRow, 0, 3},
        {"a header after a byte order mark", "\xEF\xBB\xBF" + header + perfect, 1, 0},
        {"a byte order mark inside is damage", header + "\xEF\xBB\xBF" + perfect, 0, 1},
        {"a row whose item cannot be read keeps its pass",
         header + "2026-12-21T09:15:00+01:00\tFR3.DAT\tE\t18\t2\t3\tle\tle\tla\n" +
             "2026-12-21T09:15:00+01:00\tFR3.DAT\tE\t18\t2\t7\t\xFF\tle\tla\n",
         1, 1},
        {"a row whose item number cannot be read",
         header + "2026-12-21T09:15:00+01:00\tFR3.DAT\tE\t19\t1\tx\tle\tle\tla\n", 1, 1},
        {"a pass with a text where none belongs",
         header + "2026-12-21T09:15:00+01:00\tFR3.DAT\tE\t20\t0\t\tx\t\t\n", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PassLogReading reading = readPassLog(c.bytes);
        EXPECT_EQ(reading.passes.size(), c.passes);
        EXPECT_EQ(reading.badLines, c.badLines);
    }
}

}  // namespace
}  // namespace vek

namespace vek {
namespace {

// Passes read without their missed items are read and checked all the same.
TEST(PassLog, PassesLeftWithoutTheirMissedItemsAreStillCheckedAndCounted)
{
    // The same pass under another unit name, so that the filter below can tell the two apart.
    PassRecord other = passWithMisses();
    other.unitFile = "FR7.DAT";
    std::string log = logOf({passWithMisses(), other, perfectPass()});
    // A pass whose second row is lost, and a text no code page 437 letter makes:
    // that row is lost, its pass is not.
    log += passLogRows(other).substr(0, passLogRows(other).find('\n') + 1);
    std::string foreign = passLogRows(other);
    // The euro sign, which code page 437 lacks, takes the place of the 9 characters of the text in
    // the first row only; rows 9 and 20 stay readable.
    foreign.replace(foreign.find("the pupil"), 9, "\xE2\x82\xAC");
    log += foreign;

    const PassLogReading all = readPassLog(log);
    // The function says whose missed items are wanted. A pass it refuses is still delivered, with
    // an empty list.
    const PassLogReading some =
        readPassLog(log, [](const PassRecord& pass) { return pass.unitFile == "FR7.DAT"; });
    EXPECT_EQ(some.badLines, all.badLines);
    // One for the lone first row and one for the row with the euro sign, whether or not the items
    // are kept.
    EXPECT_EQ(some.badLines, 2u);
    // The lone row makes no pass, so the four are fr12.dat, FR7.DAT, FR3.DAT and the FR7.DAT pass
    // with the foreign text.
    ASSERT_EQ(some.passes.size(), 4u);
    EXPECT_TRUE(some.passes[0].missed.empty());
    // The score is read from its own column and does not depend on the list left out.
    EXPECT_EQ(some.passes[0].score, 17);
    EXPECT_EQ(some.passes[1], all.passes[1]);
    EXPECT_EQ(some.passes[2], perfectPass());
    EXPECT_EQ(some.passes[3].score, 17);
    ASSERT_EQ(some.passes[3].missed.size(), 2u);
    // Item 2 was the unreadable row, so the list starts at 9.
    EXPECT_EQ(some.passes[3].missed[0].itemNumber, 9);
    const PassLogReading none = readPassLog(log, [](const PassRecord&) { return false; });
    EXPECT_EQ(none.passes.size(), 4u);
    EXPECT_EQ(none.badLines, 2u);
    EXPECT_TRUE(none.passes[1].missed.empty());
}

}  // namespace
}  // namespace vek

namespace vek {
namespace {

// A file streams in pieces cut anywhere, even inside the byte order mark.
TEST(PassLog, ReadInPiecesItReadsAsWhole)
{
    // The mark is three bytes long, and the last line has no line end.
    const std::string log = "\xEF\xBB\xBF" + logOf({perfectPass(), passWithMisses()}) + "cut";
    const PassLogReading whole = readPassLog(log);
    // Pieces of 1 and 2 bytes split the mark itself; 7 ends in the middle of rows and columns.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{7}}) {
        SCOPED_TRACE(piece);
        std::vector<PassRecord> passes;
        // Passes are handed over one at a time, so the test copies each into its own list.
        PassLogReader reader([&](PassRecord& pass) { passes.push_back(pass); });
        for (std::size_t at = 0; at < log.size(); at += piece)
            reader.read(std::string_view(log).substr(at, piece));
        // Must come after the last piece: until then the reader cannot know that no line end will
        // follow "cut", which is the one bad line.
        EXPECT_EQ(reader.finish(), whole.badLines);
        EXPECT_EQ(passes, whole.passes);
    }
    // Fixes the numbers too, since two readings that both found nothing would also agree.
    EXPECT_EQ(whole.passes.size(), 2u);
    EXPECT_EQ(whole.badLines, 1u);
}

}  // namespace
}  // namespace vek
