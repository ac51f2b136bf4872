/*
 * Checks the unit files and title lists of a folder and returns the findings in file order. The
 * units are read first, each checked alone and then all compared for repeated French lines. Their
 * numbers are gathered on the way, because the title lists are then checked against them. Sets
 * that have units but no list are reported last, before everything is sorted by file and line.
 */
#include "material/rules/folder_check.hpp"

#include "console/ascii.hpp"
#include "console/file_system.hpp"
#include "console/name_lookup.hpp"
#include "console/run_failure.hpp"
#include "console/utf8_text.hpp"
#include "material/file_names.hpp"
#include "material/rules/title_rules.hpp"
#include "material/rules/unit_rules.hpp"
#include "material/unit/title_list_file.hpp"
#include "material/unit/unit_file_io.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace vek {

namespace {

// The text between the prefix and the suffix, when the name has both.
std::optional<std::string> middleOf(std::string_view name, std::string_view prefix,
                                    std::string_view suffix)
{
    // A name no longer than both ends together has no middle: FR.DAT is refused, FR7.DAT gives 7.
    // The test also keeps the subtractions below from wrapping.
    if (name.size() <= prefix.size() + suffix.size()) return std::nullopt;
    if (!equalIgnoringAsciiCase(name.substr(0, prefix.size()), prefix)) return std::nullopt;
    if (!equalIgnoringAsciiCase(name.substr(name.size() - suffix.size()), suffix))
        return std::nullopt;
    return std::string(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
}

// A number as the learner types it to reach the file: digits, no leading zero.
std::optional<int> plainNumber(std::string_view text)
{
    // Six digits at most keep the value within int. With zero refused as a first digit, the result
    // is from 1 to 999999.
    if (text.empty() || text.size() > 6 || text.front() == '0') return std::nullopt;
    int value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') return std::nullopt;
        value = value * 10 + (digit - '0');
    }
    return value;
}

// A unit file or a title list. A middle such as 03 or 7a gives no number: the file is still
// checked by itself, but takes no part in matching units with titles.
struct FolderFile {
    std::string name;
    std::string middle;
    std::optional<int> number;
    bool isUnit;
};

// Units stand before title lists, and within each kind the numbered files come first, by number,
// then the rest by name: FR2.DAT, FR10.DAT, FR03.DAT, set1.FRN.
bool comesBefore(const FolderFile& a, const FolderFile& b)
{
    if (a.isUnit != b.isUnit) return a.isUnit;
    if (a.number && b.number && *a.number != *b.number) return *a.number < *b.number;
    if (a.number.has_value() != b.number.has_value()) return a.number.has_value();
    return a.name < b.name;
}

std::vector<FolderFile> materialFiles(FileSystem& fileSystem)
{
    const auto listed = fileSystem.listNames();
    if (listed.failed()) throw RunFailure(FailureKind::Other);
    std::vector<FolderFile> files;
    for (const std::string& name : listed.value) {
        if (!isUsableName(name)) continue;
        if (auto middle = middleOf(name, "FR", ".DAT"))
            files.push_back({name, *middle, plainNumber(*middle), true});
        else if (auto setText = middleOf(name, "set", ".FRN"))
            files.push_back({name, *setText, plainNumber(*setText), false});
    }
    std::sort(files.begin(), files.end(), comesBefore);
    return files;
}

// A text editor saves é as two bytes that the code page shows as "├⌐": every
// accented line would be wrong. Bytes that are all proper UTF-8, and some of
// them more than ASCII, are that; a unit of code page 437 with an accent in it
// almost never is.
std::optional<Finding> utf8TextFinding(std::string_view fileName, const UnitReading& reading)
{
    // The line feeds put between the fields keep the last byte of one and the first of the next
    // from reading as a single UTF-8 sequence.
    std::string bytes;
    for (const UnitItem& item : reading.items)
        bytes += item.english + '\n' + item.french + '\n' + item.phonetic + '\n';
    bytes += reading.bytesAfterItems;
    const bool beyondAscii = std::any_of(
        bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    // Plain ASCII is valid UTF-8 too, so without the first test every unit without accents would
    // be reported.
    if (!beyondAscii || !isUtf8(bytes)) return std::nullopt;
    return Finding{std::string(fileName), 0, Rule::Utf8Text,
                   std::string(fileName) +
                       " is UTF-8 text; units are code page 437; `vek import` it"};
}

void append(std::vector<Finding>& findings, const std::vector<Finding>& more)
{
    findings.insert(findings.end(), more.begin(), more.end());
}

}  // namespace

std::vector<Finding> checkFolder(FileSystem& fileSystem)
{
    const std::vector<FolderFile> files = materialFiles(fileSystem);
    std::vector<Finding> findings;
    std::vector<NamedUnit> units;
    std::set<int> unitNumbers;
    for (const FolderFile& file : files) {
        if (!file.isUnit) continue;
        const UnitReading reading = readUnitFile(fileSystem, file.name);
        // Noted before the encoding test, so that a unit saved as UTF-8 still counts as present
        // when titles are matched with units.
        if (file.number) unitNumbers.insert(*file.number);
        // Its other findings would all come of the encoding.
        if (const auto utf8 = utf8TextFinding(file.name, reading)) {
            findings.push_back(*utf8);
            // Skipping the rest also keeps the unit out of the comparison of French lines between
            // units.
            continue;
        }
        append(findings, checkUnit(file.name, reading));
        units.push_back({file.name, reading.items, reading.lineCount});
    }
    // Has to wait until every unit is read, since a French line may be repeated in another file.
    append(findings, checkSameFrench(units));
    for (const FolderFile& file : files) {
        if (file.isUnit) continue;
        const TitleReading reading = readTitleFile(fileSystem, file.name);
        append(findings, checkTitleFields(file.name, reading));
        append(findings, checkTitleControlBytes(file.name, reading));
        // A list whose name gives no set number, or that was not read to its end, is not compared
        // with the units.
        if (file.number && reading.readToEnd) {
            append(findings, checkUnitsWithoutTitle(file.name, *file.number, reading, unitNumbers));
            append(findings, checkTitlesWithoutUnit(file.name, *file.number, reading, unitNumbers));
        }
    }

    // A set whose units exist but that has no title list at all: every unit
    // of it lacks its title, as with an empty place.
    std::set<int> listedSets;
    for (const FolderFile& file : files)
        if (!file.isUnit && file.number) listedSets.insert(*file.number);
    std::set<int> missingSets;
    // Units count from 1, so 1 is taken off before dividing: unit number unitsPerSet still belongs
    // to set 1, and the next one opens set 2.
    for (const int unit : unitNumbers)
        if (const int set = (unit - 1) / unitsPerSet + 1; !listedSets.contains(set))
            missingSets.insert(set);
    // An empty reading takes the place of the absent list, under the file name that list would
    // have.
    for (const int set : missingSets)
        append(findings, checkUnitsWithoutTitle(titleListFileName(std::to_string(set)), set,
                                                TitleReading{}, unitNumbers));

    std::map<std::string, std::size_t> fileOrder;
    for (std::size_t i = 0; i < files.size(); ++i)
        fileOrder.emplace(files[i].name, i);
    const auto orderOf = [&](const std::string& name) {
        const auto found = fileOrder.find(name);
        // A name that is not among the files, such as that of an absent list, is placed after all
        // of them.
        return found == fileOrder.end() ? files.size() : found->second;
    };
    std::stable_sort(findings.begin(), findings.end(), [&](const Finding& a, const Finding& b) {
        const std::size_t orderA = orderOf(a.fileName);
        const std::size_t orderB = orderOf(b.fileName);
        if (orderA != orderB) return orderA < orderB;
        return a.lineNumber < b.lineNumber;
    });
    return findings;
}

}  // namespace vek
