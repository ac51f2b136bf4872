/*
 * Builds small packages and collections in memory and checks what is made of their bytes. The path
 * has two steps: readPackageTable turns bytes into a table of records with facts about the
 * package, and importItems turns that table into items under the given choices. The helpers
 * tableOf, refusalOf and itemsOf wrap these steps for tests that need just one outcome. Further
 * tests take libraries away, feed in damaged bytes, or open a collection directly to compare its
 * bytes before and after.
 */
#include "material/exchange/collection_reader.hpp"
#include "material/exchange/column_order.hpp"
#include "material/exchange/import_items.hpp"
#include "material/exchange/package_archive.hpp"
#include "material/exchange/package_table.hpp"
#include "support/package_builder.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::BuiltNote;
using test::BuiltNoteType;

// Neither field name tells a language; the tests expect Front to come out as French and Back as
// English.
const BuiltNoteType basic{1500000000001, "Basic", {"Front", "Back"}};
// English stands before the pronunciation here, unlike in the exchange order "fpe", and the tests
// expect the third field as the phonetic one. The literal is split after \xA7 because the a that
// follows would be read as another hex digit.
const BuiltNoteType french{1600000000002,
                           "Vocabulaire",
                           {"Fran\xC3\xA7"
                            "ais",
                            "Anglais", "Prononciation"}};
// Its one note in these tests holds a deletion in double braces; it is counted as cloze and gives
// no record.
const BuiltNoteType cloze{1600000000003, "Cloze", {"Text", "Back Extra"}, true};

// For bytes that should be accepted. A refusal is recorded as a failure and an empty table
// returned, and the test goes on, so tests assert table.package before they look into it where a
// clear stop matters.
ExchangeTable tableOf(const std::string& bytes, std::string_view noteType = {})
{
    auto read = readPackageTable(bytes, noteType);
    if (auto* problem = std::get_if<ExchangeProblem>(&read)) {
        ADD_FAILURE() << problem->message;
        return {};
    }
    return std::get<ExchangeTable>(read);
}

// Gives the reason for a refusal. Accepted bytes give "(read)", which none of the expected
// messages matches, so the comparison fails and shows what happened. A package's refusal belongs
// to no line, hence the check for 0.
std::string refusalOf(const std::string& bytes)
{
    auto read = readPackageTable(bytes);
    if (auto* problem = std::get_if<ExchangeProblem>(&read)) {
        EXPECT_EQ(problem->line, 0);
        return problem->message;
    }
    return "(read)";
}

// Hands over the items alone. Tests that need the counts of respelled or skipped notes, or that
// expect a refusal, call importItems themselves.
std::vector<ExchangeItem> itemsOf(const ExchangeTable& table, ImportChoices choices = {})
{
    auto items = importItems(table, choices);
    if (auto* problem = std::get_if<ExchangeProblem>(&items)) {
        ADD_FAILURE() << problem->message;
        return {};
    }
    return std::get<ImportItems>(items).items;
}

TEST(PackageReader, ASchema11PackageGivesItsNotesInCreationOrderWithoutHtmlOrMedia)
{
    // The notes are given out of order and their ids decide: 10 becomes the first item and 30 the
    // third. Note 40 has nothing left without its sound and its empty tag, so it is read but gives
    // no item.
    const std::string package = test::trainerPackage(
        11, {basic},
        {{30, basic.id, {"le chat", "the cat"}},
         {10, basic.id, {"<b>bonjour</b>&nbsp;[sound:bonjour.mp3]", "hello<br>good day"}},
         {20, basic.id, {"l'&eacute;t&eacute; <img src=\"sun.jpg\">", "summer"}},
         {40, basic.id, {"[sound:x.mp3]", "<div></div>"}}});
    const ExchangeTable table = tableOf(package);
    ASSERT_TRUE(table.package);
    EXPECT_EQ(table.package->entryName, "collection.anki2");
    EXPECT_EQ(table.package->noteType, "Basic");
    EXPECT_EQ(table.package->notesRead, 4u);
    EXPECT_EQ(table.package->empty, 1u);
    // Two sounds, in notes 10 and 40, and the image in note 20.
    EXPECT_EQ(table.package->mediaDropped, 3u);
    EXPECT_EQ(table.columnNames, (std::vector<std::string>{"Front", "Back"}));

    const auto items = itemsOf(table);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].french, "bonjour");
    // A line break inside a field becomes a comma and a blank, since an item's text has to stay on
    // one line.
    EXPECT_EQ(items[0].english, "hello, good day");
    // The entities are resolved first and then put into the code page, where the accented e is the
    // byte 0x82.
    EXPECT_EQ(items[1].french, "l'\x82t\x82");
    EXPECT_EQ(items[1].english, "summer");
    EXPECT_EQ(items[2].french, "le chat");
    EXPECT_EQ(items[0].line, 1);
    // The line is the place in creation order, not the id: note 30 is the third.
    EXPECT_EQ(items[2].line, 3);
}

