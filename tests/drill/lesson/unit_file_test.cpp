/*
 * Loads units of twenty items, three lines each, and writes them back with the two halves of ten
 * exchanged, comparing the files byte for byte. loadUnit fills the unit in the state, including
 * the bytes after the sixtieth line, and saveRotatedUnit writes the file from that state, so a
 * load has to come before a save. Further tests cover short units, the choice of question and
 * answer, and loads that must fail without changing the file or the unit in memory.
 */
#include "console/run_failure.hpp"
#include "drill/lesson/lesson_fixture.hpp"
#include "drill/lesson/unit_loading.hpp"
#include "drill/lesson/unit_saving.hpp"
#include "support/failure_of.hpp"

#include <cerrno>
#include <filesystem>
#include <optional>

namespace vek {
namespace {

using test::failureOf;
using test::fileOf;
using test::FileOperation;
using test::madeUpUnit;
using test::rotated;

class UnitFileTest : public test::LessonTest {};

TEST_F(UnitFileTest, EachWriteBackExchangesTheHalvesOfTheLoadedUnit)
{
    // Item n of this unit has the lines An followed by e, f and p, for English, French and
    // phonetic.
    const auto lines = madeUpUnit("A");
    workDir.writeFile("FR3.DAT", fileOf(lines));

    loadUnit(console, state, "3");
    EXPECT_EQ(state.fileContext, FileContext::ReadingUnit);
    saveRotatedUnit(console, state);
    EXPECT_EQ(workDir.readFile("FR3.DAT"), fileOf(rotated(lines)));
    EXPECT_EQ(state.fileContext, FileContext::None);
    EXPECT_EQ(state.unit.questions[0], "A1e");  // memory keeps the order it was loaded in

    // A repeated pass writes the same lines again: one half per load, not per pass.
    saveRotatedUnit(console, state);
    EXPECT_EQ(workDir.readFile("FR3.DAT"), fileOf(rotated(lines)));

    loadUnit(console, state, "3");
    // The second load sees the exchanged file: the old item 11 comes first and item 1 stands at
    // index 10. Saving exchanges the halves once more, which restores the starting bytes.
    EXPECT_EQ(state.unit.questions[0], "A11e");
    EXPECT_EQ(state.unit.questions[10], "A1e");
    saveRotatedUnit(console, state);
    EXPECT_EQ(workDir.readFile("FR3.DAT"), fileOf(lines));
}

TEST_F(UnitFileTest, LinesAreReadAndWrittenBackByteForByte)
{
    // No entry holds the byte 0x1a, because that one ends the file for the reader. The length 8
    // given with the NUL entry keeps the bytes behind the NUL, which a plain literal would lose.
    const std::vector<std::string> odd = {
        "  blanks at both ends  ",
        "a, b, c",
        "\"quoted\", and \"more",
        "",
        ",",
        "\x82\x85\x87\x88\x8a\x93\xa4\xff",
        std::string("control \x01\x07\x1b[31m\x7f bytes"),
        std::string("nul\0byte", 8),
        "tab\tinside",
        "lone\rreturn",
        " ",
    };
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < 60; ++i)
        lines.push_back(odd[i % odd.size()] + (i % 4 == 0 ? std::to_string(i) : ""));
    workDir.writeFile("FR8.DAT", fileOf(lines));

