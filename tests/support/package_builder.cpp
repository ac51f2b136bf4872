/*
 * Builds a collection as an SQLite database in memory, takes its bytes, and packs them with zstd
 * and zip into a package held in a string. Note types and decks are written either as JSON in the
 * single row of col or as rows of their own tables, depending on the schema, while notes and cards
 * are stored the same way for both. Deck numbers are positions in a list made from the notes, and
 * the deck records and the cards must use the same list to agree. Errors that are checked for are
 * thrown as std::runtime_error.
 */
#include "support/package_builder.hpp"

#include <algorithm>
#include <sqlite3.h>
#include <stdexcept>
#include <zip.h>
#include <zstd.h>

namespace vek::test {

namespace {

// The text may hold several statements parted by semicolons, and sqlite3_exec runs them in order
// up to the first that fails.
void run(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is memory that SQLite allocated, so it is copied before it is freed.
        const std::string message = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error("sqlite: " + message + " in " + sql);
    }
}

// Makes an SQL string literal by doubling each apostrophe: l'eau becomes 'l''eau'. A NUL byte
// would cut the statement short in run(), which passes a C string.
std::string quoted(std::string_view text)
{
    std::string sql = "'";
    for (const char c : text)
        sql += c == '\'' ? std::string("''") : std::string(1, c);
    return sql + "'";
}

// The separator stands between fields only: "a" and "b" give "a", 0x1F, "b". An empty last field
// still leaves its separator, so the number of fields can be read back.
std::string joinedFields(const std::vector<std::string>& fields)
{
    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i)
        joined += (i > 0 ? "\x1F" : "") + fields[i];
    return joined;
}

// The decks the notes' cards lie in, numbered from 1 in the order first met.
std::vector<std::string> deckNamesOf(const std::vector<BuiltNote>& notes)
{
    std::vector<std::string> names{"Default"};
    for (const BuiltNote& note : notes)
        if (!note.deck.empty() && std::find(names.begin(), names.end(), note.deck) == names.end())
            names.push_back(note.deck);
    return names;
}

// The id is the position in the list plus 1, so "Default" is 1. The list must come from
// deckNamesOf() over the same notes; a deck missing from it would get an id one past the last.
std::int64_t deckIdOf(const std::vector<std::string>& names, const BuiltNote& note)
{
    const std::string& name = note.deck.empty() ? names.front() : note.deck;
    return std::find(names.begin(), names.end(), name) - names.begin() + 1;
}

// Names go into the JSON unescaped, so they must hold no quotation mark or backslash. The levels
// of a deck stay parted by "::" here. The inner parentheses make a std::string first, since two
// string literals cannot be added.
std::string decksJson(const std::vector<std::string>& names)
{
    std::string json = "{";
    for (std::size_t d = 0; d < names.size(); ++d)
        json += (d > 0 ? "," : "") + ("\"" + std::to_string(d + 1) + "\":{\"id\":") +
                std::to_string(d + 1) + ",\"name\":\"" + names[d] + "\"}";
    return json + "}";
}

// Each type is keyed by its own id, so ids must differ. A field's ord is its place in the list,
// counted from 0; names are unescaped, as in decksJson().
std::string modelsJson(const std::vector<BuiltNoteType>& types)
{
    std::string json = "{";
    for (std::size_t t = 0; t < types.size(); ++t) {
        const BuiltNoteType& type = types[t];
        json += (t > 0 ? "," : "") + ("\"" + std::to_string(type.id) + "\":{\"id\":") +
                std::to_string(type.id) + ",\"name\":\"" + type.name +
                "\",\"type\":" + (type.cloze ? "1" : "0") + ",\"flds\":[";
        for (std::size_t f = 0; f < type.fields.size(); ++f)
            json += (f > 0 ? "," : "") + ("{\"name\":\"" + type.fields[f] + "\",\"ord\":") +
                    std::to_string(f) + ",\"sticky\":false}";
        json += "],\"tmpls\":[]}";
    }
    return json + "}";
}

}  // namespace

