/*
 * Builds small packages in memory, runs the import command on them and compares the outcome with a
 * table. A row keeps its package as a function, so the bytes are made when the test at the end
 * reaches that row. The test then follows one of two paths: with a refusal it expects status 1,
 * that exact message and an untouched folder; otherwise it reads the first lines of FR21.DAT. A
 * summary line, where the row gives one, is looked for on either path. To cover another layout,
 * add a row to cases(); the test body stays as it is.
 */
#include "cli_fixture.hpp"
#include "support/package_builder.hpp"

#include <functional>

namespace vek::test {
namespace {

using PackageCasesTest = CliTest;

// The layouts people share, and each way a shared deck once came out wrong:
// a package built here, what its first items become or the line it is
// refused with; a refusal writes nothing.
struct PackageCase {
    std::string name;
    std::function<std::string()> package;
    // Put after the fixed arguments of the test, so a row gives just what sets it apart.
    std::vector<std::string> options;
    // English, French and phonetic of the first items; empty when refused.
    std::vector<std::string> lines;
    // Compared whole, with the line end added by the test; an empty one sends the row down the
    // path that reads the unit.
    std::string refusal = {};  // the line on standard error
    // Given without "deck.apkg: " and without the line end, which the test adds.
    std::string said = {};     // a line of the summary
};

const BuiltNoteType basic{1700000000001, "Basic", {"Front", "Back"}};
const BuiltNoteType reversed{1700000000002, "Basic (and reversed card)", {"Front", "Back"}};
const BuiltNoteType typeIn{1700000000003, "Basic (type in the answer)", {"Front", "Back"}};
const BuiltNoteType rich{1700000000004, "French", {"French", "English", "IPA", "Audio", "Example"}};
// The literal is split after \xA7 because a hex escape takes in every hex digit that follows, and
// the "a" of "ais" is one.
const BuiltNoteType named{1700000000005,
                          "Vocabulaire",
                          {"Fran\xC3\xA7"
                           "ais",
                           "Anglais", "Prononciation"}};
const BuiltNoteType cloze{1700000000006, "Cloze", {"Text", "Back Extra"}, true};

// Takes the notes by value so that it can fill in their type: rows write 0 as the second value of
// a note, and the loop replaces it with the id of the one type in the package.
std::string one(const BuiltNoteType& type, std::vector<BuiltNote> notes, int schema = 18)
{
    for (BuiltNote& note : notes)
        note.typeId = type.id;
    return trainerPackage(schema, {type}, notes);
}

std::vector<PackageCase> cases()
{
    return {
        {"Basic",
         [] {
             return one(basic, {{1, 0, {"le chat", "the cat"}}, {2, 0, {"le chien", "the dog"}}});
         },
         {},
         {"the cat", "le chat", "", "the dog", "le chien", ""}},
        {"Basic and reversed",
         [] {
             // Schema 11 in place of the default 18, so the older layout is read as well.
             return one(reversed, {{1, 0, {"la mer", "the sea"}}}, 11);
         },
         {},
         {"the sea", "la mer", ""}},
        {"type-in",
         [] {
             return one(typeIn, {{1, 0, {"le pain", "bread"}}});
         },
         {},
         {"bread", "le pain", ""}},
        {"French, English, IPA, audio and example; IPA without slashes respelled",
         [] {
             // The first note fills all five fields, yet three lines come of it: audio and example
             // leave no trace in the unit. Both "kafe" and "vu" count as IPA although no slashes
             // enclose them, hence the 2 in the summary.
             return one(rich, {{1,
                                0,
                                {"le caf\xC3\xA9", "coffee", "kafe", "[sound:cafe.mp3]",
                                 "Un caf\xC3\xA9, s'il vous pla\xC3\xAEt."}},
                               {2, 0, {"vous", "you", "vu", "", ""}}});
         },
         {},
         {"coffee", "le caf\x82", "ka-fA", "you", "vous", "vU"},
         "",
         "2 phonetic lines respelled from IPA in the guide's letters"},
        {"French field names, stress marks as hints",
         [] {
             // The stress mark U+02C8 stands before "ze" and becomes the hyphen in "kE0-zA". The
             // second note has no stress mark and is still split into syllables.
             return one(named, {{1, 0, {"excusez", "excuse me", "/\xC9\x9Bksky\xCB\x88ze/"}},
                                {2,
                                 0,
                                 {"la boulangerie", "the bakery",
                                  "la bul\xC9\x91\xCC\x83\xCA\x92\xCA\x81i"}}});
         },
         {},
         {"excuse me", "excusez", "eks-kE0-zA", "the bakery", "la boulangerie",
          "la bU-lah\xA4zh-rE"}},
        {"a field's lines joined by a comma, blanks at its ends dropped",
         [] {
             // A break, a div and a list item all end a line and give ", " between the parts.
             // After "one;" no comma is added, since the text already ends in a mark of its own.
             return one(basic, {{1, 0, {"  aller ", "to go<br>to fit (clothes)"}},
                                {2, 0, {"la mer", "<div>the sea</div><div>ocean</div>"}},
                                {3, 0, {"<ul><li>un</li><li>deux</li></ul>", "one;<p>two</p>"}}});
         },
         {},
         {"to go, to fit (clothes)", "aller", "", "the sea, ocean", "la mer", "", "one; two",
          "un, deux", ""}},
        {"a cloze type is never the default",
         [] {
             // Three cloze notes stand against one basic note, so a choice by number alone would
             // take the cloze type.
             return trainerPackage(18, {cloze, basic},
                                   {{1, cloze.id, {"{{c1::un}} is one", ""}},
                                    {2, cloze.id, {"{{c1::deux}} is two", ""}},
                                    {3, cloze.id, {"{{c1::trois}} is three", ""}},
                                    {4, basic.id, {"oui", "yes"}}});
         },
         {},
         {"yes", "oui", ""},
         "",
         "read collection.anki21b: 1 note of type \"Basic\"; other types: \"Cloze\" (3)"},
        {"nothing but cloze deletions is refused with its reason",
         [] {
             // The basic note holds a deletion too, but its type was not asked for; the count in
             // the refusal is therefore 1 and not 2.
             return trainerPackage(18, {cloze, basic},
                                   {{1, cloze.id, {"{{c1::un}} is one", ""}},
                                    {2, basic.id, {"{{c2::deux}} is two", "two"}}});
         },
         {"--notetype", "Cloze"},
         {},
         "vek: deck.apkg: the file holds no items: 1 note skipped as cloze deletions"},
        {"cloze deletions and signs a unit cannot hold, counted",
         [] {
             // The first note is of the Basic type, so it is the {{c1::...}} in its text that gets
             // it skipped. U+0259 and U+4E2D make the count of 2, and the message names just the
             // first of them.
             return one(basic, {{1, 0, {"{{c1::un}} is one", ""}},
                                {2, 0, {"\xC9\x99", "schwa"}},
                                {3, 0, {"\xE4\xB8\xAD", "middle"}}});
         },
         {},
         {},
         "vek: deck.apkg: the file holds no items: 1 note skipped as cloze deletions, 2 "
         "holding characters a unit cannot hold (U+0259)"},
        {"a NUL byte skips its note",
         [] {
             // The length 7 is needed: built from the bare literal, the string would end at the
             // NUL and hold "le".
             return one(basic,
                        {{1, 0, {std::string("le\0chat", 7), "the cat"}}, {2, 0, {"oui", "yes"}}});
         },
         {},
         {"yes", "oui", ""},
         "",
         "1 note skipped: a NUL byte in a field"},
        {"a side that is only a picture skips its note",
         [] {
             // A picture alone on either side is enough to skip a note, even inside a div. Beside
             // text it is merely dropped, and "oui" stays.
             return one(basic, {{1, 0, {"le chat", "<img src=\"cat.jpg\">"}},
                                {2, 0, {"<div><img src=\"dog.jpg\"></div>", "the dog"}},
                                {3, 0, {"oui <img src=\"y.png\">", "yes"}}});
         },
         {},
         {"yes", "oui", ""},
         "",
         "2 notes skipped: only a picture"},
        {"a deck chosen, its subdecks with it",
         [] {
             // "verbs" finds "Verbs", so case does not count, and "::" parts a deck from its
             // subdeck. The summary repeats the name as it was typed.
             return one(basic, {{1, 0, {"manger", "to eat"}, "Verbs"},
                                {2, 0, {"le chat", "the cat"}, "Nouns"},
                                {3, 0, {"aller", "to go"}, "Verbs::Irregular"}});
         },
         {"--deck", "verbs"},
         {"to eat", "manger", "", "to go", "aller", ""},
         "",
         "read collection.anki21b: 2 notes of type \"Basic\" in deck \"verbs\""},
        {"every deck when none is named, and they are said",
         [] {
             return one(basic, {{1, 0, {"manger", "to eat"}, "Verbs"},
                                {2, 0, {"le chat", "the cat"}, "Nouns"},
                                {3, 0, {"aller", "to go"}, "Verbs"}});
         },
         {},
         {"to eat", "manger", "", "the cat", "le chat", "", "to go", "aller", ""},
         "",
         "the notes lie in 2 decks: \"Verbs\" (2), \"Nouns\" (1)"},
        {"a deck the package has not got",
         [] {
             return one(basic, {{1, 0, {"manger", "to eat"}, "Verbs"}});
         },
         {"--deck", "Nouns"},
         {},
         "vek: deck.apkg: the package has no notes of type \"Basic\" in a deck named \"Nouns\"; "
         "its decks: \"Verbs\""},
        {"a collection left in WAL mode",
         [] {
             std::string database =
                 collectionDatabase(18, {basic}, {{1, basic.id, {"oui", "yes"}}});
             // Bytes 18 and 19 of an SQLite header are the write and read versions; 2 in both
             // marks WAL mode. The archive holds the database alone, with no -wal file beside it.
             database[18] = database[19] = 2;
             return zipArchive({{"collection.anki21", database}});
         },
         {},
         {"yes", "oui", ""}},
    };
}

TEST_F(PackageCasesTest, EachPackageBecomesWhatALearnerExpectsOrIsRefusedWithItsReason)
{
    for (const PackageCase& c : cases()) {
        SCOPED_TRACE(c.name);
        // A new folder for each row, so that no FR21.DAT of an earlier row is there to be replaced
        // or to spoil the list of names.
        TempWorkDir folder;
        folder.writeFile("deck.apkg", c.package());
        // Empty phonetic lines stay empty: what the speech engine makes is another test's.
        std::vector<std::string> arguments = {"import", "deck.apkg",  "21",
                                              "--yes",  "--phonetic", "none"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const int status = runTool(arguments, disk, clock, out, err, "", libraries);
        if (!c.refusal.empty()) {
            EXPECT_EQ(status, 1);
            EXPECT_EQ(err.str(), c.refusal + "\n");
            EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"deck.apkg"});
        } else {
            EXPECT_NE(status, 2) << err.str();
            const std::string bytes = folder.readFile("FR21.DAT");
            std::vector<std::string> lines;
            // Collects as many lines as the row expects. A file that runs out of line ends sooner
            // leaves the list short, and the comparison below fails and prints both.
            for (std::size_t at = 0; lines.size() < c.lines.size();) {
                const std::size_t end = bytes.find("\r\n", at);
                if (end == std::string::npos) break;
                lines.push_back(bytes.substr(at, end - at));
                at = end + 2;
            }
            EXPECT_EQ(lines, c.lines) << out.str() << err.str();
        }
        if (!c.said.empty()) {
            EXPECT_NE(out.str().find("deck.apkg: " + c.said + "\n"), std::string::npos)
                << out.str();
        }
        // runTool writes to the fixture's streams directly; left uncleared, the text of this row
        // would stand before the next one's and break its exact comparison.
        out.str({});
        err.str({});
    }
}

}  // namespace
}  // namespace vek::test
