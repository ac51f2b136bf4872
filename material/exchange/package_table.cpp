/*
 * Turns an Anki-style package or bare collection into a table of records, with a tally of what was
 * left out. The libraries are loaded first, then the collection bytes are unpacked from memory or
 * from an open file, and from there both ways share one path. The notes are walked twice: once to
 * count them by type so that a type can be chosen, and once to convert those of the chosen type.
 * The second walk fills the table and the PackageReading together, and the reading travels inside
 * the table. packageNotes() later words that reading for the user. A stop or a refusal at any
 * stage ends the reading with a problem in place of a table.
 */
#include "material/exchange/package_table.hpp"

#include "console/ascii.hpp"
#include "console/terminal_text.hpp"
#include "console/utf8_text.hpp"
#include "material/counted_text.hpp"
#include "material/exchange/collection_reader.hpp"
#include "material/exchange/field_text.hpp"
#include "material/exchange/package_archive.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace vek {

namespace {

// The lengths are compared first, as std::equal is given no end for b and would read past a
// shorter one.
bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAscii(x) == lowerAscii(y);
           });
}

// "{{c1::" and the like: the card is made by hiding part of the field.
bool holdsCloze(std::string_view field)
{
    // At least one digit must stand between "{{c" and "::". In "{{c12::" the digits run from 3 to
    // 5 and "::" follows, so it matches; "{{c::" and "{{city}}" do not. A failed match resumes one
    // byte further on, so a later opening is still found.
    for (std::size_t at = field.find("{{c"); at != std::string_view::npos;
         at = field.find("{{c", at + 1)) {
        std::size_t digits = at + 3;
        while (digits < field.size() && isAsciiDigit(field[digits]))
            ++digits;
        if (digits > at + 3 && field.substr(digits).starts_with("::")) return true;
    }
    return false;
}

// Whether the field holds the opening at the place, in any letter case; a
// tag's name must end there ("<img ", "<img/", "<img>", not "<imgx").
bool opensAt(std::string_view field, std::size_t at, std::string_view opening, bool tagStart)
{
    // `at` must not lie past the end of the field, or this unsigned subtraction would wrap. Only
    // the field's letters are lowered, so `opening` has to be given in lower case.
    if (field.size() - at < opening.size()) return false;
    for (std::size_t i = 0; i < opening.size(); ++i)
        if (lowerAscii(field[at + i]) != opening[i]) return false;
    if (!tagStart) return true;
    const std::size_t after = at + opening.size();
    // A field that ends right after the name holds no complete tag, so it does not count as one.
    return after < field.size() &&
           (field[after] == ' ' || field[after] == '/' || field[after] == '>');
}

// Sound and pictures have no place in a unit file: "[sound:...]" and
// "<img ...>" are taken out in one pass over the field, and counted.
std::string withoutMedia(std::string_view field, std::size_t& count)
{
    std::string kept;
    kept.reserve(field.size());
    // Past the last closing bracket nothing more can be taken out.
    std::size_t noMoreSound = std::string::npos;
    // Each mark starts at npos, meaning a closing bracket may still come. Once a search for one
    // fails, every later search would fail too, so the mark stops further ones; otherwise a field
    // full of unclosed openings would be scanned to its end for each.
    std::size_t noMoreImage = std::string::npos;
    for (std::size_t at = 0; at < field.size();) {
        const bool sound =
            field[at] == '[' && at < noMoreSound && opensAt(field, at, "[sound:", false);
        const bool image = field[at] == '<' && at < noMoreImage && opensAt(field, at, "<img", true);
        if (sound || image) {
            // In "a[sound:x.mp3]b" the opening is at 1 and the bracket at 13, so the copy resumes
            // at 14 and "ab" is kept. An opening that is never closed is kept as plain text.
            const std::size_t end = field.find(sound ? ']' : '>', at);
            if (end != std::string::npos) {
                ++count;
                at = end + 1;
                continue;
            }
            (sound ? noMoreSound : noMoreImage) = at;
        }
        kept += field[at++];
    }
    return kept;
}

// The tally of one note type. `type` is borrowed from the collection, which must outlive it, and
// stays null during the walk, when only the type's id is known.
struct TypeCount {
    const NoteType* type;
    std::size_t notes = 0;
    std::size_t cloze = 0;  // notes of cloze deletions among them
};