TEST(PackageReader, ASchema18PackageIsReadFromItsPackedCollectionNotThePlaceholder)
{
    const std::string package = test::trainerPackage(
        18, {french},
        {{1, french.id, {"bonjour", "hello", "/b\xC9\x94\xCC\x83\xCA\x92u\xCA\x81/"}},
         {2, french.id, {"la semaine", "the week", "la s\xC9\x99m\xC9\x9Bn"}},
         {3, french.id, {"le mot", "the word", "luh mO"}}});
    const ExchangeTable table = tableOf(package);
    ASSERT_TRUE(table.package);
    // The entry name shows which collection inside the package was read.
    EXPECT_EQ(table.package->entryName, "collection.anki21b");
    EXPECT_EQ(table.package->noteType, "Vocabulaire");

    auto reading = importItems(table, {});
    ASSERT_TRUE(std::holds_alternative<ImportItems>(reading));
    const ImportItems& read = std::get<ImportItems>(reading);
    // Counts the notes whose pronunciation was rewritten, the first two; the third is left alone.
    EXPECT_EQ(read.respelled, 2u);
    ASSERT_EQ(read.items.size(), 3u);
    EXPECT_EQ(read.items[0].french, "bonjour");
    EXPECT_EQ(read.items[0].english, "hello");
    // The nasal mark, U+00F1 in the respelling, is the byte 0xA4 in an item.
    EXPECT_EQ(read.items[0].phonetic, "bo\xA4-zhUr");
    EXPECT_EQ(read.items[1].phonetic, "la suh-men");
    EXPECT_EQ(read.items[2].phonetic, "luh mO");  // already in the guide's letters

    // Kept as IPA, the first sign the code page lacks refuses the package.
    auto kept = importItems(table, {std::nullopt, true, std::nullopt});
    ASSERT_TRUE(std::holds_alternative<ExchangeProblem>(kept));
    EXPECT_EQ(std::get<ExchangeProblem>(kept).line, 1);
    // In the first note's IPA the slash and the b can be written; the bytes C9 94 after them are
    // U+0254, which cannot.
    EXPECT_EQ(std::get<ExchangeProblem>(kept).message, "U+0254 cannot be written in a unit file");

    // Other notes that cannot be written are skipped and counted, the first reason kept.
    const ExchangeTable mixed =
        tableOf(test::trainerPackage(11, {basic},
                                     {{1, basic.id, {"\xE2\x98\x83 snow", "a snowman"}},
                                      {2, basic.id, {"la neige", "the snow"}},
                                      {3, basic.id, {"\xE6\x97\xA5", "sun"}}}));
    auto skipping = importItems(mixed, {});
    ASSERT_TRUE(std::holds_alternative<ImportItems>(skipping));
    const ImportItems& skipped = std::get<ImportItems>(skipping);
    EXPECT_EQ(skipped.items.size(), 1u);
    // Notes 1 and 3 hold U+2603 and U+65E5. The note between them is still taken, so one bad note
    // does not cost the rest.
    EXPECT_EQ(skipped.skipped, 2u);
    EXPECT_EQ(skipped.firstSkipped->line, 1);
    // The first line counts all the notes read, the skipped ones included; the second gives the
    // reason for the first skipped note only.
    EXPECT_EQ(importNotes(mixed, skipped),
              (std::vector<std::string>{
                  "read collection.anki2: 3 notes of type \"Basic\"",
                  "2 notes skipped: cannot be written in a unit (the first, note 1: U+2603 "
                  "cannot be written in a unit file)"}));
    // A single note checks the singular in the message.
    const ExchangeTable one =
        tableOf(test::trainerPackage(11, {basic}, {{1, basic.id, {"oui", "yes"}}}));
    EXPECT_EQ(packageNotes(*one.package).front(),
              "read collection.anki2: 1 note of type \"Basic\"");
}

