#include "console/run_failure.hpp"
#include "drill/lesson/lesson_fixture.hpp"
#include "drill/lesson/unit_loading.hpp"
#include "drill/lesson/unit_saving.hpp"

namespace vek {
namespace {

using test::fileOf;
using test::madeUpUnit;
using test::rotated;

class UnitFileTest : public test::LessonTest {};

TEST_F(UnitFileTest, EachWriteBackExchangesTheHalvesOfTheLoadedUnit)
{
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
    EXPECT_EQ(state.unit.questions[0], "A11e");
    EXPECT_EQ(state.unit.questions[10], "A1e");
    saveRotatedUnit(console, state);
    EXPECT_EQ(workDir.readFile("FR3.DAT"), fileOf(lines));
}

TEST_F(UnitFileTest, LinesAreReadAndWrittenBackByteForByte)
{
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

TEST_F(UnitFileTest, LinesAfterTheSixtiethGoBackUnchangedAfterTheRotatedOnes)
{
    const auto lines = madeUpUnit("A");
    std::vector<std::string> tail = {"a note for the editor", "", "  \"kept\", as it is  "};
    while (lines.size() + tail.size() < 10000)
        tail.push_back("line " + std::to_string(lines.size() + tail.size() + 1));
    std::string bytes = fileOf(lines) + fileOf(tail);
    bytes.resize(bytes.size() - 2);  // the last line without its line end
    workDir.writeFile("FR4.DAT", bytes);

    loadUnit(console, state, "4");
    EXPECT_EQ(state.unit.items[19].phonetic, "A20p");
    saveRotatedUnit(console, state);
    EXPECT_EQ(workDir.readFile("FR4.DAT"), fileOf(rotated(lines)) + fileOf(tail));
}

TEST_F(UnitFileTest, ALastLineWithoutLineEndLoadsAndIsWrittenBackEnded)
{
    const auto lines = madeUpUnit("A");
    std::string bytes = fileOf(lines);
    bytes.resize(bytes.size() - 2);
    workDir.writeFile("FR3.DAT", bytes);

    loadUnit(console, state, "3");
    EXPECT_EQ(state.unit.items[19].phonetic, "A20p");
    EXPECT_TRUE(state.unit.linesAfterItems.empty());
    saveRotatedUnit(console, state);
    EXPECT_EQ(workDir.readFile("FR3.DAT"), fileOf(rotated(lines)));
}

TEST_F(UnitFileTest, AShortUnitFillsTheLaterPlacesWithEmptyLines)
{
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
    const std::vector<std::string> fiftyNine(full.begin(), full.end() - 1);
    const std::string hugeLine(1 << 20, 'w');
    // A tail that cannot be read fails the load: the write-back would lose it.
    const std::string cases[] = {"",
                                 "\x1a",
                                 fileOf({"one", "two", "three", "four"}),
                                 fileOf(fiftyNine),
                                 fileOf({"one", hugeLine, "three"}),
                                 fileOf(full) + fileOf({hugeLine})};
    for (const auto& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        workDir.writeFile("FR3.DAT", bytes);
        try {
            loadUnit(console, state, "3");
            ADD_FAILURE() << "loaded";
        } catch (const RunFailure& failure) {
            EXPECT_EQ(failure.kind(), FailureKind::Other);
        }
        EXPECT_EQ(state.fileContext, FileContext::ReadingUnit);
        EXPECT_EQ(workDir.readFile("FR3.DAT"), bytes);
    }
}

}  // namespace
}  // namespace vek