// Every type with notes, the one of most notes that are not cloze first: a
// cloze type is never the default, for its notes cannot be asked.
std::variant<std::vector<TypeCount>, ExchangeProblem>
typesWithNotes(const OpenCollection& collection, const StopCheck& stop)
{
    // Keyed by type id, since a note carries just that. No type is given to the walk, so it covers
    // the notes of all types.
    std::map<std::int64_t, TypeCount> counts;
    const auto walked = collection.eachNote(
        std::nullopt,
        [&](const NoteRow& note) {
            TypeCount& count = counts[note.typeId];
            ++count.notes;
            if (holdsCloze(note.fields)) ++count.cloze;
        },
        stop);
    if (walked == OpenCollection::Walk::Stopped) return stoppedReading();
    if (walked == OpenCollection::Walk::Damaged)
        return ExchangeProblem{0, "the collection database is damaged"};
    std::vector<TypeCount> types;
    // Goes through the declared types rather than the counts: a type without notes is left out,
    // and so are notes whose type id the collection does not declare.
    for (const NoteType& type : collection.noteTypes()) {
        const auto found = counts.find(type.id);
        if (found == counts.end()) continue;
        TypeCount count = found->second;
        count.type = &type;
        // Notes of a cloze type count as cloze even when their fields hold no marker, which brings
        // the type's sort key below to 0.
        if (type.cloze) count.cloze = count.notes;
        types.push_back(count);
    }
    std::stable_sort(types.begin(), types.end(), [](const TypeCount& a, const TypeCount& b) {
        // `cloze` never exceeds `notes`, so the subtraction cannot wrap. A type of 100 notes with
        // 95 cloze has key 5 and comes after one of 20 plain notes. Equal keys keep the order of
        // noteTypes().
        return a.notes - a.cloze > b.notes - b.cloze;
    });
    return types;
}

// A deck's own names are the deck maker's text: quoted, they can steer no terminal.
std::string quoted(std::string_view name)
{
    return "\"" + terminalSafe(name) + "\"";
}

template <typename Names>
std::string namesOf(const Names& names)
{
    std::string text;
    for (const auto& name : names)
        text += (text.empty() ? "" : ", ") + quoted(name);
    return text;
}

// A deck chosen by name takes its subdecks along: "French" holds "French::Verbs".
bool inDeck(std::string_view deck, std::string_view chosen)
{
    // With "french" chosen, "French::Verbs" matches on its first six bytes and goes on with "::",
    // so it is taken; "Frenchy" goes on with "y" and is not. An empty choice is handled by the
    // caller and means every deck.
    if (deck.size() < chosen.size() || !sameName(deck.substr(0, chosen.size()), chosen))
        return false;
    return deck.size() == chosen.size() || deck.substr(chosen.size()).starts_with("::");
}

// The fields of a note, as many as its type has: a note with more
// separators than its type has fields keeps no more than those.
void splitFields(std::string_view joined, std::size_t count, std::vector<std::string_view>& fields)
{
    // The views point into `joined`, so they last no longer than that text. With a count of 2,
    // three joined fields give the first two.
    fields.clear();
    for (std::size_t start = 0; fields.size() < count;) {
        const std::size_t end = joined.find(noteFieldSeparator, start);
        if (end == std::string_view::npos) {
            fields.push_back(joined.substr(std::min(start, joined.size())));
            break;
        }
        fields.push_back(joined.substr(start, end - start));
        start = end + 1;
    }
    // Pads a note with too few separators: with a count of 3, two joined fields give those two and
    // an empty third. Callers can rely on exactly `count` fields.
    fields.resize(count);
}