TEST(PackageReader, TheNoteTypeWithTheMostNotesIsTakenUnlessOneIsNamed)
{
    // Both schemas must lead to the same choice of note type and the same message.
    for (const int schema : {11, 18}) {
        SCOPED_TRACE(schema);
        // Vocabulaire has three notes, Basic two and Cloze one. That is also the order in which
        // the refusal further down lists them.
        const std::string package =
            test::trainerPackage(schema, {basic, french, cloze},
                                 {{1, basic.id, {"un", "one"}},
                                  {2, french.id, {"deux", "two", "d\xC3\xB8"}},
                                  {3, french.id, {"trois", "three", "t\xCA\x81w\xC9\x91"}},
                                  {4, cloze.id, {"{{c1::quatre}} is four", ""}},
                                  {5, basic.id, {"cinq {{c2::x}}", "five"}},
                                  {6, french.id, {"six", "six", ""}}});
        const ExchangeTable most = tableOf(package);
        EXPECT_EQ(most.package->noteType, "Vocabulaire");
        EXPECT_EQ(most.package->noteTypes.size(), 3u);
        // Note 6 has no pronunciation and still counts as an item.
        EXPECT_EQ(itemsOf(most).size(), 3u);
        EXPECT_EQ(itemsOf(most)[1].phonetic, "trwah");

        // Upper and lower case do not matter in the name: basic finds Basic.
        const ExchangeTable named = tableOf(package, "basic");
        EXPECT_EQ(named.package->noteType, "Basic");
        EXPECT_EQ(named.package->cloze, 1u);  // the cloze deletion in a Basic note
        // Of the two Basic notes, the one with the deletion is left out.
        ASSERT_EQ(itemsOf(named).size(), 1u);
        EXPECT_EQ(itemsOf(named)[0].english, "one");

        const ExchangeTable clozes = tableOf(package, "Cloze");
        EXPECT_EQ(clozes.package->cloze, 1u);
        // Naming a type whose notes are all left out is no refusal: the table comes back, but
        // without records.
        EXPECT_TRUE(clozes.records.empty());

        auto unknown = readPackageTable(package, "Verbs");
        ASSERT_TRUE(std::holds_alternative<ExchangeProblem>(unknown));
        EXPECT_EQ(std::get<ExchangeProblem>(unknown).message,
                  "the package has no notes of a type named \"Verbs\"; it has \"Vocabulaire\", "
                  "\"Basic\", \"Cloze\"");
    }
}

