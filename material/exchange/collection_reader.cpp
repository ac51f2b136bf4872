#include "material/exchange/collection_reader.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

namespace vek {

namespace {

constexpr std::string_view sqliteMagic("SQLite format 3\0", 16);
constexpr char fieldSeparator = '\x1F';

ExchangeProblem refusal(std::string message)
{
    return ExchangeProblem{0, std::move(message)};
}

ExchangeProblem damaged()
{
    return refusal("the collection database is damaged");
}

class Database {
  public:
    explicit Database(const SqliteCalls& sql) : sql_(sql) {}
    ~Database() { sql_.close(db_); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    sqlite3** place() { return &db_; }
    sqlite3* get() const { return db_; }

  private:
    const SqliteCalls& sql_;
    sqlite3* db_ = nullptr;
};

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

// A note type has a handful of fields; a note of megabytes of separators
// would otherwise take gigabytes of empty strings.
constexpr std::size_t maxFields = 256;

std::vector<std::string> splitFields(const std::string& joined)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (fields.size() < maxFields) {
        const std::size_t end = joined.find(fieldSeparator, start);
        fields.push_back(joined.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return fields;
}

// The names of the fields by their place, gaps and all filled in the order given.
void addField(std::map<std::int64_t, std::map<std::int64_t, std::string>>& fields,
              std::int64_t typeId, std::int64_t ord, std::string name)
{
    fields[typeId].emplace(ord, std::move(name));
}

void placeFields(Collection& collection,
                 const std::map<std::int64_t, std::map<std::int64_t, std::string>>& fields)
{
    for (NoteType& type : collection.noteTypes) {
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
                                               Collection& collection)
{
    const bool typesRead = eachRow(
        sql, db, "SELECT id, name, config FROM notetypes ORDER BY id", [&](const Statement& row) {
            collection.noteTypes.push_back(
                {row.integer(0), row.text(1), {}, clozeConfiguration(row.text(2))});
        });
    if (!typesRead) return damaged();
    std::map<std::int64_t, std::map<std::int64_t, std::string>> fields;
    const bool fieldsRead =
        eachRow(sql, db, "SELECT ntid, ord, name FROM fields", [&](const Statement& row) {
            addField(fields, row.integer(0), row.integer(1), row.text(2));
        });
    if (!fieldsRead) return damaged();
    placeFields(collection, fields);
    return std::nullopt;
}

std::optional<ExchangeProblem> readNoteTypes11(const SqliteCalls& sql, sqlite3* db,
                                               Collection& collection)
{
    // The note types are JSON in the one row of col; SQLite's own JSON reader
    // takes them apart.
    const bool typesRead = eachRow(
        sql, db,
        "SELECT CAST(m.key AS INTEGER), json_extract(m.value, '$.name'),"
        " json_extract(m.value, '$.type') FROM json_each((SELECT models FROM col LIMIT 1)) m"
        " WHERE json_type(m.value) = 'object'",
        [&](const Statement& row) {
            collection.noteTypes.push_back({row.integer(0), row.text(1), {}, row.integer(2) == 1});
        });
    if (!typesRead) return refusal("the note types of the collection cannot be read");
    std::map<std::int64_t, std::map<std::int64_t, std::string>> fields;
    const bool fieldsRead = eachRow(
        sql, db,
        "SELECT CAST(m.key AS INTEGER), json_extract(f.value, '$.ord'),"
        " json_extract(f.value, '$.name')"
        " FROM json_each((SELECT models FROM col LIMIT 1)) m, json_each(m.value, '$.flds') f"
        " WHERE json_type(m.value) = 'object' AND json_type(m.value, '$.flds') = 'array'"
        " AND json_type(f.value) = 'object'",
        [&](const Statement& row) {
            addField(fields, row.integer(0), row.isNull(1) ? 0 : row.integer(1), row.text(2));
        });
    if (!fieldsRead) return refusal("the note types of the collection cannot be read");
    placeFields(collection, fields);
    return std::nullopt;
}

}  // namespace

std::variant<Collection, ExchangeProblem> readCollection(const SqliteCalls& sql,
                                                         std::string& database)
{
    if (!std::string_view(database).starts_with(sqliteMagic))
        return refusal("the collection database is damaged or encrypted");
    Database db(sql);
    if (sql.openV2(":memory:", db.place(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) !=
            SQLITE_OK ||
        !lockDown(sql, db.get()))
        return refusal("the collection database cannot be opened");
    if (sql.deserialize(db.get(), "main", reinterpret_cast<unsigned char*>(database.data()),
                        static_cast<sqlite3_int64>(database.size()),
                        static_cast<sqlite3_int64>(database.size()),
                        SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
        return refusal("the collection database cannot be opened");

    const auto notes = tableExists(sql, db.get(), "notes");
    const auto col = tableExists(sql, db.get(), "col");
    const auto notetypes = tableExists(sql, db.get(), "notetypes");
    const auto fields = tableExists(sql, db.get(), "fields");
    if (!notes || !col || !notetypes || !fields) return damaged();
    if (!*notes) return refusal("the collection database has no table of notes");

    Collection collection;
    if (*notetypes && *fields) {
        collection.schema = 18;
        if (auto problem = readNoteTypes18(sql, db.get(), collection)) return *problem;
    } else if (*col) {
        collection.schema = 11;
        if (auto problem = readNoteTypes11(sql, db.get(), collection)) return *problem;
    } else {
        return refusal("the collection database has no table of note types");
    }

    const bool notesRead = eachRow(
        sql, db.get(), "SELECT id, mid, flds FROM notes ORDER BY id", [&](const Statement& row) {
            collection.notes.push_back({row.integer(0), row.integer(1), splitFields(row.text(2))});
        });
    if (!notesRead) return damaged();
    return collection;
}

}  // namespace vek