// Why a note cannot be a unit's item before its fields are read, counted.
bool skippedBeforeReading(const std::vector<std::string_view>& fields, bool clozeType,
                          PackageReading& reading)
{
    // The tests below return at the first that holds, so a note adds to one counter at most, and
    // their order decides which reason is reported.
    const auto any = [&](auto test) { return std::any_of(fields.begin(), fields.end(), test); };
    // The size first, before any work on a field.
    if (any([](std::string_view f) { return f.size() > maxFieldBytes; })) {
        ++reading.tooLong;
        return true;
    }
    if (clozeType || any([](std::string_view f) { return holdsCloze(f); })) {
        ++reading.cloze;
        return true;
    }
    // A NUL byte is well-formed UTF-8, so it needs a test and a count of its own.
    if (any([](std::string_view f) { return f.find('\0') != std::string_view::npos; })) {
        ++reading.nulByte;
        return true;
    }
    if (any([](std::string_view f) { return !isUtf8(f); })) {
        ++reading.notUtf8;
        return true;
    }
    return false;
}

// Builds the table from the unpacked database. `bytes` is taken by value and, as a parameter,
// outlives the local `opened`, so the buffer handed to openCollection() stays in place until the
// collection is closed.
std::variant<ExchangeTable, ExchangeProblem> tableOfCollection(const PackageLibraries& libraries,
                                                               CollectionBytes bytes,
                                                               const PackageRequest& request,
                                                               const StopCheck& stop)
{
    auto opened = openCollection(libraries.sqlite, bytes.database);
    if (auto* problem = std::get_if<ExchangeProblem>(&opened)) return std::move(*problem);
    const OpenCollection& collection = *std::get<std::unique_ptr<OpenCollection>>(opened);

    auto counted = typesWithNotes(collection, stop);
    if (auto* problem = std::get_if<ExchangeProblem>(&counted)) return std::move(*problem);
    const std::vector<TypeCount>& types = std::get<std::vector<TypeCount>>(counted);
    if (types.empty()) return ExchangeProblem{0, "the package holds no notes"};
    // Without a requested name the first type of the sorted list is taken. The pointer stays valid
    // because `types` is not changed from here on.
    const TypeCount* chosen = &types.front();
    if (!request.noteType.empty()) {
        // An exact name goes before one that differs in letter case: where a collection has both
        // "Basic" and "basic", each can still be chosen.
        auto named = std::find_if(types.begin(), types.end(), [&](const TypeCount& t) {
            return t.type->name == request.noteType;
        });
        if (named == types.end())
            named = std::find_if(types.begin(), types.end(), [&](const TypeCount& t) {
                return sameName(t.type->name, request.noteType);
            });
        if (named == types.end()) {
            std::vector<std::string> names;
            for (const TypeCount& type : types)
                names.push_back(type.type->name);
            return ExchangeProblem{0, "the package has no notes of a type named " +
                                          quoted(request.noteType) + "; it has " + namesOf(names)};
        }
        chosen = &*named;
    }

    ExchangeTable table;
    table.html = true;
    table.columnNames = chosen->type->fieldNames;
    PackageReading reading;
    reading.entryName = bytes.entryName;
    reading.noteType = chosen->type->name;
    reading.deck = request.deck;
    // Three parallel lists, where index i means the same type in each. The last is true when all
    // notes of the type are cloze, which includes every cloze type by the count made above.
    for (const TypeCount& type : types) {
        reading.noteTypes.push_back(type.type->name);
        reading.noteTypeNotes.push_back(type.notes);
        reading.noteTypeCloze.push_back(type.cloze == type.notes);
    }

    std::unordered_map<std::int64_t, std::int64_t> noteDecks;
    if (collection.noteDecks(noteDecks, stop) == OpenCollection::Walk::Stopped)
        return stoppedReading();
    const auto deckNames = collection.deckNames();
    // Gives an empty view both for a note without a deck and for a deck id without a name.
    // Otherwise the view points into `deckNames`, which must therefore stay alive through the
    // walk.
    const auto deckOf = [&](std::int64_t note) -> std::string_view {
        const auto deck = noteDecks.find(note);
        if (deck == noteDecks.end()) return {};
        const auto name = deckNames.find(deck->second);
        return name == deckNames.end() ? std::string_view() : std::string_view(name->second);
    };
    std::map<std::string, std::size_t> deckCounts;

    // A type that names no fields still has the one its notes hold.
    const std::size_t fieldCount = std::max<std::size_t>(1, chosen->type->fieldNames.size());
    std::vector<std::string_view> fields;
    std::vector<std::string> texts;  // one note's, its room kept from note to note
    // The running number of a note among those of the chosen type and deck. It is raised before
    // any note is skipped, so if the second of three is cloze, the records carry 1 and 3.
    int place = 0;
    const auto walked = collection.eachNote(
        chosen->type->id,
        [&](const NoteRow& note) {
            const std::string_view deck = deckOf(note.id);
            // Counted before the deck filter, so the list covers all decks of this type. A request
            // for an unknown deck can then be answered with the names that do exist.
            ++deckCounts[std::string(deck)];
            if (!request.deck.empty() && !inDeck(deck, request.deck)) return;
            ++place;
            ++reading.notesRead;
            splitFields(note.fields, fieldCount, fields);
            if (skippedBeforeReading(fields, chosen->type->cloze, reading)) return;
            ExchangeRecord record;
            record.line = record.lastLine = place;
            texts.resize(fields.size());
            for (std::size_t f = 0; f < fields.size(); ++f) {
                std::size_t media = 0;
                // Media are taken out while the markup is still there to be recognised and
                // counted; fieldText() gets what remains.
                texts[f] = fieldText(withoutMedia(fields[f], media), true);
                reading.mediaDropped += media;
                // Remembers the index of a field left without text after losing media, to tell it
                // from one that was empty all along.
                if (media > 0 && texts[f].empty()) record.onlyPicture.push_back(f);
            }
            // A note made of nothing but pictures ends here too. Its record is dropped,
            // onlyPicture included, but its media stay in mediaDropped.
            if (std::all_of(texts.begin(), texts.end(),
                            [](const std::string& field) { return field.empty(); })) {
                // With this last way out, each note in notesRead either becomes a record or adds
                // to exactly one of the skip counters. A new reason to skip needs a counter as
                // well, or the reported numbers no longer add up.
                ++reading.empty;
                return;
            }
            record.fields = RecordFields(texts);
            table.records.push_back(std::move(record));
        },
        stop);
    if (walked == OpenCollection::Walk::Stopped) return stoppedReading();
    if (walked == OpenCollection::Walk::Damaged)
        return ExchangeProblem{0, "the collection database is damaged"};

    // Copied out of the map because its keys are const and can be neither sorted nor moved. The
    // map was ordered by name, so the stable sort leaves decks of equal size in that order.
    std::vector<std::pair<std::string, std::size_t>> decks(deckCounts.begin(), deckCounts.end());
    std::stable_sort(decks.begin(), decks.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    for (auto& [name, notes] : decks) {
        if (name.empty()) continue;  // notes whose cards name no deck
        reading.decks.push_back(std::move(name));
        reading.deckNotes.push_back(notes);
    }
    // Refuses only when no note lay in the deck. If there were notes but all were skipped, `place`
    // is above 0 and the caller gets a table without records, whose counts tell why.
    if (!request.deck.empty() && place == 0)
        return ExchangeProblem{0, "the package has no notes of type " + quoted(reading.noteType) +
                                      " in a deck named " + quoted(request.deck) +
                                      (reading.decks.empty()
                                           ? std::string("; it names no decks")
                                           : "; its decks: " + namesOf(reading.decks))};
    // `reading` is moved from here, so the refusal above, which quotes it, has to come first.
    table.package = std::move(reading);
    return table;
}

// `problem` is written only when null is returned. The caller keeps the result for as long as it
// uses the calls in it.
std::unique_ptr<const PackageLibraries> loaded(const LibraryLoader& loader,
                                               ExchangeProblem& problem)
{
    std::vector<Library> missing;
    auto libraries = PackageLibraries::load(loader, missing);
    if (!libraries) problem = ExchangeProblem{0, missingLibrariesNote(missing)};
    return libraries;
}

// The libraries, then the collection as UNPACK gives it, then its table: one
// way whether the package is held in memory or read from its file.
template <typename Unpack>
std::variant<ExchangeTable, ExchangeProblem>
tableOfPackage(const LibraryLoader& loader, const PackageRequest& request, const StopCheck& stop,
               const Unpack& unpack)
{
    ExchangeProblem problem;
    const auto libraries = loaded(loader, problem);
    if (!libraries) return problem;
    // `unpack` takes the libraries and gives either CollectionBytes or an ExchangeProblem.
    // `libraries` stays alive until the table is built, because the SQLite calls are still needed
    // after unpacking.
    auto unpacked = unpack(*libraries);
    if (auto* refused = std::get_if<ExchangeProblem>(&unpacked)) return std::move(*refused);
    return tableOfCollection(*libraries, std::move(std::get<CollectionBytes>(unpacked)), request,
                             stop);
}

}  // namespace

