#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vek::test {

// Trainer packages made here, with the libraries the trainer itself uses, so
// that no deck is ever fetched: an SQLite collection of either schema, a zstd
// frame, a zip archive.
struct BuiltNoteType {
    std::int64_t id = 0;
    std::string name;
    std::vector<std::string> fields;
    bool cloze = false;
};

struct BuiltNote {
    std::int64_t id = 0;
    std::int64_t typeId = 0;
    std::vector<std::string> fields;
    std::string deck = {};  // its card's deck, "Parent::Child"; empty: a card in "Default"
};

// The collection database's bytes: schema 11 keeps the note types as JSON in
// col.models, schema 18 in the notetypes and fields tables. extraSql runs
// last (a trigger, a view).
std::string collectionDatabase(int schema, const std::vector<BuiltNoteType>& types,
                               const std::vector<BuiltNote>& notes, std::string_view extraSql = {});

std::string zstdPacked(std::string_view bytes);

// Entries in the order given, deflated or stored.
std::string zipArchive(const std::vector<std::pair<std::string, std::string>>& entries,
                       bool deflate = true);

// A package as the trainer writes one: schema 11 as collection.anki2, schema
// 18 packed as collection.anki21b beside a collection.anki2 placeholder.
std::string trainerPackage(int schema, const std::vector<BuiltNoteType>& types,
                           const std::vector<BuiltNote>& notes);

}  // namespace vek::test