std::string collectionDatabase(int schema, const std::vector<BuiltNoteType>& types,
                               const std::vector<BuiltNote>& notes, std::string_view extraSql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) throw std::runtime_error("sqlite open");
    // The smallest pages keep the fuzz target's seeds within its length.
    run(db, "PRAGMA page_size = 512");
    // The page size has to be set before this, because it no longer changes once the first table
    // has been written.
    run(db, "CREATE TABLE col (id integer PRIMARY KEY, crt integer, mod integer, scm integer,"
            " ver integer, dty integer, usn integer, ls integer, conf text, models text,"
            " decks text, dconf text, tags text);"
            "CREATE TABLE notes (id integer PRIMARY KEY, guid text, mid integer, mod integer,"
            " usn integer, tags text, flds text, sfld integer, csum integer, flags integer,"
            " data text);"
            "CREATE TABLE cards (id integer PRIMARY KEY, nid integer, did integer, ord integer);");
    const std::vector<std::string> decks = deckNamesOf(notes);
    // The schema number is stored as ver. Only 11 fills the two JSON columns; 18 leaves them empty
    // and uses the tables below.
    run(db, "INSERT INTO col VALUES (1, 0, 0, 0, " + std::to_string(schema) + ", 0, 0, 0, '{}', " +
                quoted(schema == 11 ? modelsJson(types) : "") + ", " +
                quoted(schema == 11 ? decksJson(decks) : "") + ", '{}', '{}')");
    if (schema == 18) {
        run(db, "CREATE TABLE notetypes (id integer PRIMARY KEY, name text, mtime_secs integer,"
                " usn integer, config blob);"
                "CREATE TABLE fields (ntid integer, ord integer, name text, config blob,"
                " PRIMARY KEY (ntid, ord)) WITHOUT ROWID;");
        // The newest schema parts a deck's levels with 0x1F.
        run(db, "CREATE TABLE decks (id integer PRIMARY KEY, name text, mtime_secs integer,"
                " usn integer, common blob, kind blob)");
        for (std::size_t d = 0; d < decks.size(); ++d) {
            std::string name = decks[d];
            // The search may start from the front each time, as the replacement never forms a new
            // "::". "A::B::C" takes two rounds and ends with two separators.
            for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::"))
                name.replace(at, 2, "\x1F");
            run(db, "INSERT INTO decks VALUES (" + std::to_string(d + 1) + ", " + quoted(name) +
                        ", 0, 0, x'', x'')");
        }
        for (const BuiltNoteType& type : types) {
            // The kind is the configuration's first field: 1 for cloze.
            run(db, "INSERT INTO notetypes VALUES (" + std::to_string(type.id) + ", " +
                        quoted(type.name) + ", 0, 0, " + (type.cloze ? "x'0801'" : "x'1a00'") +
                        ")");
            for (std::size_t f = 0; f < type.fields.size(); ++f)
                run(db, "INSERT INTO fields VALUES (" + std::to_string(type.id) + ", " +
                            std::to_string(f) + ", " + quoted(type.fields[f]) + ", x'')");
        }
    }
    run(db, "BEGIN");
    for (const BuiltNote& note : notes) {
        // Bound, not quoted: a field may hold a NUL byte.
        sqlite3_stmt* insert = nullptr;
        // Note 7 gets the guid "g7". The id is the primary key, so a repeated id makes the insert
        // fail and throws.
        const std::string sql = "INSERT INTO notes VALUES (" + std::to_string(note.id) + ", 'g" +
                                std::to_string(note.id) + "', " + std::to_string(note.typeId) +
                                ", 0, 0, ' tag ', ?1, 0, 0, 0, '')";
        const std::string joined = joinedFields(note.fields);
        // The explicit length carries the bytes after a NUL into the database, and
        // SQLITE_TRANSIENT has SQLite make its own copy. If preparing fails, the statement is
        // still null, which sqlite3_finalize accepts.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr) != SQLITE_OK ||
            sqlite3_bind_text(insert, 1, joined.data(), static_cast<int>(joined.size()),
                              SQLITE_TRANSIENT) != SQLITE_OK ||
            sqlite3_step(insert) != SQLITE_DONE) {
            sqlite3_finalize(insert);
            throw std::runtime_error("sqlite: a note cannot be inserted");
        }
        // A statement left unfinalized would keep sqlite3_close() from closing the database.
        sqlite3_finalize(insert);
        // Each note gets one card, with ord 0; the NULL lets SQLite choose the card's id.
        run(db, "INSERT INTO cards VALUES (NULL, " + std::to_string(note.id) + ", " +
                    std::to_string(deckIdOf(decks, note)) + ", 0)");
    }
    run(db, "COMMIT");
    // This runs after the commit, so it sees all the notes and cards, and its effects are part of
    // the serialized bytes.
    if (!extraSql.empty()) run(db, std::string(extraSql));
    sqlite3_int64 size = 0;
    // With no flags set, SQLite returns a copy in memory that the caller owns, to be released with
    // sqlite3_free.
    unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
    std::string database(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    sqlite3_free(bytes);
    sqlite3_close(db);
    return database;
}

