// The editor's unit and title-list files: whatever a file holds reads without a
// crash and every rule runs over it; whatever lines can be stored read back as
// they were written. The input is split at line feeds into the 60 lines of a
// unit and into the 20 titles of a list.
#include "fuzz_check.hpp"
#include "material/rules/folder_check.hpp"
#include "material/rules/unit_rules.hpp"
#include "material/unit/title_list_file.hpp"
#include "material/unit/unit_file_io.hpp"
#include "support/model_file_system.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vek::fuzz {
namespace {

// Gives exactly `count` pieces whatever the input: places the bytes don't reach stay empty, and
// bytes after the line feed that ends the last piece are dropped. With a count of 3, "a\nb" gives
// "a", "b" and "".
std::vector<std::string> piecesOf(std::string_view bytes, std::size_t count)
{
    std::vector<std::string> pieces(count);
    std::size_t piece = 0;
    for (const char byte : bytes) {
        if (byte == '\n') {
            // Stopping here keeps `piece` below `count`, so the append below can't index past the
            // vector.
            if (++piece == count) break;
        } else {
            pieces[piece] += byte;
        }
    }
    return pieces;
}

// Both names hold the same bytes, so one input goes through the unit reading and the folder check
// as either kind of file.
void checkRawFiles(const std::string& bytes)
{
    test::ModelFileSystem files;
    files.putDurable("FR1.DAT", bytes);
    files.putDurable("set1.FRN", bytes);
    const UnitReading reading = readUnitFile(files, "FR1.DAT");
    require(reading.found, "the unit file is found");
    require(!reading.isProperUnit() || reading.lineCount >= linesPerUnit,
            "a proper unit has 60 lines");
    // The line count of FR1.DAT bounds the findings on set1.FRN too, since the contents are equal.
    for (const Finding& finding : checkFolder(files))
        require(finding.lineNumber <= reading.lineCount, "findings name lines the file has");
    require(files.contentOf("FR1.DAT") == bytes && files.contentOf("set1.FRN") == bytes,
            "checking changes nothing");
}

// Runs only when all the lines can be stored; one that can't ends this check for the whole input.
void checkUnitRoundTrip(std::string_view bytes)
{
    const std::vector<std::string> lines = piecesOf(bytes, linesPerUnit);
    UnitItems items;
    for (std::size_t i = 0; i < itemsPerUnit; ++i) {
        items[i] = {lines[i * 3], lines[i * 3 + 1], lines[i * 3 + 2]};
        for (const std::string& line : {lines[i * 3], lines[i * 3 + 1], lines[i * 3 + 2]})
            if (!canStoreLine(line)) return;
    }
    test::ModelFileSystem files;
    // The extra line after the items makes the count below one more than `linesPerUnit` and shows
    // that a tail survives the writing.
    writeUnitFile(files, "FR2.DAT", items, {"after"});
    const UnitReading reading = readUnitFile(files, "FR2.DAT");
    require(reading.readToEnd && reading.lineCount == linesPerUnit + 1, "all lines read back");
    require(reading.isProperUnit(), "a written unit is proper");
    for (std::size_t i = 0; i < itemsPerUnit; ++i)
        require(reading.items[i].english == items[i].english &&
                    reading.items[i].french == items[i].french &&
                    reading.items[i].phonetic == items[i].phonetic,
                "every line reads back as written");
    require(reading.linesAfterItems == std::vector<std::string>{"after"}, "the tail is kept");
    // The findings are dropped: any text may break a rule, and only a crash counts here.
    checkUnit("FR2.DAT", reading);
    checkSameFrench({{"FR2.DAT", reading.items, reading.lineCount}});
}

void checkTitleRoundTrip(std::string_view bytes)
{
    const std::vector<std::string> pieces = piecesOf(bytes, itemsPerUnit);
    TitlePlaces titles;
    for (std::size_t i = 0; i < itemsPerUnit; ++i) {
        const std::string& title = pieces[i];
        // The length 4 is needed because the set ends in a NUL, which would otherwise end the
        // literal early. A line feed needs no place in it, as `piecesOf` has split there.
        const bool storable =
            title.find_first_of(std::string_view("\"\r\x1a\0", 4)) == std::string::npos;
        // Compared both ways: refusing a storable title fails as surely as accepting one that
        // isn't.
        require(titleField(title).has_value() == storable, "only what cannot be read is refused");
        if (!storable) return;
        titles[i] = title;
    }
    test::ModelFileSystem files;
    writeTitleFile(files, "set2.FRN", titles);
    const TitleReading reading = readTitleFile(files, "set2.FRN");
    require(reading.readToEnd && reading.placesRead == itemsPerUnit && !reading.moreThan20,
            "twenty fields read back");
    require(reading.titles == titles, "every title reads back as typed");
}

}  // namespace
}  // namespace vek::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Each check builds its own file system, so nothing carries over between them or between
    // inputs.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    vek::fuzz::checkRawFiles(bytes);
    vek::fuzz::checkUnitRoundTrip(bytes);
    vek::fuzz::checkTitleRoundTrip(bytes);
    return 0;
}
