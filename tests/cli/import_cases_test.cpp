/*
 * Takes the import command through a table of lists, plain text and packages built in memory, and
 * compares what it says and what it writes. A case's bytes become list.txt in an emptied folder,
 * and the command imports them as unit 21 with the case's options. A case without items is a
 * refusal: its reason is sought on standard error, and list.txt must be the only file left.
 * Otherwise the reports are sought on standard output and the first items of FR21.DAT are compared
 * line by line.
 */
#include "cli_fixture.hpp"
#include "support/package_builder.hpp"

#include <array>
#include <filesystem>

namespace vek::test {
namespace {

using namespace std::string_literals;
using ImportCasesTest = CliTest;

// An item as a unit file holds it: English, French, phonetic.
using Item = std::array<std::string, 3>;

// Notes point to their type by its id, so the ids here must differ: the cloze cases put two types
// into one package.
const BuiltNoteType basic{1700000000001, "Basic", {"Front", "Back"}};
// This type and the next have the same two fields as Basic, of which Front is taken as French and
// Back as English.
const BuiltNoteType reversed{1700000000002, "Basic (and reversed card)", {"Front", "Back"}};
const BuiltNoteType typeIn{1700000000003, "Basic (type in the answer)", {"Front", "Back"}};
// Five fields for the three lines of an item: what Audio and Example hold is expected nowhere in
// the unit.
const BuiltNoteType rich{1700000000004, "French", {"French", "English", "IPA", "Audio", "Example"}};
// The first field name is written in two pieces because a hex escape takes in every hex digit
// after it, and the a that follows A7 is one.
const BuiltNoteType named{1700000000005,
                          "Vocabulaire",
                          {"Fran\xC3\xA7"
                           "ais",
                           "Anglais", "Prononciation"}};
// The only type here with the last member set; its notes are expected to be passed over, or
// skipped when the type is asked for.
const BuiltNoteType cloze{1700000000006, "Cloze", {"Text", "Back Extra"}, true};

// Builds a package of one note type. The notes are taken by value and given the type's id, so the
// cases can write 0 in its place. The schema is 18 unless a case asks for another.
std::string one(const BuiltNoteType& type, std::vector<BuiltNote> notes, int schema = 18)
{
    for (BuiltNote& note : notes)
        note.typeId = type.id;
    return trainerPackage(schema, {type}, notes);
}

// Lists as learners bring them, each a file built here: what it becomes, or
// the line it is refused with and nothing written.
TEST_F(ImportCasesTest, ListsAsTheyAreSharedBecomeUnitsOrAreRefusedWithTheirReason)
{
    struct Case {
        std::string name;
        std::string bytes;  // of list.txt
        std::vector<std::string> options;
        // Not the sign of a refusal by itself: the case of one's cat writes its unit and still
        // gives 1, because the check flags a written line.
        int status;
        std::vector<std::string> said;  // parts of stdout when written, of stderr when refused
        std::vector<Item> items;        // the first items; none: refused
    };
    // Six different words a side and the same third word six times: this repetition is what gets
    // column 3 skipped. The s after the literal below makes it a std::string, as two character
    // pointers cannot be added.
    std::string sixNouns;
    for (const char* noun :
         {"chat\tcat", "chien\tdog", "lit\tbed", "mur\twall", "nez\tnose", "toit\troof"})
        sixNouns += "le "s + noun + "\tnoun\n";
    // A shared deck of one note type: its field names go through the same
    // reading of names and values as a list's.
    const auto deck = [](std::vector<std::string> fields, std::vector<std::string> values) {
        // The name and id are those of Basic whatever the fields are, so only the field names and
        // values can tell the sides apart.
        const BuiltNoteType type{1700000000001, "Basic", std::move(fields)};
        return trainerPackage(18, {type}, {{1, type.id, std::move(values)}});
    };
    // Expected items are in code page 437, the lists mostly in UTF-8: an accented e goes in as C3
    // A9 and comes out as 82. A field whose name tells no side takes the side left over: Meaning
    // is English, so Expression becomes French. Of two fields for one side the first is kept. In
    // --columns a letter gives a column its role and a dash skips it: -fe skips the first, then
    // takes French and English; columns reserved by a header are not counted, so ef starts at
    // column 3 there.
    const Case cases[] = {
        // The fields' names, and what they leave unsaid.
        {"a sheet of French, English and a part of speech",
         "French\tEnglish\tPart of speech\nle chat\tthe cat\tnoun\n",
         {},
         0,
         {"fields: French as French, English as English, Part of speech skipped\n"},
         {{"the cat", "le chat", ""}}},
        {"Expression, Reading, Meaning: the side the names lack, the reading by its IPA",
         "#columns:Expression\tReading\tMeaning\nbonjour\t/b\xC9\x94\xCC\x83\xCA\x92u\xCA\x81/"
         "\thello\n",
         {},
         0,
         {"fields: Expression as French (no field is named so), Reading as phonetic (IPA), "
          "Meaning as English\n"},
         {{"hello", "bonjour", "bo\xA4-zhUr"}}},
        {"Sentence and Translation",
         "#columns:Sentence\tTranslation\nJe suis l\xC3\xA0.\tI am here.\n",
         {},
         0,
         {"fields: Sentence as French (no field is named so), Translation as English\n"},
         {{"I am here.", "Je suis l\x85.", ""}}},
        {"Vocabulary and Meaning",
         "#columns:Vocabulary\tMeaning\nla mer\tthe sea\n",
         {},
         0,
         {"fields: Vocabulary as French (no field is named so), Meaning as English\n"},
         {{"the sea", "la mer", ""}}},
        {"Word, Definition, Part of speech on the first line",
         "Word\tDefinition\tPart of speech\nle chien\tthe dog\tnoun\n",
         {},
         0,
         {"fields: Word as French, Definition as English, Part of speech skipped\n"},
         {{"the dog", "le chien", ""}}},
        {"two fields of one role: the first is kept",
         "Front\tFrench\tEnglish\nun\tle un\tone\n",
         {},
         0,
         {"fields: Front as French, French skipped (a second French field), English as English"},
         {{"one", "un", ""}}},
        {"French/English/IPA/Audio/Example",
         "French\tEnglish\tIPA\tAudio\tExample\nle caf\xC3\xA9\tcoffee\t/ka.fe/\t[sound:cafe.mp3]\t"
         "Un caf\xC3\xA9, s'il vous pla\xC3\xAEt.\n",
         {},
         0,
         {"1 sound dropped", "IPA as phonetic, Audio skipped, Example skipped"},
         {{"coffee", "le caf\x82", "ka-fA"}}},
        {"French field names",
         "Fran\xC3\xA7"
         "ais;Anglais;Prononciation\nle pain;the bread;luh pañ\n",
         {},
         0,
         {"Fran\xC3\xA7"
          "ais as French, Anglais as English, Prononciation as phonetic"},
         {{"the bread", "le pain", "luh pa\xA4"}}},
        {"Basic: Front and Back",
         "Front\tBack\nmerci\tthank you\n",
         {},
         0,
         {},
         {{"thank you", "merci", ""}}},
        {"a deck of Expression, Reading, Meaning",
         deck({"Expression", "Reading", "Meaning"},
              {"bonjour", "/b\xC9\x94\xCC\x83\xCA\x92u\xCA\x81/", "hello"}),
         {},
         0,
         {"fields: Expression as French (no field is named so), Reading as phonetic (IPA), "
          "Meaning as English\n"},
         {{"hello", "bonjour", "bo\xA4-zhUr"}}},
        {"a deck of Sentence and Translation",
         deck({"Sentence", "Translation"}, {"Il pleut.", "It is raining."}),
         {},
         0,
         {"fields: Sentence as French (no field is named so), Translation as English\n"},
         {{"It is raining.", "Il pleut.", ""}}},
        {"a deck of Front, French, English",
         deck({"Front", "French", "English"}, {"deux", "le deux", "two"}),
         {},
         0,
         {"French skipped (a second French field)"},
         {{"two", "deux", ""}}},
        {"a type-in deck: Front, Back and a picture",
         deck({"Front", "Back", "Picture"}, {"la pomme", "the apple", "<img src=\"a.jpg\">"}),
         {},
         0,
         {"Front as French, Back as English, Picture skipped"},
         {{"the apple", "la pomme", ""}}},
        {"a first item of two names of French is an item",
         "mot\tword\nle chat\tthe cat\n",
         {},
         0,
         {"fields: column 1 as French, column 2 as English"},
         {{"word", "mot", ""}, {"the cat", "le chat", ""}}},
        // Without names, the values.
        {"three columns that cannot be told apart",
         "le chat\tle sha\tthe cat\nla mer\tla mair\tthe sea\n",
         {},
         1,
         {"vek: list.txt: which column is French and which English cannot be told",
          "\n  column 2: \"le sha\", \"la mair\"\n", "vek: import: --columns fpe gives that order"},
         {}},
        {"a column of a few words over and over",
         sixNouns,
         {},
         0,
         {"fields: column 1 as French, column 2 as English, column 3 skipped (a few words over "
          "and over)"},
         {{"cat", "le chat", ""}}},
        {"a phonetic column in the guide's letters",
         "bonjour\tbo\xC3\xB1-zhUr\thello\nbonsoir\tbo\xC3\xB1-swar\tgood evening\n",
         {},
         0,
         {"column 2 as phonetic,"},
         {{"hello", "bonjour", "bo\xA4-zhUr"}}},
        {"an empty column between the sides",
         "oui\t\tyes\nnon\t\tno\n",
         {},
         0,
         {"column 2 skipped (empty)"},
         {{"yes", "oui", ""}, {"no", "non", ""}}},
        {"written lines the check flags make the status 1",
         "le chat\tone's cat\n",
         {},
         1,
         {"English never matches"},
         {{"one's cat", "le chat", ""}}},
        // Columns a header reserves, and an order given.
        {"--columns goes over the columns no header reserves",
         "#separator:tab\n#notetype column:1\n#deck column:2\nBasic\tFrench\tthe cat\tle chat\n",
         {"--columns", "ef"},
         0,
         {"column 1 skipped (a header line reserves it), column 2 skipped (a header line reserves "
          "it), column 3 as English, column 4 as French"},
         {{"the cat", "le chat", ""}}},
        {"--columns that starts with a dash",
         "x\tle chat\tthe cat\n",
         {"--columns", "-fe"},
         0,
         {"column 1 skipped, column 2 as French"},
         {{"the cat", "le chat", ""}}},
        // Separators.
        {"cards on one line, ended by semicolons",
         "le chat\tthe cat;le chien\tthe dog;la mer\tthe sea;un\tone;deux\ttwo\n",
         {},
         0,
         {"items taken as ended by semicolons", "5 items into FR21.DAT"},
         {{"the cat", "le chat", ""}, {"the dog", "le chien", ""}, {"the sea", "la mer", ""}}},
        {"fields past the names are said, not dropped",
         "#columns:French\tEnglish\nle chat\tthe cat\tnoun\tanimal\tpet\n",
         {},
         0,
         {"column 3 skipped, column 4 skipped, column 5 skipped"},
         {{"the cat", "le chat", ""}}},
        {"term - meaning",
         "le chat - the cat\nla mer - the sea, the ocean\n",
         {},
         0,
         {"fields taken as separated by \" - \""},
         {{"the cat", "le chat", ""}, {"the sea, the ocean", "la mer", ""}}},
        {"word = meaning",
         "le chat = the cat\nla mer = the sea\n",
         {},
         0,
         {"separated by \" = \""},
         {{"the cat", "le chat", ""}}},
        {"a dash inside a word is no separator",
         "peut-\xC3\xAAtre\tmaybe\n",
         {},
         0,
         {},
         {{"maybe", "peut-\x88tre", ""}}},
        {"--separator of any text",
         "le chat :: the cat\n",
         {"--separator", " :: "},
         0,
         {},
         {{"the cat", "le chat", ""}}},
        {"--item-separator",
         "le chat|the cat#la mer|the sea\n",
         {"--separator", "|", "--item-separator", "#"},
         0,
         {},
         {{"the cat", "le chat", ""}, {"the sea", "la mer", ""}}},
        {"a Markdown table",
         "| French | English |\n|---|:---:|\n| le chat | the cat |\n| la mer | the sea |\n",
         {},
         0,
         {"read as a Markdown table"},
         {{"the cat", "le chat", ""}, {"the sea", "la mer", ""}}},
        {"bars at the ends of tab-separated fields",
         "|le chat|\t|the cat|\n",
         {},
         0,
         {},
         {{"|the cat|", "|le chat|", ""}}},
        // Encodings.
        {"Windows-1252, as a French spreadsheet saves it",
         "l'\xE9t\xE9\tthe summer\n",
         {},
         0,
         {"read as Windows-1252 text"},
         {{"the summer", "l'\x82t\x82", ""}}},
        {"a byte Windows-1252 leaves undefined",
         "un\tone\nl'\xE9t\xE9\x81\tsummer\n",
         {},
         1,
         {"vek: list.txt:2: the byte 0x81 is neither UTF-8 nor Windows-1252 text"},
         {}},
        {"--encoding utf-8 refuses instead of guessing",
         "l'\xE9t\xE9\tthe summer\n",
         {"--encoding", "utf-8"},
         1,
         {"vek: list.txt:1: the line is not UTF-8 text"},
         {}},
        // Fields as they can be typed.
        {"blanks at the ends of fields dropped",
         "  le chat \t the cat  \n",
         {},
         0,
         {},
         {{"the cat", "le chat", ""}}},
        {"sounds dropped from a list",
         "le chat [sound:chat.mp3]\tthe cat\n",
         {},
         0,
         {"1 sound dropped: a unit has no sound"},
         {{"the cat", "le chat", ""}}},
        // What worked before still does.
        {"two fields by tabs",
         "oui\tyes\n",
         {},
         0,
         {"fields: column 1 as French, column 2 as English"},
         {{"yes", "oui", ""}}},
        {"quoted commas",
         "\"un, deux\",one and two\n",
         {},
         0,
         {"separated by commas"},
         {{"one and two", "un, deux", ""}}},
        {"a NUL byte", "un\tone\nle\0chien\tthe dog\n"s, {}, 1, {"vek: list.txt:2:"}, {}},
        // Packages as shared decks come: the layouts, and each way a deck once
        // came out wrong.
        {"package: Basic",
         ([] {
             // A note's values follow the fields of its type, French before English here, while
             // the expected items have English first, as a unit does.
             return one(basic, {{1, 0, {"le chat", "the cat"}}, {2, 0, {"le chien", "the dog"}}});
         })(),
         {},
         0,
         {},
         {{"the cat", "le chat", ""}, {"the dog", "le chien", ""}}},
        {"package: Basic and reversed",
         ([] {
             // The one case with schema 11 instead of 18; the note must come out the same way from
             // the older layout.
             return one(reversed, {{1, 0, {"la mer", "the sea"}}}, 11);
         })(),
         {},
         0,
         {},
         {{"the sea", "la mer", ""}}},
        {"package: type-in",
         ([] {
             return one(typeIn, {{1, 0, {"le pain", "bread"}}});
         })(),
         {},
         0,
         {},
         {{"bread", "le pain", ""}}},
        {"package: French, English, IPA, audio and example; IPA without slashes respelled",
         ([] {
             // Neither value stands between slashes, yet both count as IPA and make up the 2 in
             // the message: kafe becomes ka-fA and vu becomes vU. The second note's empty Audio
             // and Example do no harm.
             return one(rich, {{1,
                                0,
                                {"le caf\xC3\xA9", "coffee", "kafe", "[sound:cafe.mp3]",
                                 "Un caf\xC3\xA9, s'il vous pla\xC3\xAEt."}},
                               {2, 0, {"vous", "you", "vu", "", ""}}});
         })(),
         {},
         0,
         {"list.txt: "
          "2 phonetic lines respelled from IPA in the guide's letters"},
         {{"coffee", "le caf\x82", "ka-fA"}, {"you", "vous", "vU"}}},
        {"package: French field names, stress marks as hints",
         ([] {
             // The first value has slashes, the second only IPA letters, and both are respelled
             // under a field name that does not mention IPA. The stress mark before ze falls where
             // the result has its second hyphen, eks-kE0-zA, and leaves no sign of its own.
             return one(named, {{1, 0, {"excusez", "excuse me", "/\xC9\x9Bksky\xCB\x88ze/"}},
                                {2,
                                 0,
                                 {"la boulangerie", "the bakery",
                                  "la bul\xC9\x91\xCC\x83\xCA\x92\xCA\x81i"}}});
         })(),
         {},
         0,
         {},
         {{"excuse me", "excusez", "eks-kE0-zA"},
          {"the bakery", "la boulangerie", "la bU-lah\xA4zh-rE"}}},
        {"package: a field's lines joined by a comma, blanks at its ends dropped",
         ([] {
             // Three ways a field can hold several lines: a break, blocks one after another, and
             // list entries. The lines are joined by a comma and a blank, but a line that already
             // ends in a semicolon gets the blank alone: "one;" and "two" give "one; two", not
             // "one;, two". The blanks around aller go as well.
             return one(basic, {{1, 0, {"  aller ", "to go<br>to fit (clothes)"}},
                                {2, 0, {"la mer", "<div>the sea</div><div>ocean</div>"}},
                                {3, 0, {"<ul><li>un</li><li>deux</li></ul>", "one;<p>two</p>"}}});
         })(),
         {},
         0,
         {},
         {{"to go, to fit (clothes)", "aller", ""},
          {"the sea, ocean", "la mer", ""},
          {"one; two", "un, deux", ""}}},
        {"package: a cloze type is never the default",
         ([] {
             // Three cloze notes stand against one Basic note, so choosing the type with the most
             // notes would pick the wrong one. The type passed over is still named in the message
             // with its count.
             return trainerPackage(18, {cloze, basic},
                                   {{1, cloze.id, {"{{c1::un}} is one", ""}},
                                    {2, cloze.id, {"{{c1::deux}} is two", ""}},
                                    {3, cloze.id, {"{{c1::trois}} is three", ""}},
                                    {4, basic.id, {"oui", "yes"}}});
         })(),
         {},
         0,
         {"list.txt: "
          "read collection.anki21b: 1 note of type \"Basic\"; other types: \"Cloze\" (3)"},
         {{"yes", "oui", ""}}},
        {"package: nothing but cloze deletions is refused with its reason",
         ([] {
             // The option asks for the cloze type outright, so its note is looked at and skipped,
             // and nothing is left to write. The second note holds a deletion too but is of type
             // Basic, so it is not counted: the message says 1, not 2.
             return trainerPackage(18, {cloze, basic},
                                   {{1, cloze.id, {"{{c1::un}} is one", ""}},
                                    {2, basic.id, {"{{c2::deux}} is two", "two"}}});
         })(),
         {"--notetype", "Cloze"},
         1,
         {"vek: list.txt: the file holds no items: 1 note skipped as cloze deletions"},
         {}},
        {"package: cloze deletions and signs a unit cannot hold, counted",
         ([] {
             // The first note is of type Basic, so here the text of the field, not the type, marks
             // it as a cloze deletion. The other two each hold a sign that code page 437 lacks;
             // both are counted, and the expected text names only the first sign. With all three
             // skipped the import is refused.
             return one(basic, {{1, 0, {"{{c1::un}} is one", ""}},
                                {2, 0, {"\xC9\x99", "schwa"}},
                                {3, 0, {"\xE4\xB8\xAD", "middle"}}});
         })(),
         {},
         1,
         {"vek: list.txt: the file holds no items: 1 note skipped as cloze deletions, 2 "
          "holding characters a unit cannot hold (U+0259)"},
         {}},
        {"package: a NUL byte skips its note",
         ([] {
             // The length 7 keeps the bytes after the NUL; without it the field would be just "le"
             // and the note would pass. One bad note costs only itself: the other is still
             // imported.
             return one(basic,
                        {{1, 0, {std::string("le\0chat", 7), "the cat"}}, {2, 0, {"oui", "yes"}}});
         })(),
         {},
         0,
         {"list.txt: "
          "1 note skipped: a NUL byte in a field"},
         {{"yes", "oui", ""}}},
        {"package: a side that is only a picture skips its note",
         ([] {
             // The first note has only a picture as its English, the second as its French, there
             // inside a block; either is enough to skip a note. The third has a word beside its
             // picture and is kept, without the blank that stood between them.
             return one(basic, {{1, 0, {"le chat", "<img src=\"cat.jpg\">"}},
                                {2, 0, {"<div><img src=\"dog.jpg\"></div>", "the dog"}},
                                {3, 0, {"oui <img src=\"y.png\">", "yes"}}});
         })(),
         {},
         0,
         {"list.txt: "
          "2 notes skipped: only a picture"},
         {{"yes", "oui", ""}}},
        {"package: a deck chosen, its subdecks with it",
         ([] {
             // The deck is asked for in small letters and still found. Two colons part a deck from
             // its subdeck, so the third note belongs to Verbs as well, which makes the 2 notes of
             // the message; the one in Nouns is left out.
             return one(basic, {{1, 0, {"manger", "to eat"}, "Verbs"},
                                {2, 0, {"le chat", "the cat"}, "Nouns"},
                                {3, 0, {"aller", "to go"}, "Verbs::Irregular"}});
         })(),
         {"--deck", "verbs"},
         0,
         {"list.txt: "
          "read collection.anki21b: 2 notes of type \"Basic\" in deck \"verbs\""},
         {{"to eat", "manger", ""}, {"to go", "aller", ""}}},
        {"package: every deck when none is named, and they are said",
         ([] {
             // The items keep the order of the notes and are not gathered by deck: the one from
             // Nouns stays between the two from Verbs.
             return one(basic, {{1, 0, {"manger", "to eat"}, "Verbs"},
                                {2, 0, {"le chat", "the cat"}, "Nouns"},
                                {3, 0, {"aller", "to go"}, "Verbs"}});
         })(),
         {},
         0,
         {"list.txt: "
          "the notes lie in 2 decks: \"Verbs\" (2), \"Nouns\" (1)"},
         {{"to eat", "manger", ""}, {"the cat", "le chat", ""}, {"to go", "aller", ""}}},
        {"package: a deck the package has not got",
         ([] {
             // A deck name that matches nothing is refused, with the decks there are, instead of
             // falling back to all notes.
             return one(basic, {{1, 0, {"manger", "to eat"}, "Verbs"}});
         })(),
         {"--deck", "Nouns"},
         1,
         {"vek: list.txt: the package has no notes of type \"Basic\" in a deck named \"Nouns\"; "
          "its decks: \"Verbs\""},
         {}},
        {"package: a collection left in WAL mode",
         ([] {
             // Built step by step, not through one, because the database has to be changed before
             // it is packed; the note therefore carries its type's id from the start.
             std::string database =
                 collectionDatabase(18, {basic}, {{1, basic.id, {"oui", "yes"}}});
             // Offsets 18 and 19 of an SQLite header hold the write and read version, and 2 in
             // both means write-ahead logging. SQLite then works with a log file beside the
             // database, but the package has the database alone, and its note must still be read.
             database[18] = database[19] = 2;
             return zipArchive({{"collection.anki21", database}});
         })(),
         {},
         0,
         {},
         {{"yes", "oui", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the unit written by one case would still be there for the next, and a
        // refusal could not be shown to have written nothing. Plain remove is enough, as the cases
        // leave files and no filled folders.
        for (const auto& entry : std::filesystem::directory_iterator(workDir.path()))
            std::filesystem::remove(entry.path());
        // Packages get this name too, so they have to be recognised by their bytes, not by an
        // ending.
        workDir.writeFile("list.txt", c.bytes);
        // The phonetic lines as the list gives them: none made by the speech engine.
        std::vector<std::string> arguments = {"import", "list.txt", "21", "--phonetic", "none"};
        // The case's options come last, after the file, the unit and the phonetic choice that all
        // cases share.
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        // Both streams are printed on a mismatch, since a wrong status often means that the
        // message went to the other one.
        EXPECT_EQ(run(arguments), c.status) << out.str() << err.str();
        const std::string& said = c.items.empty() ? err.str() : out.str();
        // Each part may stand anywhere in the text: neither their order nor what lies between them
        // is checked.
        for (const std::string& part : c.said)
            EXPECT_NE(said.find(part), std::string::npos) << part << "\n" << said;
        if (c.items.empty()) {
            EXPECT_EQ(out.str(), "");
            // Neither a unit nor any other new file may be there after a refusal.
            EXPECT_EQ(names(), std::vector<std::string>{"list.txt"});
            // There is no FR21.DAT to read in this case.
            continue;
        }
        const std::vector<std::string> lines = unitLines("FR21.DAT");
        // An assertion that stops the test, because the loop below indexes without a check: 20
        // items reach up to index 59. It also shows that a list of one item is filled up to a
        // whole unit.
        ASSERT_EQ(lines.size(), 60u);
        // Runs over the items the case names, which can be fewer than were imported: the cards on
        // one line give 5 items and name 3.
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            // An item takes three lines, so the second one (i = 1) starts at index 3, the fourth
            // line of the file.
            const std::size_t at = 3 * i;
            EXPECT_EQ(lines[at], c.items[i][0]);
            EXPECT_EQ(lines[at + 1], c.items[i][1]);
            EXPECT_EQ(lines[at + 2], c.items[i][2]);
        }
    }
}

}  // namespace
}  // namespace vek::test
