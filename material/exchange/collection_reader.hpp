#pragma once

#include "console/stop_check.hpp"
#include "material/exchange/exchange_table.hpp"
#include "material/exchange/package_libraries.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace vek {

// What a trainer's collection database calls its note types and their
// fields, as stored (UTF-8 or not, HTML and all).
struct NoteType {
    std::int64_t id = 0;
    std::string name;
    std::vector<std::string> fieldNames;  // in the order of the note's fields
    bool cloze = false;
};

// One note as the query gives it: its fields joined by 0x1F, valid only
// while the callback runs, so that no note is held that is not wanted.
struct NoteRow {
    std::int64_t id = 0;  // its creation time: the order the trainer shows notes in
    std::int64_t typeId = 0;
    std::string_view fields;
};

// The separator of a note's fields.
inline constexpr char noteFieldSeparator = '\x1F';

class OpenCollection;

// Opens the database from memory, read-only, with the schema's own code off
// (no triggers, no views, no functions of its own), in SQLite's defensive
// mode. The bytes are not copied: the database lives in them while it is
// open. A collection left in WAL mode is read as one in rollback mode, its
// log being no part of a package. Damage, encryption and missing tables are
// refused at line 0.
std::variant<std::unique_ptr<OpenCollection>, ExchangeProblem>
openCollection(const SqliteCalls& sqlite, std::string& database);

class OpenCollection {
  public:
    enum class Walk { Done, Damaged, Stopped };

    OpenCollection(const SqliteCalls& sqlite, sqlite3* db) : sql_(sqlite), db_(db) {}
    ~OpenCollection();
    OpenCollection(const OpenCollection&) = delete;
    OpenCollection& operator=(const OpenCollection&) = delete;

    int schema() const { return schema_; }  // 11 or 18
    const std::vector<NoteType>& noteTypes() const { return noteTypes_; }

    // Every note, or those of one type, in the trainer's order.
    Walk eachNote(std::optional<std::int64_t> typeId,
                  const std::function<void(const NoteRow&)>& row, const StopCheck& stop) const;

    // The deck of each note (that of its first card), and the decks' names;
    // both empty when the collection does not say.
    Walk noteDecks(std::unordered_map<std::int64_t, std::int64_t>& decks,
                   const StopCheck& stop) const;
    std::map<std::int64_t, std::string> deckNames() const;

  private:
    friend std::variant<std::unique_ptr<OpenCollection>, ExchangeProblem>
    openCollection(const SqliteCalls& sqlite, std::string& database);

    const SqliteCalls& sql_;
    sqlite3* db_;
    int schema_ = 0;
    std::vector<NoteType> noteTypes_;
};

}  // namespace vek
