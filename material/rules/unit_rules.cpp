/*
 * Turns readings of unit files into findings. checkUnit first judges the reading as a whole by
 * checkLineCount and then, unless the file has NUL bytes or no lines, runs the four checks of
 * single lines. These, and checkSameFrench across several units, walk the items through
 * forEachLine, which hands over each line with its number in the file and its kind.
 */
#include "material/rules/unit_rules.hpp"

#include "material/counted_text.hpp"
#include "material/rules/line_rules.hpp"
#include "material/unit/unit_file_io.hpp"

#include <map>

namespace vek {

namespace {

// text refers into the items, so an ItemLine must not outlive them; name is what the checks
// compare to pick the kind of line they judge.
struct ItemLine {
    std::size_t lineNumber;
    std::string_view name;
    const std::string& text;
};

// Every line of the items that the file reached, with its line number.
template <class Visit>
void forEachLine(const UnitItems& items, std::size_t lineCount, Visit&& visit)
{
    for (std::size_t index = 0; index < items.size(); ++index) {
        const UnitItem& item = items[index];
        const ItemLine lines[] = {{englishLineOf(index), "English", item.english},
                                  {frenchLineOf(index), "French", item.french},
                                  {phoneticLineOf(index), "phonetic", item.phonetic}};
        // The count filters single lines, not items: with lineCount 4, the three lines of item 1
        // and one line of item 2 are visited.
        for (const ItemLine& line : lines)
            if (line.lineNumber <= lineCount) visit(line);
    }
}

std::string itemName(std::size_t lineNumber)
{
    return "item " + std::to_string((lineNumber - 1) / linesPerItem + 1);
}

}  // namespace

std::string_view ruleName(Rule rule)
{
    // Without a default label a compiler can warn of a rule that has no case; the return after the
    // switch covers values outside the enumeration.
    switch (rule) {
    case Rule::LineCount:
        return "line count";
    case Rule::NeverMatched:
        return "never matched";
    case Rule::TooWide:
        return "too wide";
    case Rule::ControlByte:
        return "control byte";
    case Rule::PhoneticSign:
        return "phonetic sign";
    case Rule::SameFrench:
        return "same French";
    case Rule::TitleFields:
        return "title fields";
    case Rule::UnitWithoutTitle:
        return "unit without title";
    case Rule::TitleWithoutUnit:
        return "title without unit";
    case Rule::Utf8Text:
        return "UTF-8 text";
    }
    return "rule";
}

std::vector<Finding> checkLineCount(std::string_view fileName, const UnitReading& reading)
{
    const std::string file(fileName);
    const std::size_t lines = reading.lineCount;
    const std::string lineCount = counted(lines, "line");
    if (!reading.readToEnd && reading.endedInsideItem)
        return {{file, 0, Rule::LineCount,
                 lines == 0 ? std::string("empty: the lesson will not load it")
                            : lineCount + ": ends inside an item, the lesson will not load it"}};
    if (!reading.readToEnd) {
        if (lines == 0)
            return {
                {file, 0, Rule::LineCount, "cannot be read as text: the lesson will not load it"}};
        return {{file, 0, Rule::LineCount,
                 "unreadable after " + lineCount + ": the lesson will not load it"}};
    }
    if (reading.holdsNul) return {{file, 0, Rule::LineCount, "holds NUL bytes: not a text file"}};
    if (lines == linesPerUnit) return {};
    if (lines > linesPerUnit)
        return {{file, 0, Rule::LineCount, lineCount + ": lines after the 60th are never asked"}};
    // Fewer than 60 lines are left here, so the subtraction cannot wrap: 45 lines give 15 items
    // asked and 5 empty.
    const std::size_t items = lines / linesPerItem;
    return {{file, 0, Rule::LineCount,
             lineCount + ": the lesson asks " + std::to_string(items) + " items and " +
                 std::to_string(itemsPerUnit - items) + " empty"}};
}

std::vector<Finding> checkNeverMatched(std::string_view fileName, const UnitItems& items,
                                       std::size_t lineCount)
{
    std::vector<Finding> findings;
    // finding is an index into findings, not a pointer, since a later push_back may move the
    // elements; first and last are item indexes from 0.
    struct EmptyRun {
        std::size_t finding;
        std::size_t first;
        std::size_t last;
    };
    std::vector<EmptyRun> runs;
    forEachLine(items, lineCount, [&](const ItemLine& line) {
        // The English line is the answer from French, the French one from English.
        if (line.name == "phonetic") return;
        // Items with no line at all (an import's padding, say) are one thing
        // to mend, however many follow each other: one finding a run.
        const std::size_t index = (line.lineNumber - 1) / linesPerItem;
        const UnitItem& item = items[index];
        if (item.english.empty() && item.french.empty() && item.phonetic.empty()) {
            // The English line speaks for the whole empty item; without this its French line would
            // open a second run for the same item.
            if (line.name != "English") return;
            // With items 4, 5 and 6 empty, item 4 opens a run from index 3 to 3 and the next two
            // move last to 5. An item with text breaks the run, so an empty item 8 opens another.
            if (!runs.empty() && runs.back().last + 1 == index) {
                runs.back().last = index;
                return;
            }
            runs.push_back({findings.size(), index, index});
            // The text stays empty until the run's end is known, but the finding takes its place
            // now, which keeps the findings in line order.
            findings.push_back({std::string(fileName), line.lineNumber, Rule::NeverMatched, {}});
            return;
        }
        if (const auto reason = neverMatchedReason(line.text))
            findings.push_back({std::string(fileName), line.lineNumber, Rule::NeverMatched,
                                itemName(line.lineNumber) + ", " + std::string(line.name) +
                                    " never matches: " + *reason});
    });
    for (const EmptyRun& run : runs)
        findings[run.finding].text = run.first == run.last
                                         ? "item " + std::to_string(run.first + 1) +
                                               " is empty: the lesson asks it with no question"
                                         : "items " + std::to_string(run.first + 1) + " to " +
                                               std::to_string(run.last + 1) +
                                               " are empty: the lesson asks them with no question";
    return findings;
}

std::vector<Finding> checkTooWide(std::string_view fileName, const UnitItems& items,
                                  std::size_t lineCount)
{
    std::vector<Finding> findings;
    forEachLine(items, lineCount, [&](const ItemLine& line) {
        if (wrapsOnQuestionScreen(line.text))
            findings.push_back({std::string(fileName), line.lineNumber, Rule::TooWide,
                                itemName(line.lineNumber) + ", " + std::string(line.name) + ": " +
                                    std::to_string(line.text.size()) +
                                    " characters, wraps past column 80"});
    });
    return findings;
}

std::vector<Finding> checkControlBytes(std::string_view fileName, const UnitItems& items,
                                       std::size_t lineCount)
{
    std::vector<Finding> findings;
    forEachLine(items, lineCount, [&](const ItemLine& line) {
        // One finding a line, for its first control code: a tab after two letters gives control
        // code 9 in column 3.
        if (const auto position = firstControlByte(line.text))
            findings.push_back(
                {std::string(fileName), line.lineNumber, Rule::ControlByte,
                 itemName(line.lineNumber) + ", " + std::string(line.name) + ": control code " +
                     std::to_string(static_cast<unsigned char>(line.text[*position])) +
                     " in column " + std::to_string(*position + 1)});
    });
    return findings;
}

std::vector<Finding> checkPhoneticSigns(std::string_view fileName, const UnitItems& items,
                                        std::size_t lineCount)
{
    std::vector<Finding> findings;
    forEachLine(items, lineCount, [&](const ItemLine& line) {
        if (line.name != "phonetic") return;
        // An empty phonetic line passes. A control code is stepped over, so a line that holds one
        // can still be reported here for a later sign.
        if (const auto position = firstSignOutsideKey(line.text))
            findings.push_back({std::string(fileName), line.lineNumber, Rule::PhoneticSign,
                                itemName(line.lineNumber) + ": sign " +
                                    std::string(1, line.text[*position]) + " in column " +
                                    std::to_string(*position + 1) + " is not in the key"});
    });
    return findings;
}

std::vector<Finding> checkSameFrench(const std::vector<NamedUnit>& units)
{
    struct Place {
        std::string_view fileName;
        std::size_t lineNumber;
    };
    // The keys and the file names are views into units, which must stay unchanged while the map is
    // in use.
    std::map<std::string_view, Place> firstSeen;
    std::vector<Finding> findings;
    for (const NamedUnit& unit : units) {
        forEachLine(unit.items, unit.lineCount, [&](const ItemLine& line) {
            if (line.name != "French" || line.text.empty()) return;
            // try_emplace keeps the entry already there, so a third copy is also reported against
            // the first, not the second. Texts are compared byte for byte, letter case included.
            const auto [seen, isNew] =
                firstSeen.try_emplace(line.text, Place{unit.fileName, line.lineNumber});
            if (isNew) return;
            const Place& first = seen->second;
            const std::string where =
                first.fileName == unit.fileName
                    ? "line " + std::to_string(first.lineNumber)
                    : std::string(first.fileName) + " line " + std::to_string(first.lineNumber);
            findings.push_back({unit.fileName, line.lineNumber, Rule::SameFrench,
                                itemName(line.lineNumber) + ": same French line as " + where});
        });
    }
    return findings;
}

std::vector<Finding> checkUnit(std::string_view fileName, const UnitReading& reading)
{
    std::vector<Finding> findings = checkLineCount(fileName, reading);
    // A file that is no text says so and no more.
    if (reading.holdsNul || reading.lineCount == 0) return findings;
    const std::size_t lines = reading.lineCount;
    // The findings are grouped by rule, not sorted by line. A file whose reading failed partway
    // still has the lines before the failure checked.
    for (auto&& more : {checkNeverMatched(fileName, reading.items, lines),
                        checkTooWide(fileName, reading.items, lines),
                        checkControlBytes(fileName, reading.items, lines),
                        checkPhoneticSigns(fileName, reading.items, lines)})
        findings.insert(findings.end(), more.begin(), more.end());
    return findings;
}

}  // namespace vek