std::variant<ExchangeTable, ExchangeProblem> readPackageTable(std::string_view fileBytes,
                                                              std::string_view noteTypeName,
                                                              const LibraryLoader& loader)
{
    // The empty deck stands for all decks, and the empty StopCheck is the same default the
    // unpacking functions declare. An empty type name leaves the choice to the sorted list.
    return readPackageTable(fileBytes, PackageRequest{std::string(noteTypeName), {}}, loader, {});
}

std::variant<ExchangeTable, ExchangeProblem> readPackageTable(std::string_view fileBytes,
                                                              const PackageRequest& request,
                                                              const LibraryLoader& loader,
                                                              const StopCheck& stop)
{
    // The lambda holds references to the arguments, which is enough because tableOfPackage() runs
    // it before returning and does not keep it.
    return tableOfPackage(loader, request, stop, [&](const PackageLibraries& libraries) {
        return collectionBytes(libraries, fileBytes, stop);
    });
}

std::variant<ExchangeTable, ExchangeProblem> readPackageFile(const PackageFile& file,
                                                             const PackageRequest& request,
                                                             const LibraryLoader& loader,
                                                             const StopCheck& stop)
{
    return tableOfPackage(loader, request, stop, [&](const PackageLibraries& libraries) {
        return collectionOfFile(libraries, file, stop);
    });
}

