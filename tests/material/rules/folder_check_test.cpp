/*
 * Builds folders of unit files and title lists in a temporary directory, runs checkFolder over
 * them and compares the findings with an exact, ordered list. The helpers make a faultless 60-line
 * unit, damage it and turn it into CR LF bytes, so a case shows just its own fault. Unit files and
 * title lists are checked against one another, so the findings of one case can rest on files
 * another case wrote.
 */
#include "console/posix_file_system.hpp"
#include "material/rules/folder_check.hpp"
#include "support/temp_work_dir.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace vek {
namespace {

using Lines = std::vector<std::string>;

// A unit whose every French line is its own.
Lines cleanUnit(std::string_view tag)
{
    Lines lines;
    for (int item = 1; item <= 20; ++item) {
        lines.push_back("the " + std::string(tag) + " " + std::to_string(item));
        lines.push_back("le " + std::string(tag) + " " + std::to_string(item));
        lines.push_back("luh " + std::string(tag));
    }
    return lines;
}

std::string bytesOf(const Lines& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// Line numbers count from 1, as in the findings, and must lie within the unit, for nothing checks
// them here.
Lines edited(Lines lines, const std::map<std::size_t, std::string>& changes)
{
    for (const auto& [lineNumber, text] : changes)
        lines[lineNumber - 1] = text;
    return lines;
}

// Shortens the unit or pads it: 57 drops the whole last item, 59 drops its phonetic line, and 61
// adds one line reading "more".
Lines cut(Lines lines, std::size_t count)
{
    lines.resize(count, "more");
    return lines;
}

// Places run from 1 to 20 and those not named become empty lines, so the list keeps 20 fields as
// long as no title holds a comma.
std::string titles(const std::map<std::size_t, std::string>& places)
{
    Lines lines(20);
    for (const auto& [place, title] : places)
        lines[place - 1] = title;
    return bytesOf(lines);
}

using Found = std::tuple<std::string, std::size_t, Rule>;

std::vector<Found> whereFound(const std::vector<Finding>& findings)
{
    std::vector<Found> found;
    for (const Finding& finding : findings) {
        found.emplace_back(finding.fileName, finding.lineNumber, finding.rule);
        EXPECT_LE(finding.text.size(), 66u) << finding.text;  // one row of the check screen
    }
    return found;
}

class FolderCheckTest : public ::testing::Test {
  protected:
    TempWorkDir workDir;
    PosixFileSystem disk;
};

TEST_F(FolderCheckTest, FindsNothingInTheBundledSet)
{
    for (const auto& entry : std::filesystem::directory_iterator(VEK_DATA_DIR))
        std::filesystem::copy(entry.path(), workDir.path() / entry.path().filename());
    const std::vector<Finding> findings = checkFolder(disk);
    for (const Finding& finding : findings)
        ADD_FAILURE() << finding.fileName << " line " << finding.lineNumber << ": " << finding.text;
}

TEST_F(FolderCheckTest, FindsEveryProblemOfABrokenFolderFileByFile)
{
    struct Case {
        std::string name;
        std::string bytes;
        std::vector<Found> expected;
    };
    const std::string long81(81, 'w');
    const Case cases[] = {
        {"FR1.DAT", bytesOf(cleanUnit("one")), {}},
        {"FR2.DAT",
         bytesOf(edited(cleanUnit("two"),
                        {{1, "one's"}, {5, " le chat"}, {8, ""}, {58, ""}, {59, ""}, {60, ""}})),
         {{"FR2.DAT", 1, Rule::NeverMatched},
          {"FR2.DAT", 5, Rule::NeverMatched},
          {"FR2.DAT", 8, Rule::NeverMatched},
          {"FR2.DAT", 58, Rule::NeverMatched}}},  // an empty item is one finding
        {"FR3.DAT", bytesOf(cut(cleanUnit("three"), 57)), {{"FR3.DAT", 0, Rule::LineCount}}},
        {"FR4.DAT", bytesOf(cut(cleanUnit("four"), 59)), {{"FR4.DAT", 0, Rule::LineCount}}},
        {"FR5.DAT", bytesOf(cut(cleanUnit("five"), 61)), {{"FR5.DAT", 0, Rule::LineCount}}},
        {"FR6.DAT",
         bytesOf(edited(cleanUnit("six"), {{4, long81}})),
         {{"FR6.DAT", 4, Rule::TooWide}}},
        {"FR7.DAT",
         bytesOf(edited(cleanUnit("seven"), {{9, "luh\tsept"}, {12, "s\x82t"}})),
         {{"FR7.DAT", 9, Rule::ControlByte}, {"FR7.DAT", 12, Rule::PhoneticSign}}},
        {"FR8.DAT",
         bytesOf(edited(cleanUnit("eight"), {{2, "le one 1"}, {11, "le eight 3"}})),
         {{"FR8.DAT", 2, Rule::SameFrench}, {"FR8.DAT", 11, Rule::SameFrench}}},
        {"FR9.DAT", "", {{"FR9.DAT", 0, Rule::LineCount}}},  // made a folder below
        {"fr10.dat",
         std::string("bin\0ary\r\n", 9) + bytesOf(cut(cleanUnit("ten"), 59)),
         {{"fr10.dat", 0, Rule::LineCount}}},
        {"set1.FRN",
         titles({{1, "One"},
                 {3, "Three\x01"},
                 {4, "Four"},
                 {5, "Five"},
                 {6, "Six"},
                 {7, "Seven"},
                 {8, "Eight"},
                 {9, "Nine"},
                 {10, "Ten"},
                 {12, "Twelve"}}),
         {{"set1.FRN", 0, Rule::ControlByte},
          {"set1.FRN", 0, Rule::UnitWithoutTitle},
          {"set1.FRN", 0, Rule::TitleWithoutUnit}}},
        {"set2.FRN",
         "a,b,c\r\n",
         {{"set2.FRN", 0, Rule::TitleFields},
          {"set2.FRN", 0, Rule::TitleWithoutUnit},
          {"set2.FRN", 0, Rule::TitleWithoutUnit},
          {"set2.FRN", 0, Rule::TitleWithoutUnit}}},
        {"set3.FRN", "", {{"set3.FRN", 0, Rule::TitleFields}}},
        {"set4.FRN", bytesOf(Lines(19)) + ",\r\n", {{"set4.FRN", 0, Rule::TitleFields}}},
    };
    // Cases stand in the order the check reports, units by number and then title lists, because
    // their findings are joined as they come.
    std::vector<Found> expected;
    std::map<std::string, std::string> before;
    for (const Case& c : cases) {
        if (c.name == "FR9.DAT") {
            std::filesystem::create_directory(c.name);
        } else {
            workDir.writeFile(c.name, c.bytes);
            before[c.name] = c.bytes;
        }
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    }

    EXPECT_EQ(whereFound(checkFolder(disk)), expected);
    // The check must only read: each file written has to hold the same bytes afterwards.
    for (const auto& [name, bytes] : before)
        EXPECT_EQ(workDir.readFile(name), bytes) << name << " was changed";
}

}  // namespace
}  // namespace vek

namespace vek {
namespace {

// A set whose units exist and that has no title list at all is found as an
// empty place is, unit by unit, after the files that exist.
TEST_F(FolderCheckTest, UnitsOfASetWithNoTitleListHaveNoTitle)
{
    workDir.writeFile("FR25.DAT", bytesOf(cleanUnit("twenty-five")));
    workDir.writeFile("FR27.DAT", bytesOf(cleanUnit("twenty-seven")));
    workDir.writeFile("FR3.DAT", bytesOf(cleanUnit("three")));
    workDir.writeFile("set1.FRN", titles({{3, "Three"}}));
    const std::vector<Finding> findings = checkFolder(disk);
    // Unit 25 is place 5 of the second set, 25 - 20, and the finding names set2.FRN though no such
    // file was written.
    EXPECT_EQ(whereFound(findings), (std::vector<Found>{{"set2.FRN", 0, Rule::UnitWithoutTitle},
                                                        {"set2.FRN", 0, Rule::UnitWithoutTitle}}));
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].text, "unit 25 has no title (place 5)");
    EXPECT_EQ(findings[1].text, "unit 27 has no title (place 7)");
}

}  // namespace
}  // namespace vek