TEST(PackageReader, WithoutItsLibrariesAPackageIsRefusedNamingWhatToInstall)
{
    const std::string package = test::trainerPackage(11, {basic}, {{1, basic.id, {"oui", "yes"}}});
    struct Case {
        // The list does not own its elements; they live as long as the array cases, so it must not
        // be kept beyond that.
        std::initializer_list<Library> missing;
        std::string message;
    };
    // Taken from the loader, so the test checks the sentence and the order of the names, not the
    // names themselves.
    const std::string zip(LibraryLoader::debianPackage(Library::Zip));
    const std::string sqlite(LibraryLoader::debianPackage(Library::Sqlite));
    const std::string zstd(LibraryLoader::debianPackage(Library::Zstd));
    // The second case lists Zstd first, yet the message begins with the SQLite package: the order
    // is zip, SQLite, zstd whatever order the caller gives. One name takes the singular, two are
    // joined by "and", three have a comma as well.
    const Case cases[] = {
        {{Library::Zip},
         "reading a package needs the Debian package " + zip + ", which is not installed"},
        {{Library::Zstd, Library::Sqlite},
         "reading a package needs the Debian packages " + sqlite + " and " + zstd +
             ", which are not installed"},
        {{Library::Zip, Library::Sqlite, Library::Zstd},
         "reading a package needs the Debian packages " + zip + ", " + sqlite + " and " + zstd +
             ", which are not installed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The loader acts as if the listed libraries were absent, so the refusal can be seen where
        // they are installed.
        const auto read = readPackageTable(package, {}, LibraryLoader::without(c.missing));
        ASSERT_TRUE(std::holds_alternative<ExchangeProblem>(read));
        EXPECT_EQ(std::get<ExchangeProblem>(read).message, c.message);
    }
}

TEST(PackageReader, ABareOrPackedCollectionIsKnownByItsFirstBytes)
{
    const std::string database =
        test::collectionDatabase(18, {french}, {{1, french.id, {"oui", "yes", "[wi]"}}});
    // A plain database and a packed one are told apart before anything is opened, and bytes that
    // are neither count as text.
    EXPECT_EQ(importKindOf(database), ImportKind::Collection);
    EXPECT_EQ(importKindOf(test::zstdPacked(database)), ImportKind::PackedCollection);
    EXPECT_EQ(importKindOf("French\tEnglish\r\n"), ImportKind::Text);
    for (const std::string& bytes : {database, test::zstdPacked(database)}) {
        const ExchangeTable table = tableOf(bytes);
        ASSERT_EQ(itemsOf(table).size(), 1u);
        EXPECT_EQ(itemsOf(table)[0].phonetic, "wE");
        // No archive surrounds these bytes, so there is no entry to name.
        EXPECT_EQ(table.package->entryName, "");
    }
}

// A zip whose one entry claims another unpacked size in both of its headers.
std::string claimingSize(std::string zip, std::uint32_t claimed)
{
    // Writes the number low byte first, as zip stores it: 100 becomes 64 00 00 00.
    const auto put = [&](std::size_t at) {
        for (int i = 0; i < 4; ++i)
            zip[at + static_cast<std::size_t>(i)] = static_cast<char>((claimed >> (8 * i)) & 0xFF);
    };
    // The unpacked size stands 22 bytes into a local header and 24 into a central one. The local
    // header begins at 0 because the entry is the first thing in the file. Both must agree, or the
    // claim would contradict itself.
    put(22);  // local header
    const std::size_t central = zip.find("PK\x01\x02");
    put(central + 24);
    return zip;
}

TEST(PackageReader, DamagedAndHostilePackagesAreRefusedInOneLine)
{
    const std::string database =
        test::collectionDatabase(11, {basic}, {{1, basic.id, {"oui", "yes"}}});
    // 4 * 1024 * 1024 is the 4194304 that the message names; zeros deflate about a thousandfold.
    const std::string zeros(4 * 1024 * 1024, '\0');
    std::string truncated = test::zipArchive({{"collection.anki2", database}});
    // Cutting the second half takes away the directory of entries, which a zip keeps at its end.
    truncated.resize(truncated.size() / 2);
    std::string cutDatabase = database.substr(0, database.size() / 2);
    std::string garbled = database;
    // Begins behind the 100 bytes of the SQLite file header, so the bytes still look like a
    // database and the damage is met further in.
    for (std::size_t at = 100; at < garbled.size(); at += 7)
        garbled[at] = static_cast<char>(garbled[at] ^ 0x5A);
    std::string encrypted(database.size(), '\0');
    // A repeatable pattern whose first byte is 0, where a SQLite file begins with an S. Without
    // that opening the message adds "or encrypted".
    for (std::size_t i = 0; i < encrypted.size(); ++i)
        encrypted[i] = static_cast<char>((i * 7919) >> 3);

    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    // The cases go from the zip and its entries on to the database, its tables and its notes. A
    // claim of 1u << 30 bytes is 1024 MB and over the limit, while a claim of 100 is less than the
    // entry holds and is reported as damage. In the last case the note's type, 77, is not the id
    // of basic, so the note does not count.
    const Case cases[] = {
        {"a zip header and nothing else", std::string("PK\x03\x04", 4) + std::string(60, 'x'),
         "the zip archive is damaged"},
        {"a zip cut in half", truncated, "the zip archive is damaged"},
        {"no collection in the zip", test::zipArchive({{"media", "{}"}, {"0", "ID3"}}),
         "the zip archive holds no collection of notes"},
        {"an entry claiming 1 GB",
         claimingSize(test::zipArchive({{"collection.anki2", database}}, false), 1u << 30),
         "collection.anki2 would unpack to 1024 MB, more than the 256 MB a package may hold"},
        {"an entry packed a thousand times over", test::zipArchive({{"collection.anki2", zeros}}),
         "collection.anki2 would unpack to 4194304 bytes from "},
        {"an entry claiming less than it holds",
         claimingSize(test::zipArchive({{"collection.anki2", database}}, false), 100),
         "collection.anki2 is damaged"},
        {"a collection cut in half", test::zipArchive({{"collection.anki2", cutDatabase}}),
         "the collection database is damaged"},
        {"a garbled collection", test::zipArchive({{"collection.anki2", garbled}}),
         "the collection database is damaged"},
        {"an encrypted collection", test::zipArchive({{"collection.anki2", encrypted}}),
         "the collection database is damaged or encrypted"},
        {"a packed collection cut short",
         test::zipArchive({{"collection.anki21b", test::zstdPacked(database).substr(0, 40)}}),
         "the packed collection is cut short"},
        {"no table of notes", test::collectionDatabase(11, {basic}, {}, "DROP TABLE notes"),
         "the collection database has no table of notes"},
        {"a view named notes",
         test::collectionDatabase(11, {basic}, {},
                                  "DROP TABLE notes; CREATE VIEW notes AS SELECT 1 AS id, "
                                  "1500000000001 AS mid, 'x' AS flds"),
         "the collection database has no table of notes"},
        {"no note types",
         test::collectionDatabase(11, {basic}, {{1, basic.id, {"a", "b"}}}, "DROP TABLE col"),
         "the collection database has no table of note types"},
        {"models that are no JSON",
         test::collectionDatabase(11, {basic}, {{1, basic.id, {"a", "b"}}},
                                  "UPDATE col SET models = '{\"1\": [unfinished'"),
         "the note types of the collection cannot be read"},
        {"notes of no known type", test::collectionDatabase(11, {basic}, {{1, 77, {"a", "b"}}}),
         "the package holds no notes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Compared by its start, because one message goes on with the packed size, which depends
        // on how well the library deflates.
        EXPECT_TRUE(refusalOf(c.bytes).starts_with(c.message)) << refusalOf(c.bytes);
    }
}

TEST(PackageReader, ASmallCollectionPackedTighterThanAHundredthIsRead)
{
    // Most of a small collection is empty pages, which pack to almost nothing.
    const std::string database = test::collectionDatabase(
        18, {french}, {{1, french.id, {"oui", "yes", "[wi]"}}},
        "CREATE TABLE graves (x); INSERT INTO graves VALUES (zeroblob(900000))");
    const std::string packed = test::zstdPacked(database);
    // Makes sure the blob of zeros really pushes the ratio past a hundred; otherwise the reading
    // below would prove nothing.
    ASSERT_GT(database.size(), 100 * packed.size());
    const ExchangeTable table = tableOf(test::zipArchive({{"collection.anki21b", packed}}));
    EXPECT_EQ(table.records.size(), 1u);
}

TEST(PackageReader, TheSchemasOwnCodeNeverRuns)
{
    // A trigger that would write, a view over the notes and an index on a
    // function: the notes come out as stored, and nothing is written.
    const std::string database = test::collectionDatabase(
        11, {basic}, {{1, basic.id, {"oui", "yes"}}},
        "CREATE TABLE log (x); CREATE TRIGGER t AFTER UPDATE ON notes BEGIN "
        "INSERT INTO log VALUES (1); END; CREATE VIEW v AS SELECT * FROM notes;");
    // The collection is opened on a copy, which leaves database unchanged for the comparison at
    // the end.
    std::string copy = database;
    std::vector<Library> missing;
    const auto libraries = PackageLibraries::load(LibraryLoader(), missing);
    ASSERT_TRUE(libraries);
    auto opened = openCollection(libraries->sqlite, copy);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<OpenCollection>>(opened));
    std::size_t notes = 0;
    // Done would also fit a walk over no notes, so the callback counts them.
    EXPECT_EQ(std::get<std::unique_ptr<OpenCollection>>(opened)->eachNote(
                  std::nullopt, [&](const NoteRow&) { ++notes; }, {}),
              OpenCollection::Walk::Done);
    EXPECT_EQ(notes, 1u);
    // Had the walk changed the collection in place, the two would differ.
    EXPECT_EQ(copy, database);
}

TEST(PackageReader, ANoteHoldsItsTypesFieldsOnly)
{
    // A megabyte of separators would be a million empty fields.
    const ExchangeTable table = tableOf(test::collectionDatabase(
        11, {basic},
        {{1, basic.id, {"oui", "yes" + std::string(1 << 20, '\x1F')}}, {2, basic.id, {"non"}}}));
    ASSERT_EQ(table.records.size(), 2u);
    // The byte 0x1F parts the fields of a stored note, so 1 << 20 of them would add 1048576
    // fields. The type has two, and the rest is dropped.
    EXPECT_EQ(table.records[0].fields.strings(), (std::vector<std::string>{"oui", "yes"}));
    // A note with too few fields is filled up with empty ones, so a record has as many fields as
    // its type.
    EXPECT_EQ(table.records[1].fields.strings(), (std::vector<std::string>{"non", ""}));
}

TEST(PackageReader, ASliceTakesItemsInTheDecksOrder)
{
    std::vector<BuiltNote> notes;
    for (int n = 1; n <= 30; ++n)
        notes.push_back({n, basic.id, {"mot " + std::to_string(n), "word " + std::to_string(n)}});
    const ExchangeTable table = tableOf(test::trainerPackage(11, {basic}, notes));
    // Items are counted from 1 and both ends belong to the slice: 25 - 11 + 1 = 15.
    const auto sliced = itemsOf(table, {std::nullopt, false, itemSliceFrom("11-25")});
    ASSERT_EQ(sliced.size(), 15u);
    EXPECT_EQ(sliced.front().french, "mot 11");
    EXPECT_EQ(sliced.back().french, "mot 25");

    // One past the end is enough for a refusal; the slice is not shortened to 20-30.
    auto past = importItems(table, {std::nullopt, false, itemSliceFrom("20-31")});
    ASSERT_TRUE(std::holds_alternative<ExchangeProblem>(past));
    EXPECT_EQ(std::get<ExchangeProblem>(past).message,
              "the slice 20-31 goes past the end: the list holds 30 items");

    // A slice is two numbers with one hyphen between them. 0-3 fails because counting starts at 1
    // and 4-3 because it runs backwards; the others break the form, the last by its leading blank.
    for (const char* bad : {"", "5", "0-3", "4-3", "a-b", "1-", "-2", "1-2-3", " 1-2"})
        EXPECT_FALSE(itemSliceFrom(bad)) << bad;
    // Twenty items go into each unit, from the given one up to 100: units 21 to 100 are 80, and 80
    // * 20 = 1600. From 100 on, one unit is left.
    EXPECT_EQ(itemsThatFit(21), 1600u);
    EXPECT_EQ(itemsThatFit(100), 20u);
}

}  // namespace
}  // namespace vek