std::string zstdPacked(std::string_view bytes)
{
    // The bound is the largest size the packed data can have, so one call is enough; the string is
    // then cut to the size really used.
    std::string packed(ZSTD_compressBound(bytes.size()), '\0');
    const std::size_t size =
        ZSTD_compress(packed.data(), packed.size(), bytes.data(), bytes.size(), 3);
    if (ZSTD_isError(size)) throw std::runtime_error("zstd");
    packed.resize(size);
    return packed;
}

std::string zipArchive(const std::vector<std::pair<std::string, std::string>>& entries,
                       bool deflate)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    // The archive takes over one reference to the target and drops it in zip_close(). This extra
    // one keeps the buffer alive to be read afterwards.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (archive == nullptr) throw std::runtime_error("zip open");
    for (const auto& [name, bytes] : entries) {
        // libzip does not copy these bytes and reads them only in zip_close(), so the entries must
        // live until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        // Adding a name that is already in the archive fails too, as no overwrite flag is given.
        if (index < 0) throw std::runtime_error("zip add");
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                 deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    // Entries are compressed and written here, so the target holds the finished archive only after
    // this call.
    if (zip_close(archive) != 0) throw std::runtime_error("zip close");
    zip_stat_t stat;
    zip_source_open(target);
    zip_source_stat(target, &stat);
    std::string zipped(stat.size, '\0');
    zip_source_read(target, zipped.data(), zipped.size());
    zip_source_close(target);
    zip_source_free(target);
    zip_error_fini(&error);
    return zipped;
}

std::string trainerPackage(int schema, const std::vector<BuiltNoteType>& types,
                           const std::vector<BuiltNote>& notes)
{
    if (schema == 11)
        return zipArchive(
            {{"collection.anki2", collectionDatabase(11, types, notes)}, {"media", "{}"}});
    // The id 1 has to match the typeId of the placeholder's one note. The placeholder is itself a
    // complete schema 11 collection, while the caller's notes go only into the packed one.
    const BuiltNoteType placeholderType{1, "Basic", {"Front", "Back"}};
    const std::string placeholder =
        collectionDatabase(11, {placeholderType},
                           {{1, 1, {"Please update to the latest version of the trainer.", ""}}});
    return zipArchive({{"collection.anki2", placeholder},
                       {"collection.anki21b", zstdPacked(collectionDatabase(18, types, notes))},
                       {"meta", "\x08\x03"},
                       {"media", ""}});
}

}  // namespace vek::test
