#pragma once

#include "console/library_loader.hpp"
#include "console/stop_check.hpp"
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
// cloze notes, notes left empty and notes whose fields hold no text (a NUL
// byte, bytes that are not UTF-8) are skipped and counted. A note holds its
// type's fields only, and only the chosen type's notes are kept. The type is
// the one named (exact, or in another letter case), else the one with the
// most notes that are not cloze deletions. A record's line is the note's
// place among the notes of its type.
// Without the libraries a package needs, the refusal names their packages.
std::variant<ExchangeTable, ExchangeProblem> readPackageTable(std::string_view fileBytes,
                                                              std::string_view noteTypeName = {},
                                                              const LibraryLoader& libraries = {});

// What the learner chose of a package: the note type (empty: the one of most
// notes that are not cloze deletions) and the deck (empty: every deck; a deck
// takes its subdecks along).
struct PackageRequest {
    std::string noteType;
    std::string deck;
};

// As above; the stop check is asked all along, and a stop is a refusal.
std::variant<ExchangeTable, ExchangeProblem> readPackageTable(std::string_view fileBytes,
                                                              const PackageRequest& request,
                                                              const LibraryLoader& libraries,
                                                              const StopCheck& stop);

// A package read from its open file: only its collection is unpacked, its
// sounds and pictures never read.
struct PackageFile;
std::variant<ExchangeTable, ExchangeProblem> readPackageFile(const PackageFile& file,
                                                             const PackageRequest& request,
                                                             const LibraryLoader& libraries,
                                                             const StopCheck& stop);

// The summary lines of a package's reading, plain ASCII apart from the names:
// the package, the note type, the notes read and those left out.
std::vector<std::string> packageNotes(const PackageReading& reading);

}  // namespace vek
