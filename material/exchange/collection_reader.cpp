#include "material/exchange/collection_reader.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

namespace vek {

namespace {

constexpr std::string_view sqliteMagic("SQLite format 3\0", 16);

ExchangeProblem refusal(std::string message)
{
    return ExchangeProblem{0, std::move(message)};
}

ExchangeProblem damaged()
{
    return refusal("the collection database is damaged");
}

class Statement {
  public:
    Statement(const SqliteCalls& calls, sqlite3* db, std::string_view sql) : sql_(calls)
    {
        if (sql_.prepareV2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) !=
            SQLITE_OK)
            statement_ = nullptr;
    }
    ~Statement() { sql_.finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool prepared() const { return statement_ != nullptr; }
    // SQLITE_ROW, SQLITE_DONE or an error
    int step() { return sql_.step(statement_); }
    std::int64_t integer(int column) const { return sql_.columnInt64(statement_, column); }
    std::string text(int column) const
    {
        // Blobs and numbers alike, as their bytes: a hostile file may store any type.
        const auto* bytes = static_cast<const char*>(sql_.columnBlob(statement_, column));
        const int size = sql_.columnBytes(statement_, column);
        return bytes == nullptr ? std::string()
                                : std::string(bytes, static_cast<std::size_t>(size));
    }
    bool isNull(int column) const { return sql_.columnType(statement_, column) == SQLITE_NULL; }
    // The bytes without a copy, valid until the next step.
    std::string_view view(int column) const
    {
        const auto* bytes = static_cast<const char*>(sql_.columnBlob(statement_, column));
        const int size = sql_.columnBytes(statement_, column);
        return bytes == nullptr ? std::string_view()
                                : std::string_view(bytes, static_cast<std::size_t>(size));
    }
    bool bind(int place, std::int64_t value)
    {
        return sql_.bindInt64(statement_, place, value) == SQLITE_OK;
    }

  private:
    const SqliteCalls& sql_;
    sqlite3_stmt* statement_ = nullptr;
};

// The schema's own code, and anything that reaches outside the bytes, is off
// before the schema is read at all.
bool lockDown(const SqliteCalls& sql, sqlite3* db)
{
    int unused = 0;
    const bool configured =
        sql.dbConfig(db, SQLITE_DBCONFIG_DEFENSIVE, 1, &unused) == SQLITE_OK &&
        sql.dbConfig(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &unused) == SQLITE_OK &&
        sql.dbConfig(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &unused) == SQLITE_OK &&
        sql.dbConfig(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, &unused) == SQLITE_OK &&
        sql.dbConfig(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, &unused) == SQLITE_OK;
    // A note's text past a megabyte is no vocabulary.
    sql.limit(db, SQLITE_LIMIT_LENGTH, 16 * 1024 * 1024);
    sql.limit(db, SQLITE_LIMIT_ATTACHED, 0);
    return configured;
}

// Runs a query and hands each row over; false when the query fails part way.
template <typename Row>
bool eachRow(const SqliteCalls& calls, sqlite3* db, std::string_view sql, Row&& row)
{
    Statement query(calls, db, sql);
    if (!query.prepared()) return false;
    for (;;) {
        const int stepped = query.step();
        if (stepped == SQLITE_DONE) return true;
        if (stepped != SQLITE_ROW) return false;
        row(query);
    }
}

// The rows of a prepared query, the stop asked at each.
template <typename Row>
OpenCollection::Walk eachRowOf(Statement& query, const StopCheck& stop, Row&& row)
{
    if (!query.prepared()) return OpenCollection::Walk::Damaged;
    for (;;) {
        if (stopAsked(stop)) return OpenCollection::Walk::Stopped;
        const int stepped = query.step();
        if (stepped == SQLITE_DONE) return OpenCollection::Walk::Done;
        if (stepped != SQLITE_ROW) return OpenCollection::Walk::Damaged;
        row(query);
    }
}

std::optional<bool> tableExists(const SqliteCalls& sql, sqlite3* db, std::string_view name)
{
    // Only names of our own, never a value from the file, go into the query.
    std::optional<bool> exists;
    const bool read =
        eachRow(sql, db,
                "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = '" +
                    std::string(name) + "'",
                [&](const auto& row) { exists = row.integer(0) > 0; });
    if (!read) return std::nullopt;
    return exists;
}

// The names of the fields by their place, gaps and all filled in the order given.
using FieldNames = std::map<std::int64_t, std::map<std::int64_t, std::string>>;

void placeFields(std::vector<NoteType>& types, const FieldNames& fields)
{
    for (NoteType& type : types) {
        const auto found = fields.find(type.id);
        if (found == fields.end()) continue;
        for (const auto& [ord, name] : found->second)
            type.fieldNames.push_back(name);
    }
}

// The newest schema keeps a note type's kind in the first field of its
// protocol-buffer configuration: tag 0x08, then 1 for cloze.
bool clozeConfiguration(const std::string& config)
{
    return config.size() >= 2 && config[0] == '\x08' && config[1] == '\x01';
}

std::optional<ExchangeProblem> readNoteTypes18(const SqliteCalls& sql, sqlite3* db,
                                               std::vector<NoteType>& types)
{
    const bool typesRead = eachRow(
        sql, db, "SELECT id, name, config FROM notetypes ORDER BY id", [&](const Statement& row) {
            types.push_back({row.integer(0), row.text(1), {}, clozeConfiguration(row.text(2))});
        });
    if (!typesRead) return damaged();
    FieldNames fields;
    const bool fieldsRead =
        eachRow(sql, db, "SELECT ntid, ord, name FROM fields", [&](const Statement& row) {
            fields[row.integer(0)].emplace(row.integer(1), row.text(2));
        });
    if (!fieldsRead) return damaged();
    placeFields(types, fields);
    return std::nullopt;
}

std::optional<ExchangeProblem> readNoteTypes11(const SqliteCalls& sql, sqlite3* db,
                                               std::vector<NoteType>& types)
{
    // The note types are JSON in the one row of col; SQLite's own JSON reader
    // takes them apart.
    const bool typesRead = eachRow(
        sql, db,
        "SELECT CAST(m.key AS INTEGER), json_extract(m.value, '$.name'),"
        " json_extract(m.value, '$.type') FROM json_each((SELECT models FROM col LIMIT 1)) m"
        " WHERE json_type(m.value) = 'object'",
        [&](const Statement& row) {
            types.push_back({row.integer(0), row.text(1), {}, row.integer(2) == 1});
        });
    if (!typesRead) return refusal("the note types of the collection cannot be read");
    FieldNames fields;
    const bool fieldsRead = eachRow(
        sql, db,
        "SELECT CAST(m.key AS INTEGER), json_extract(f.value, '$.ord'),"
        " json_extract(f.value, '$.name')"
        " FROM json_each((SELECT models FROM col LIMIT 1)) m, json_each(m.value, '$.flds') f"
        " WHERE json_type(m.value) = 'object' AND json_type(m.value, '$.flds') = 'array'"
        " AND json_type(f.value) = 'object'",
        [&](const Statement& row) {
            fields[row.integer(0)].emplace(row.isNull(1) ? 0 : row.integer(1), row.text(2));
        });
    if (!fieldsRead) return refusal("the note types of the collection cannot be read");
    placeFields(types, fields);
    return std::nullopt;
}

// Bytes 18 and 19 of the header say WAL; in memory there is no log to read
// beside the database, so the header says rollback instead.
void readAsRollback(std::string& database)
{
    if (database.size() > 19 && database[18] == 2 && database[19] == 2)
        database[18] = database[19] = 1;
}

}  // namespace

OpenCollection::~OpenCollection()
{
    sql_.close(db_);
}

std::variant<std::unique_ptr<OpenCollection>, ExchangeProblem>
openCollection(const SqliteCalls& sql, std::string& database)
{
    if (!std::string_view(database).starts_with(sqliteMagic))
        return refusal("the collection database is damaged or encrypted");
    readAsRollback(database);
    sqlite3* db = nullptr;
    const int opened =
        sql.openV2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
    auto collection = std::make_unique<OpenCollection>(sql, db);
    if (opened != SQLITE_OK || !lockDown(sql, db))
        return refusal("the collection database cannot be opened");
    if (sql.deserialize(db, "main", reinterpret_cast<unsigned char*>(database.data()),
                        static_cast<sqlite3_int64>(database.size()),
                        static_cast<sqlite3_int64>(database.size()),
                        SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
        return refusal("the collection database cannot be opened");

    const auto notes = tableExists(sql, db, "notes");
    const auto col = tableExists(sql, db, "col");
    const auto notetypes = tableExists(sql, db, "notetypes");
    const auto fields = tableExists(sql, db, "fields");
    if (!notes || !col || !notetypes || !fields) return damaged();
    if (!*notes) return refusal("the collection database has no table of notes");

    if (*notetypes && *fields) {
        collection->schema_ = 18;
        if (auto problem = readNoteTypes18(sql, db, collection->noteTypes_)) return *problem;
    } else if (*col) {
        collection->schema_ = 11;
        if (auto problem = readNoteTypes11(sql, db, collection->noteTypes_)) return *problem;
    } else {
        return refusal("the collection database has no table of note types");
    }
    return collection;
}

OpenCollection::Walk OpenCollection::eachNote(std::optional<std::int64_t> typeId,
                                              const std::function<void(const NoteRow&)>& row,
                                              const StopCheck& stop) const
{
    Statement query(sql_, db_,
                    typeId ? "SELECT id, mid, flds FROM notes WHERE mid = ?1 ORDER BY id"
                           : "SELECT id, mid, flds FROM notes ORDER BY id");
    if (typeId && query.prepared() && !query.bind(1, *typeId)) return Walk::Damaged;
    return eachRowOf(query, stop, [&](const Statement& note) {
        row(NoteRow{note.integer(0), note.integer(1), note.view(2)});
    });
}

OpenCollection::Walk
OpenCollection::noteDecks(std::unordered_map<std::int64_t, std::int64_t>& decks,
                          const StopCheck& stop) const
{
    // The first card of a note, by its place among the note's cards.
    std::unordered_map<std::int64_t, std::pair<std::int64_t, std::int64_t>> first;
    Statement query(sql_, db_, "SELECT nid, did, ord FROM cards");
    const Walk walked = eachRowOf(query, stop, [&](const Statement& card) {
        const std::int64_t ord = card.integer(2);
        const auto [place, added] = first.try_emplace(card.integer(0), ord, card.integer(1));
        if (!added && ord < place->second.first) place->second = {ord, card.integer(1)};
    });
    decks.clear();
    // A collection without cards, or with cards it cannot give, names no decks.
    if (walked == Walk::Stopped) return walked;
    if (walked != Walk::Done) return Walk::Done;
    decks.reserve(first.size());
    for (const auto& [note, card] : first)
        decks.emplace(note, card.second);
    return Walk::Done;
}

std::map<std::int64_t, std::string> OpenCollection::deckNames() const
{
    std::map<std::int64_t, std::string> names;
    const auto named = [&](const Statement& row) {
        // The newest schema parts a deck's levels with 0x1F; the trainer shows "::".
        std::string name;
        for (const char c : row.text(1))
            name += c == noteFieldSeparator ? std::string("::") : std::string(1, c);
        names.emplace(row.integer(0), std::move(name));
    };
    const auto decks = tableExists(sql_, db_, "decks");
    if (decks && *decks)
        eachRow(sql_, db_, "SELECT id, name FROM decks", named);
    else
        eachRow(sql_, db_,
                "SELECT CAST(d.key AS INTEGER), json_extract(d.value, '$.name')"
                " FROM json_each((SELECT decks FROM col LIMIT 1)) d"
                " WHERE json_type(d.value) = 'object'",
                named);
    return names;
}

}  // namespace vek
