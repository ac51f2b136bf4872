#include "data/material.hpp"
#include "drill/lesson/structure_screen.hpp"
#include "drill/state/drill_state.hpp"
#include "drill/state/next_screen.hpp"
#include "material/answers/answer_matching.hpp"
#include "support/temp_work_dir.hpp"
#include "support/test_console.hpp"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace vek::test {
namespace {

// The accented letters the drill types with codes, and the nasal mark of the key.
constexpr std::string_view accents = "\202\203\205\207\210\212\214\223\226\227";
constexpr char nasal = '\244';

enum Line { English, French, Phonetic };

std::string where(int unit, std::size_t line)
{
    return unitFileName(unit) + " line " + std::to_string(line + 1);
}

// Where a line holds a byte its kind of line may not: control bytes never,
// accented letters on the English and French lines, the nasal mark on the
// phonetic line. npos when it is clean.
std::size_t badByte(std::string_view line, Line kind)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        const bool plain = byte >= 32 && byte < 127;
        const bool accent = accents.find(line[i]) != std::string_view::npos;
        if (!(plain || (accent && kind != Phonetic) || (line[i] == nasal && kind == Phonetic)))
            return i;
    }
    return std::string_view::npos;
}

TEST(Material, EveryUnitIsSixtyLinesOfCodePage437EndedByCrLf)
{
    for (int unit = 1; unit <= unitCount; ++unit) {
        SCOPED_TRACE(unitFileName(unit));
        const std::string bytes = dataFileBytes(unitFileName(unit));
        ASSERT_TRUE(bytes.ends_with("\r\n"));
        const auto lines = unitLines(unit);
        ASSERT_EQ(lines.size(), 60u);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(where(unit, i));
            EXPECT_FALSE(lines[i].empty());
            EXPECT_EQ(badByte(lines[i], static_cast<Line>(i % 3)), std::string::npos) << lines[i];
        }
    }
}

TEST(Material, EveryUnitLoadsThroughTheFileChannelAsTwentyItems)
{
    const TempWorkDir workDir;
    copyMaterialHere();
    TestConsole console;
    for (int unit = 1; unit <= unitCount; ++unit) {
        SCOPED_TRACE(unitFileName(unit));
        const auto lines = unitLines(unit);
        console.openInput(unitFileName(unit));
        for (std::size_t i = 0; i < 60; ++i) {
            EXPECT_FALSE(console.atEnd()) << where(unit, i);
            EXPECT_EQ(console.readWholeLine(), lines[i]) << where(unit, i);
        }
        EXPECT_TRUE(console.atEnd());
        console.close();
    }
}

// Notes in parentheses taken out, as the learner may leave them out.
std::string withoutNotes(std::string_view line)
{
    std::string text;
    int depth = 0;
    for (const char c : line) {
        if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        else if (depth == 0 && !(c == ' ' && (text.empty() || text.back() == ' ')))
            text += c;
    }
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

TEST(Material, EveryItemCanBeAnsweredInBothDirections)
{
    for (int unit = 1; unit <= unitCount; ++unit) {
        const auto lines = unitLines(unit);
        for (std::size_t i = 0; i + 2 < lines.size(); i += 3)
            for (const std::size_t answer : {i + English, i + French}) {
                const std::string& expected = lines[answer];
                SCOPED_TRACE(where(unit, answer) + ": " + expected);
                // A one-letter request would be taken before any matching.
                EXPECT_EQ(std::string_view("XxMmRrSs").find(expected), std::string_view::npos);
                const std::string normalised = normaliseAnswer(typedWithCodes(expected));
                EXPECT_EQ(normalised, expected);
                EXPECT_TRUE(answersMatch(normalised, expected));
                if (expected.find('(') != std::string::npos) {
                    EXPECT_TRUE(answersMatch(normaliseAnswer(withoutNotes(expected)), expected));
                }
            }
    }
}

// The symbols of the pronunciation key, longest first where one begins another.
constexpr std::array<std::string_view, 35> keySymbols = {
    "euh", "ah\244", "uh\244", "E0", "e\244", "a\244", "o\244", "ah", "uh", "zh", "sh", "a",
    "e",   "o",      "A",      "E",  "I",     "O",     "U",     "b",  "d",  "f",  "g",  "k",
    "l",   "m",      "n",      "p",  "r",     "s",     "t",     "v",  "w",  "y",  "z"};

// Where a phonetic line leaves the key: a letter no symbol starts with, or a
// hyphen or blank that does not stand between two syllables. npos when clean.
std::size_t outsideTheKey(std::string_view line)
{
    bool afterSyllable = false;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == '-' || line[i] == ' ') {
            if (!afterSyllable || i + 1 == line.size()) return i;
            afterSyllable = false;
            ++i;
            continue;
        }
        std::size_t length = 0;
        for (const std::string_view symbol : keySymbols)
            if (line.substr(i).starts_with(symbol)) {
                length = symbol.size();
                break;
            }
        if (length == 0) return i;
        i += length;
        afterSyllable = true;
    }
    return std::string_view::npos;
}

TEST(Material, PhoneticLinesSpellTheKeysSymbolsInHyphenatedSyllables)
{
    struct Case {
        std::string_view line;
        bool clean;
    };
    // The check itself first, on lines it must take and lines it must refuse.
    const Case cases[] = {{"bo\244-zhUr", true},    {"lA-zah\244-fah\244", true},
                          {"E-le-tE0-neuhr", true}, {"bonjour", false},
                          {"bo\244--zhUr", false},  {"-bo\244", false},
                          {"bo\244 ", false},       {"luh  pa\244", false},
                          {"\244", false},          {"0", false},
                          {"lahy", true},           {"qu", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(outsideTheKey(c.line) == std::string_view::npos, c.clean);
    }
    for (int unit = 1; unit <= unitCount; ++unit) {
        const auto lines = unitLines(unit);
        for (std::size_t i = Phonetic; i < lines.size(); i += 3) {
            SCOPED_TRACE(where(unit, i) + ": " + lines[i]);
            EXPECT_EQ(outsideTheKey(lines[i]), std::string_view::npos);
        }
    }
}

// From the menu to the score screen with every answer typed in accent codes.
TEST(Material, EveryUnitCanBeDrilledToTwentyInBothDirections)
{
    for (const std::string_view direction : {"E", "F"})
        for (int unit = 1; unit <= unitCount; ++unit) {
            SCOPED_TRACE(unitFileName(unit) + ", direction " + std::string(direction));
            const TempWorkDir workDir;
            copyMaterialHere();
            TestConsole console;
            DrillState state;
            state.settings.direction = direction;
            const auto lines = unitLines(unit);
            console.typeLines({"", std::to_string(unit)});
            for (std::size_t i = 0; i + 2 < lines.size(); i += 3)
                console.typeLines(
                    {typedWithCodes(lines[i + (direction == "E" ? French : English)])});
            console.typeLines({"m"});
            EXPECT_THROW(showStructureScreen(console, state), ReturnToMenu);
            const std::string scoreRow = console.screen().rowText(10);
            EXPECT_EQ(scoreRow.substr(scoreRow.find_last_not_of(' ') - 6, 7), "est  20");
        }
}

}  // namespace
}  // namespace vek::test
