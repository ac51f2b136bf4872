#pragma once

#include "console/library_loader.hpp"
#include "material/exchange/exchange_table.hpp"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vek {

// A trainer's package (or bare collection) as the records of a list: the
// notes of one note type in the order the trainer shows them, the type's
// field names as the column names, HTML and references read as in a list
// that says it is HTML. Sound and image references are taken out and counted;
// cloze notes and notes left empty are skipped and counted. The type is the
// one named (exact, or in another letter case), else the one with the most
// notes. A record's line is the note's place among the notes of its type.
// Without the libraries a package needs, the refusal names their packages.
std::variant<ExchangeTable, ExchangeProblem> readPackageTable(std::string_view fileBytes,
                                                              std::string_view noteTypeName = {},
                                                              const LibraryLoader& libraries = {});

// The summary lines of a package's reading, plain ASCII apart from the names:
// the package, the note type, the notes read and those left out.
std::vector<std::string> packageNotes(const PackageReading& reading);

}  // namespace vek
