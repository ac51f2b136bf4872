#pragma once

#include "material/exchange/exchange_table.hpp"
#include "material/exchange/package_table.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vek {

class Console;
struct PlannedUnit;

// What the import's screens share: the list being imported, the rows every
// screen keeps to, and the refusal that ends the import.

struct ChosenList {
    std::string name;   // as typed, in UTF-8: a name in the folder or a path
    std::string shown;  // where it was read, "~/..." below the home
    ExchangeTable table;
    std::vector<std::string> importNotes;  // the report: guesses, fields, what was left out
    TextChoices choices;                   // the separators the learner gave
};

inline constexpr std::string_view nothingWritten = "   Nothing was written.";

inline constexpr int importFirstRow = 4;
inline constexpr int importPromptRow = 23;
inline constexpr std::size_t importRowWidth = 79;

// The file read as the learner chose; Ctrl-C, SIGTERM or SIGHUP while it is
// read end the program as X does.
std::variant<ExchangeTable, ExchangeProblem> readList(Console& console, std::string_view name,
                                                      const PackageRequest& package = {},
                                                      const TextChoices& choices = {});

// "IMPORT <list>", cut so that the title keeps to its row.
std::string planTitle(std::string_view listName);

// The problem on a screen of its own, then back to the editor's menu.
void showRefusal(Console& console, std::string_view listName, const ExchangeProblem& problem);

// "   FR21.DAT    20 items": a unit of the plan, marked when it replaces a file.
std::string unitRow(const PlannedUnit& unit, bool markExisting);

}  // namespace vek
