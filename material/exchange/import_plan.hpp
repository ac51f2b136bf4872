#pragma once

#include "material/exchange/exchange_items.hpp"
#include "material/exchange/exchange_table.hpp"
#include "material/rules/finding.hpp"
#include "material/unit/title_list_file.hpp"
#include "material/unit/unit_item.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vek {

class FileSystem;

inline constexpr int lastUnitNumber = 100;

// The number of the first unit of an import: digits only, 1 to 100.
std::optional<int> firstUnitNumber(std::string_view text);

// One unit an import writes: up to 20 items of the list, the rest empty.
struct PlannedUnit {
    int number = 0;
    std::string fileName;  // the existing file's name, letter case and all, or FR<n>.DAT
    bool exists = false;
    UnitItems items;
    std::size_t itemCount = 0;
    std::array<int, itemsPerUnit> sourceLines{};  // the list's line of each item
};

// What the rules say about a line of a new unit, and the list's line it came
// from.
struct ImportWarning {
    Finding finding;
    int sourceLine = 0;
};

struct ImportPlan {
    std::vector<PlannedUnit> units;
    std::size_t itemCount = 0;
    std::vector<ImportWarning> warnings;
    std::optional<int> setNumber;  // when every unit lies in one set
};

// Items into units of 20 from the first unit, nothing written: refused for no
// items and for more than fit up to unit 100. A folder that cannot be listed
// throws RunFailure.
std::variant<ImportPlan, ExchangeProblem>
planImport(FileSystem& fileSystem, const std::vector<ExchangeItem>& items, int firstUnit);

std::vector<std::string> existingUnitNames(const ImportPlan& plan);

// "21  words part 1", padded to line up on the title screen as the bundled
// titles do; a one-unit import has no part number.
std::string defaultTitle(std::string_view listName, const ImportPlan& plan, std::size_t unitIndex);

// Writes one unit atomically; RunFailure leaves its old file whole.
void writePlannedUnit(FileSystem& fileSystem, const PlannedUnit& unit);

// The set's title list with the titles of the new units in their places and
// every other place as it was; RunFailure leaves the old list whole. A title
// that no field can hold throws std::invalid_argument before anything is
// written.
std::string titleListNameOf(FileSystem& fileSystem, int setNumber);
void writeImportTitles(FileSystem& fileSystem, const ImportPlan& plan,
                       const std::vector<std::string>& titles);

// Where a whole import stopped: the file that could not be written or put in
// place, and how many of the import's files (units in order, then the title
// list) were put in place before it.
struct ImportFailure {
    std::string fileName;
    std::size_t placed = 0;
};

// The whole import: every unit and the title list written to temporary files
// first, then renamed one after the other, the title list last. A failure
// while writing (a full disk) puts nothing in place; a kill while renaming
// leaves whole units, and the old titles. Titles as for writeImportTitles.
std::optional<ImportFailure> writeImport(FileSystem& fileSystem, const ImportPlan& plan,
                                         const std::vector<std::string>& titles);

}  // namespace vek