    loadUnit(console, state, "8");
    for (std::size_t item = 0; item < 20; ++item) {
        SCOPED_TRACE(item);
        EXPECT_EQ(state.unit.items[item].english, lines[3 * item]);
        EXPECT_EQ(state.unit.items[item].french, lines[3 * item + 1]);
        EXPECT_EQ(state.unit.items[item].phonetic, lines[3 * item + 2]);
    }
    saveRotatedUnit(console, state);
    EXPECT_EQ(workDir.readFile("FR8.DAT"), fileOf(rotated(lines)));
}

TEST_F(UnitFileTest, TheBytesAfterTheSixtiethLineGoBackUnchangedAfterTheRotatedOnes)
{
    const auto lines = madeUpUnit("A");
    std::vector<std::string> tail = {"a note for the editor", "", "  \"kept\", as it is  "};
    // Filler lines bring the file to 10000 lines in all, the 60 of the items included.
    while (lines.size() + tail.size() < 10000)
        tail.push_back("line " + std::to_string(lines.size() + tail.size() + 1));
    const std::string longTail = fileOf(tail);
    struct Case {
        std::string stored;  // after the 60th line
        std::string kept;
    };
    // The tail is not normalised: the second case lacks the final CR LF and must not get one, and
    // the third mixes line ends. In the last, the mark 0x1a and what follows it are dropped, so
    // kept stops before it.
    const Case cases[] = {
        {longTail, longTail},
        {longTail.substr(0, longTail.size() - 2), longTail.substr(0, longTail.size() - 2)},
        {"lf only\nlone\rreturn\r\n\n", "lf only\nlone\rreturn\r\n\n"},
        {"before the mark\r\n\x1a after it", "before the mark\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.substr(0, 20));
        workDir.writeFile("FR4.DAT", fileOf(lines) + c.stored);
        loadUnit(console, state, "4");
        EXPECT_EQ(state.unit.items[19].phonetic, "A20p");
        saveRotatedUnit(console, state);
        EXPECT_EQ(workDir.readFile("FR4.DAT"), fileOf(rotated(lines)) + c.kept);
    }
}

TEST_F(UnitFileTest, ALastLineWithoutLineEndLoadsAndIsWrittenBackEnded)
{
    const auto lines = madeUpUnit("A");
    std::string bytes = fileOf(lines);
    bytes.resize(bytes.size() - 2);
    workDir.writeFile("FR3.DAT", bytes);

    loadUnit(console, state, "3");
    EXPECT_EQ(state.unit.items[19].phonetic, "A20p");
    EXPECT_TRUE(state.unit.bytesAfterItems.empty());
    saveRotatedUnit(console, state);
    EXPECT_EQ(workDir.readFile("FR3.DAT"), fileOf(rotated(lines)));
}

TEST_F(UnitFileTest, AShortUnitFillsTheLaterPlacesWithEmptyLines)
{
    // Unit 1 fills all twenty items first, so anything left over from it would show in items 3 to
    // 20 of unit 2.
    workDir.writeFile("FR1.DAT", fileOf(madeUpUnit("B")));
    loadUnit(console, state, "1");
    const auto lines = madeUpUnit("A", 2);
    workDir.writeFile("FR2.DAT", fileOf(lines));

    loadUnit(console, state, "2");
    EXPECT_EQ(state.unit.questions[1], "A2e");
    for (std::size_t item = 2; item < 20; ++item) {
        SCOPED_TRACE(item);  // nothing of the unit loaded before
        EXPECT_EQ(state.unit.questions[item], "");
        EXPECT_EQ(state.unit.answers[item], "");
        EXPECT_EQ(state.unit.items[item].phonetic, "");
    }
    saveRotatedUnit(console, state);
    // The two items move to the second half: 30 empty lines for ten empty items, then their 6
    // lines, then 24 more empty ones to reach 60.
    std::vector<std::string> written(30, "");
    written.insert(written.end(), lines.begin(), lines.end());
    written.resize(60, "");
    EXPECT_EQ(workDir.readFile("FR2.DAT"), fileOf(written));
}

TEST_F(UnitFileTest, TheDirectionChoosesQuestionAndAnswer)
{
    workDir.writeFile("FR3.DAT", fileOf(madeUpUnit("A")));
    struct Case {
        std::string direction;
        bool frenchFirst;
    };
    // Of these, just F and f put French first; FR and the empty text count as English first.
    const Case cases[] = {{"E", false},  {"e", false}, {"", false},
                          {"FR", false}, {"F", true},  {"f", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        state.settings.direction = c.direction;
        loadUnit(console, state, "3");
        for (std::size_t item = 0; item < 20; ++item) {
            const std::string number = std::to_string(item + 1);
            EXPECT_EQ(state.unit.questions[item], "A" + number + (c.frenchFirst ? "f" : "e"));
            EXPECT_EQ(state.unit.answers[item], "A" + number + (c.frenchFirst ? "e" : "f"));
            EXPECT_EQ(state.unit.items[item].phonetic, "A" + number + "p");
        }
    }
}

TEST_F(UnitFileTest, AFileThatEndsInsideAnItemOrHoldsAHugeLineIsDamaged)
{
    const auto full = madeUpUnit("A");
    // Lacks just the phonetic line of item 20, so the file ends inside an item.
    const std::vector<std::string> fiftyNine(full.begin(), full.end() - 1);
    const std::string hugeLine(1 << 20, 'w');
    std::string manyMegabytes = fileOf(full);
    // Stops a little above 17 MiB of short lines, so here the size as a whole fails the load and
    // not one long line.
    while (manyMegabytes.size() <= (17u << 20))
        manyMegabytes += "a short line after the items\r\n";
    // A tail that cannot be read fails the load: the write-back would lose it.
    const std::string cases[] = {"",
                                 "\x1a",
                                 fileOf({"one", "two", "three", "four"}),
                                 fileOf(fiftyNine),
                                 fileOf({"one", hugeLine, "three"}),
                                 fileOf(full) + fileOf({hugeLine}),
                                 manyMegabytes};
    for (const auto& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        workDir.writeFile("FR3.DAT", bytes);
        EXPECT_EQ(failureOf([&] { loadUnit(console, state, "3"); }), FailureKind::Other);
        EXPECT_EQ(state.fileContext, FileContext::ReadingUnit);
        EXPECT_EQ(workDir.readFile("FR3.DAT"), bytes);
    }
}

// The failure screens tell a missing file from everything else: a file the
// system will not give, a folder, a folder that will not list.
TEST_F(UnitFileTest, AUnitThatCannotBeReadFailsAsMissingOrAsBadData)
{
    struct Case {
        const char* what;
        std::optional<FileOperation> failing;
        int error;
        bool asFolder;
        std::string_view typed;
        FailureKind kind;
    };
    // An injected ENOENT at opening comes out as NotFound, while EACCES and EIO give Other. The
    // typed 03 has no file of that exact name, so the names are listed, and here the listing
    // fails.
    const Case cases[] = {
        {"gone before it opened", FileOperation::OpenForReading, ENOENT, false, "3",
         FailureKind::NotFound},
        {"no permission", FileOperation::OpenForReading, EACCES, false, "3", FailureKind::Other},
        {"a failing disk", FileOperation::Read, EIO, false, "3", FailureKind::Other},
        {"no status", FileOperation::StatusOf, EIO, false, "3", FailureKind::Other},
        {"a folder of that name", std::nullopt, 0, true, "3", FailureKind::Other},
        {"no exact name, no listing", FileOperation::ListNames, EIO, false, "03",
         FailureKind::Other},
        {"no such unit", std::nullopt, 0, false, "4", FailureKind::NotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Folder, console and state are new for each case, so neither an injected failure nor a
        // folder named FR3.DAT carries over.
        TempWorkDir caseDir;
        test::LessonConsole caseConsole;
        DrillState caseState;
        // A value that no case types, so it shows whether a failing load has changed the unit.
        caseState.unit.unitText = "9";
        if (c.asFolder)
            std::filesystem::create_directory("FR3.DAT");
        else
            caseDir.writeFile("FR3.DAT", fileOf(madeUpUnit("A")));
        if (c.failing) caseConsole.files.failAt(*c.failing, c.error);

        EXPECT_EQ(failureOf([&] { loadUnit(caseConsole, caseState, c.typed); }), c.kind);
        EXPECT_EQ(caseState.fileContext, FileContext::ReadingUnit);
        EXPECT_EQ(caseState.unit.unitText, "9");  // nothing of a unit half read
    }
}

}  // namespace
}  // namespace vek