std::vector<std::string> packageNotes(const PackageReading& reading)
{
    std::vector<std::string> notes;
    // A bare collection has no entry name. An entry's name comes from the package, so it is made
    // fit for the terminal like the quoted names.
    const std::string from =
        reading.entryName.empty() ? "the collection" : terminalSafe(reading.entryName);
    std::string types = " of type " + quoted(reading.noteType);
    std::string others;
    for (std::size_t i = 0; i < reading.noteTypes.size(); ++i)
        if (reading.noteTypes[i] != reading.noteType)
            others += (others.empty() ? "" : ", ") + quoted(reading.noteTypes[i]) + " (" +
                      std::to_string(reading.noteTypeNotes[i]) + ")";
    // The deck is added before the other types so that it reads as part of the chosen one: of type
    // "Basic" in deck "French"; other types: "Cloze" (8).
    if (!reading.deck.empty()) types += " in deck " + quoted(reading.deck);
    if (!others.empty()) types += "; other types: " + others;
    notes.push_back("read " + from + ": " + counted(reading.notesRead, "note") + types);
    // Left out when a deck was requested, since `decks` then still lists every deck of the type,
    // not just those read.
    if (reading.deck.empty() && reading.decks.size() > 1) {
        std::string decks;
        for (std::size_t d = 0; d < reading.decks.size(); ++d)
            decks += (d > 0 ? ", " : "") + quoted(reading.decks[d]) + " (" +
                     std::to_string(reading.deckNotes[d]) + ")";
        notes.push_back("the notes lie in " + std::to_string(reading.decks.size()) +
                        " decks: " + decks);
    }
    // A reason that met no note adds no line, so a reading without losses gives just the lines
    // above.
    const auto skipped = [&](std::size_t count, std::string_view why) {
        if (count > 0) notes.push_back(counted(count, "note") + " skipped: " + std::string(why));
    };
    skipped(reading.cloze, "cloze deletions");
    skipped(reading.empty, "empty");
    skipped(reading.notUtf8, "bytes that are not UTF-8 text");
    skipped(reading.nulByte, "a NUL byte in a field");
    skipped(reading.tooLong,
            "a field of more than " + std::to_string(maxFieldBytes / (1024 * 1024)) + " MB");
    // Counts single sounds and pictures rather than notes, so it stands apart from the skipped
    // lines; the notes they came from may well have been kept.
    if (reading.mediaDropped > 0)
        notes.push_back(counted(reading.mediaDropped, "sound or picture", "sounds and pictures") +
                        " dropped");
    return notes;
}

}  // namespace vek
