// A unit file: 60 lines, three to an item (English, French, phonetic), and the
// bytes after them kept for the write-back. The items must be the file's lines
// in order, the questions and answers as the direction picks them; a file that
// is empty or ends inside an item fails as Other. Saving rotates the items by
// half, so two saves and loads give the unit back as it was, its tail as stored.
#include "console/run_failure.hpp"
#include "drill/lesson/unit_loading.hpp"
#include "drill/lesson/unit_saving.hpp"
#include "drill/state/drill_state.hpp"
#include "fuzz_check.hpp"
#include "memory_console.hpp"
#include "reference_lines.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vek::fuzz {
namespace {

// An even count matters to the rotation: a shift by half is its own inverse only then, so that
// with 20 items two shifts of 10 bring each item home.
constexpr std::size_t itemCount = itemsPerUnit;
// The loader is asked for unit "3" whichever spelling is stored, so both must be found, and a save
// must go back to the one that was there.
constexpr std::array<std::string_view, 2> storedNames = {"FR3.DAT", "fr3.dat"};

// A unit loaded before, so that a place the new file does not fill shows.
UnitFile earlierUnit()
{
    UnitFile unit;
    unit.unitText = "9";
    for (UnitItem& item : unit.items)
        item = {"earlier", "avant", "ah-VAHN"};
    unit.bytesAfterItems = "earlier tail\r\n";
    return unit;
}

// Only a RunFailure counts as a refusal; any other exception passes through and ends the fuzz run.
bool loads(MemoryConsole& console, DrillState& state)
{
    try {
        loadUnit(console, state, "3");
    } catch (const RunFailure& failure) {
        require(failure.kind() == FailureKind::Other, "a bad unit fails as Other");
        require(state.fileContext == FileContext::ReadingUnit, "the failure context is set");
        return false;
    }
    return true;
}

// Takes the lines the file should have given, 60 or more or fewer, and holds the loaded unit
// against them.
void checkUnit(const DrillState& state, const std::vector<std::string>& lines)
{
    const UnitFile& unit = state.unit;
    require(unit.unitText == "3", "the unit keeps its name as typed");
    for (std::size_t i = 0; i < itemCount; ++i) {
        const UnitItem& item = unit.items[i];
        const auto line = [&](std::size_t part) {
            const std::size_t at = i * linesPerItem + part;
            return at < lines.size() ? lines[at] : std::string();
        };
        require(item.english == line(0) && item.french == line(1) && item.phonetic == line(2),
                "each item holds its three lines");
        const bool frenchToEnglish = isFrenchToEnglish(state.settings.direction);
        require(unit.questions[i] == (frenchToEnglish ? item.french : item.english) &&
                    unit.answers[i] == (frenchToEnglish ? item.english : item.french),
                "the direction picks question and answer");
    }
    const std::size_t itemLines = itemCount * linesPerItem;
    // With 30 lines the start is clamped to the end and nothing is expected after the items;
    // unclamped, the iterator would run past the vector.
    const std::vector<std::string> after(
        lines.begin() + static_cast<std::ptrdiff_t>(std::min(itemLines, lines.size())),
        lines.end());
    // The tail is kept as raw bytes, so it is split by the same rules before it is compared.
    require(referenceLines(unit.bytesAfterItems) == after, "the lines after the items are kept");
}

// Place 0 takes item 10 and place 10 takes item 20 % 20 = 0. Empty items count too, so the result
// is 60 lines even for a short unit.
std::vector<std::string> rotatedItemLines(const UnitFile& unit)
{
    std::vector<std::string> lines;
    for (std::size_t place = 0; place < itemCount; ++place) {
        const UnitItem& item = unit.items[(place + itemCount / 2) % itemCount];
        lines.insert(lines.end(), {item.english, item.french, item.phonetic});
    }
    return lines;
}

void checkSaveRotates(MemoryConsole& console, DrillState& state, std::string_view storedName)
{
    for (int save = 0; save < 2; ++save) {
        // Lines and tail are copied before the save, because the reload below overwrites
        // state.unit.
        const std::vector<std::string> itemLines = rotatedItemLines(state.unit);
        const std::string tail = state.unit.bytesAfterItems;
        saveRotatedUnit(console, state);
        const auto names = console.files.names();
        require(names.size() == 1 && names.front() == storedName,
                "the save replaces the file it read");
        std::string bytes;
        for (const std::string& line : itemLines)
            bytes += line + "\r\n";
        require(console.files.contentOf(std::string(storedName)) == bytes + tail,
                "the saved unit is its items, rotated, with CR LF, then its tail as read");
        // Reloading into the same state makes the second round start from what the first one
        // wrote.
        require(loads(console, state), "a saved unit loads");
        std::vector<std::string> expected = itemLines;
        const std::vector<std::string> tailLines = referenceLines(tail);
        expected.insert(expected.end(), tailLines.begin(), tailLines.end());
        checkUnit(state, expected);
        require(state.unit.bytesAfterItems == tail, "the tail stays as it was read");
    }
}

}  // namespace
}  // namespace vek::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vek;
    using namespace vek::fuzz;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string_view storedName = storedNames[size % storedNames.size()];
    MemoryConsole console;
    console.files.putDurable(std::string(storedName), bytes);
    DrillState state;
    // Name and direction hang on the size modulo 2 and modulo 3, so sizes 0 to 5 already meet
    // every pairing.
    state.settings.direction = size % 3 == 0 ? "F" : "E";
    state.unit = earlierUnit();

    const std::vector<std::string> lines = referenceLines(bytes);
    // 57 lines make 19 whole items and load; 59 leave two lines over and fail; from 60 on, extra
    // lines belong to the tail.
    const bool endsInsideItem =
        lines.size() < itemCount * linesPerItem && lines.size() % linesPerItem != 0;
    const bool shouldFail = lines.empty() || endsInsideItem || firstDamagedLine(lines);
    const bool loaded = loads(console, state);
    require(loaded != shouldFail, "a unit fails exactly when empty, cut short or damaged");
    if (!loaded) return 0;
    checkUnit(state, lines);
    checkSaveRotates(console, state, storedName);
    return 0;
}
