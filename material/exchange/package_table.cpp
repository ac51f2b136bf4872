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

namespace vek {

namespace {

bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAscii(x) == lowerAscii(y);
           });
}

// "{{c1::" and the like: the card is made by hiding part of the field.
bool holdsCloze(std::string_view field)
{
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
    if (field.size() - at < opening.size()) return false;
    for (std::size_t i = 0; i < opening.size(); ++i)
        if (lowerAscii(field[at + i]) != opening[i]) return false;
    if (!tagStart) return true;
    const std::size_t after = at + opening.size();
    return after < field.size() &&
           (field[after] == ' ' || field[after] == '/' || field[after] == '>');
}

// Sound and pictures have no place in a unit file: "[sound:...]" and
// "<img ...>" are taken out in one pass over the field, and counted.
std::size_t takeOutMedia(std::string& field)
{
    std::string kept;
    kept.reserve(field.size());
    std::size_t count = 0;
    // Past the last closing bracket nothing more can be taken out.
    std::size_t noMoreSound = std::string::npos;
    std::size_t noMoreImage = std::string::npos;
    for (std::size_t at = 0; at < field.size();) {
        const bool sound =
            field[at] == '[' && at < noMoreSound && opensAt(field, at, "[sound:", false);
        const bool image = field[at] == '<' && at < noMoreImage && opensAt(field, at, "<img", true);
        if (sound || image) {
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
    field = std::move(kept);
    return count;
}

struct TypeCount {
    const NoteType* type;
    std::size_t notes;
};

std::vector<TypeCount> typesWithNotes(const Collection& collection)
{
    std::map<std::int64_t, std::size_t> counts;
    for (const CollectionNote& note : collection.notes)
        ++counts[note.typeId];
    std::vector<TypeCount> types;
    for (const NoteType& type : collection.noteTypes) {
        const auto found = counts.find(type.id);
        if (found != counts.end()) types.push_back({&type, found->second});
    }
    std::stable_sort(types.begin(), types.end(),
                     [](const TypeCount& a, const TypeCount& b) { return a.notes > b.notes; });
    return types;
}

// A deck's own names are the deck maker's text: quoted, they can steer no terminal.
std::string quoted(std::string_view name)
{
    return "\"" + terminalSafe(name) + "\"";
}

std::string namesOf(const std::vector<TypeCount>& types)
{
    std::string names;
    for (const TypeCount& type : types)
        names += (names.empty() ? "" : ", ") + quoted(type.type->name);
    return names;
}

}  // namespace

std::variant<ExchangeTable, ExchangeProblem> readPackageTable(std::string_view fileBytes,
                                                              std::string_view noteTypeName,
                                                              const LibraryLoader& loader)
{
    std::vector<Library> missing;
    const auto libraries = PackageLibraries::load(loader, missing);
    if (!libraries) return ExchangeProblem{0, missingLibrariesNote(missing)};
    auto unpacked = collectionBytes(*libraries, fileBytes);
    if (auto* problem = std::get_if<ExchangeProblem>(&unpacked)) return std::move(*problem);
    CollectionBytes& bytes = std::get<CollectionBytes>(unpacked);
    auto read = readCollection(libraries->sqlite, bytes.database);
    if (auto* problem = std::get_if<ExchangeProblem>(&read)) return std::move(*problem);
    const Collection& collection = std::get<Collection>(read);

    const std::vector<TypeCount> types = typesWithNotes(collection);
    if (types.empty()) return ExchangeProblem{0, "the package holds no notes"};
    const TypeCount* chosen = &types.front();
    if (!noteTypeName.empty()) {
        auto named = std::find_if(types.begin(), types.end(),
                                  [&](const TypeCount& t) { return t.type->name == noteTypeName; });
        if (named == types.end())
            named = std::find_if(types.begin(), types.end(), [&](const TypeCount& t) {
                return sameName(t.type->name, noteTypeName);
            });
        if (named == types.end())
            return ExchangeProblem{0, "the package has no notes of a type named " +
                                          quoted(noteTypeName) + "; it has " + namesOf(types)};
        chosen = &*named;
    }

    ExchangeTable table;
    table.html = true;
    table.columnNames = chosen->type->fieldNames;
    PackageReading reading;
    reading.entryName = bytes.entryName;
    reading.noteType = chosen->type->name;
    for (const TypeCount& type : types) {
        reading.noteTypes.push_back(type.type->name);
        reading.noteTypeNotes.push_back(type.notes);
    }
    int place = 0;
    for (const CollectionNote& note : collection.notes) {
        if (note.typeId != chosen->type->id) continue;
        ++place;
        ++reading.notesRead;
        if (chosen->type->cloze ||
            std::any_of(note.fields.begin(), note.fields.end(), holdsCloze)) {
            ++reading.cloze;
            continue;
        }
        if (!std::all_of(note.fields.begin(), note.fields.end(),
                         [](const std::string& field) { return isUtf8(field); })) {
            ++reading.notUtf8;
            continue;
        }
        ExchangeRecord record;
        record.line = record.lastLine = place;
        for (std::string field : note.fields) {
            reading.mediaDropped += takeOutMedia(field);
            record.fields.push_back(fieldText(field, true));
        }
        if (std::all_of(record.fields.begin(), record.fields.end(),
                        [](const std::string& field) { return field.empty(); })) {
            ++reading.empty;
            continue;
        }
        table.records.push_back(std::move(record));
    }
    table.package = std::move(reading);
    return table;
}

std::vector<std::string> packageNotes(const PackageReading& reading)
{
    std::vector<std::string> notes;
    const std::string from =
        reading.entryName.empty() ? "the collection" : terminalSafe(reading.entryName);
    std::string types = "notes of type " + quoted(reading.noteType);
    std::string others;
    for (std::size_t i = 0; i < reading.noteTypes.size(); ++i)
        if (reading.noteTypes[i] != reading.noteType)
            others += (others.empty() ? "" : ", ") + quoted(reading.noteTypes[i]) + " (" +
                      std::to_string(reading.noteTypeNotes[i]) + ")";
    if (!others.empty()) types += "; other types: " + others;
    notes.push_back("read " + from + ": " + std::to_string(reading.notesRead) + " " + types);
    const auto skipped = [&](std::size_t count, std::string_view why) {
        if (count > 0) notes.push_back(counted(count, "note") + " skipped: " + std::string(why));
    };
    skipped(reading.cloze, "cloze deletions");
    skipped(reading.empty, "empty");
    skipped(reading.notUtf8, "bytes that are not UTF-8 text");
    if (reading.mediaDropped > 0)
        notes.push_back(std::to_string(reading.mediaDropped) +
                        (reading.mediaDropped == 1 ? " sound or picture" : " sounds and pictures") +
                        " dropped");
    return notes;
}

}  // namespace vek
