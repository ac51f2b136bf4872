#pragma once

#include "material/exchange/exchange_table.hpp"
#include "material/exchange/package_libraries.hpp"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace vek {

// The notes of a trainer's collection database and what their types call
// their fields, as stored (UTF-8 or not, HTML and all).
struct NoteType {
    std::int64_t id = 0;
    std::string name;
    std::vector<std::string> fieldNames;  // in the order of the note's fields
    bool cloze = false;
};

struct CollectionNote {
    std::int64_t id = 0;  // its creation time: the order the trainer shows notes in
    std::int64_t typeId = 0;
    std::vector<std::string> fields;
};

struct Collection {
    int schema = 0;  // 11 or 18
    std::vector<NoteType> noteTypes;
    std::vector<CollectionNote> notes;  // by id
};

// Reads the database from memory, read-only, with the schema's own code off
// (no triggers, no views, no functions of its own), in SQLite's defensive
// mode. The bytes are not copied: the database lives in them while it is read.
// Damage, encryption and missing tables are refused at line 0.
std::variant<Collection, ExchangeProblem> readCollection(const SqliteCalls& sqlite,
                                                         std::string& database);

}  // namespace vek
