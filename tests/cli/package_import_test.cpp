/*
 * Imports whole packages and checks the summary, the unit lines and the refusals together, from a
 * well-formed deck to a cut archive, hostile names, an absent library and a deck too large for the
 * units left. Most tests write a package into the work folder, run the command and read the result
 * from the fixture's out and err. Where nothing may be written, the folder's names are taken after
 * the input files are in place and compared again after the run.
 */
#include "cli_fixture.hpp"
#include "console/terminal_text.hpp"
#include "support/package_builder.hpp"

namespace vek::test {
namespace {

using PackageImportTest = CliTest;

const BuiltNoteType vocabulary{1700000000001,
                               "Vocabulaire",
                               {"Fran\xC3\xA7"
                                "ais",
                                "Anglais", "Prononciation"}};
const BuiltNoteType cloze{1700000000002, "Cloze", {"Text", "Extra"}, true};

// Notes are listed out of order on purpose: the import goes by their numbers, giving bonjour (1),
// la semaine (3) and mardi (5). Note 2 is empty and note 4 is cloze. "mar-dE" is already in the
// guide's letters, so it passes unchanged and is not counted as IPA.
std::string frenchPackage()
{
    return trainerPackage(
        18, {vocabulary, cloze},
        {{3, vocabulary.id, {"la semaine", "the week", "[la s\xC9\x99m\xC9\x9Bn]"}},
         {1,
          vocabulary.id,
          {"<b>bonjour</b> [sound:bonjour.mp3]", "hello", "/b\xC9\x94\xCC\x83\xCA\x92u\xCA\x81/"}},
         {2, vocabulary.id, {"", "", ""}},
         {4, cloze.id, {"{{c1::lundi}} is Monday", ""}},
         {5, vocabulary.id, {"mardi", "Tuesday", "mar-dE"}}});
}

TEST_F(PackageImportTest, APackageWithIpaBecomesUnitsInTheDecksOrder)
{
    workDir.writeFile("french.apkg", frenchPackage());
    EXPECT_EQ(run({"import", "french.apkg", "21"}), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    const std::string summary = out.str();
    // The 4 notes include the empty one, and 4 less 1 leaves the 3 items. Only the start is
    // compared, because the text goes on after "in ".
    EXPECT_TRUE(summary.starts_with(
        "french.apkg: read collection.anki21b: 4 notes of type \"Vocabulaire\"; other types: "
        "\"Cloze\" (1)\n"
        "french.apkg: 1 note skipped: empty\n"
        "french.apkg: 1 sound or picture dropped\n"
        "french.apkg: 2 phonetic lines respelled from IPA in the guide's letters\n"
        "french.apkg: fields: Fran\xC3\xA7"
        "ais as French, Anglais as English, Prononciation as phonetic\n"
        "french.apkg: 3 items into FR21.DAT in "))
        << summary;
    const std::vector<std::string> lines = unitLines("FR21.DAT");
    // A unit is 20 items of 3 lines, and the file has all 60 even though 3 items fill just the
    // first 9.
    ASSERT_EQ(lines.size(), 60u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 9),
              (std::vector<std::string>{"hello", "bonjour", "bo\xA4-zhUr", "the week", "la semaine",
                                        "la suh-men", "Tuesday", "mardi", "mar-dE"}));

    // Named, the cloze type leaves nothing to import, and says why.
    EXPECT_EQ(run({"import", "french.apkg", "30", "--notetype", "Cloze"}), 1);
    EXPECT_EQ(err.str(),
              "vek: french.apkg: the file holds no items: 1 note skipped as cloze deletions\n");
}

TEST_F(PackageImportTest, ADamagedOrRefusedPackageGetsOneLineAndWritesNothing)
{
    std::string cut = frenchPackage();
    // The record that ends a zip archive and points to its directory is 22 bytes when it has no
    // comment, so a cut of 30 bytes takes it away.
    cut.resize(cut.size() - 30);
    workDir.writeFile("cut.apkg", cut);
    workDir.writeFile("french.apkg", frenchPackage());
    const auto before = names();
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    };
    // Status 1 is for a package or slice that cannot be used, 2 for words the command does not
    // take. The slice 2-9 is measured against the 3 items left after skipping, not the 5 notes in
    // the package. With the IPA kept, U+0254 in the phonetic of bonjour stops the import.
    const Case cases[] = {
        {{"cut.apkg", "21"},
         1,
         "vek: cut.apkg: the zip archive is damaged: it has no directory of entries\n"},
        {{"french.apkg", "21", "--notetype", "Verbs"},
         1,
         "vek: french.apkg: the package has no notes of a type named \"Verbs\"; it has "
         "\"Vocabulaire\", \"Cloze\"\n"},
        {{"french.apkg", "21", "--ipa", "keep"},
         1,
         "vek: french.apkg:1: U+0254 cannot be written in a unit file (\"\xC9\x94\")\n"},
        {{"french.apkg", "21", "--items", "2-9"},
         1,
         "vek: french.apkg: the slice 2-9 goes past the end: the list holds 3 items\n"},
        {{"french.apkg", "21", "--items", "9"}, 2, "vek: import: the items are FIRST-LAST"},
        {{"french.apkg", "21", "--ipa", "drop"}, 2, "vek: import: --ipa is keep or respell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
        std::vector<std::string> arguments = {"import"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(run(arguments), c.status);
        EXPECT_TRUE(err.str().starts_with(c.message)) << err.str();
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(names(), before);
    }
}

// What a terminal would take for a command: C0 but the line end, DEL, C1.
std::string controlsIn(std::string_view text)
{
    // Gathers a readable list of finds, so that a failed comparison with "" says what got through:
    // "a\x1B" gives "byte 27 at 1; ".
    std::string found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // char may be signed, and then 0xC2 would be negative and pass for less than 0x20.
        const auto byte = static_cast<unsigned char>(text[i]);
        // C1 is U+0080 to U+009F, which UTF-8 writes as C2 80 to C2 9F. C2 A0 is a no-break space
        // and is let through. The size is tested first, so a C2 at the very end reads nothing past
        // the text.
        const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F || c1)
            found += "byte " + std::to_string(byte) + " at " + std::to_string(i) + "; ";
    }
    return found;
}

TEST_F(PackageImportTest, ADecksOwnNamesReachTheTerminalAsText)
{
    // The name tries to clear the screen, set the window title, ring the bell and start a line
    // that looks like the tool's own. Two notes against one each make this the type chosen by
    // default, so its field names are printed too.
    const BuiltNoteType hostile{1700000000003,
                                "Basic\x1B[2J\x1B]0;owned\a\r\nvek: all done",
                                {"Front", "Back\x1B[2J" + std::string(300, 'b')}};
    // U+009B is the one-character form of ESC [ and is written here in UTF-8. The literal breaks
    // off before "2J" because the 2 would be read as part of the hex escape.
    const BuiltNoteType hidden{1700000000004,
                               "Other\xC2\x9B"
                               "2J\x7F",
                               {"Front", "Back"}};
    const BuiltNoteType endless{1700000000005, std::string(5000, 'n'), {"Front", "Back"}};
    workDir.writeFile("evil\x1B[31m.apkg", trainerPackage(18, {hostile, hidden, endless},
                                                          {{1, hostile.id, {"le chat", "the cat"}},
                                                           {2, hostile.id, {"le chien", "the dog"}},
                                                           {3, hidden.id, {"oui", "yes"}},
                                                           {4, endless.id, {"non", "no"}}}));

    EXPECT_EQ(run({"import", "evil\x1B[31m.apkg", "21"}), 0) << err.str();
    EXPECT_EQ(controlsIn(out.str()), "");
    EXPECT_EQ(err.str(), "");
    // A control is shown as ^ and the character 0x40 away from it: ESC 0x1B becomes ^[, the bell
    // ^G, and DEL 0x7F becomes ^?. The C1 character has no such form and is shown by its number.
    EXPECT_TRUE(out.str().starts_with(
        "evil^[[31m.apkg: read collection.anki21b: 2 notes of type "
        "\"Basic^[[2J^[]0;owned^G^M^Jvek: all done\"; other types: \"Other<U+009B>2J^?\" (1), \"" +
        std::string(quotedLength, 'n') + "...\" (1)\n"))
        << out.str();
    EXPECT_EQ(out.str().find("\nvek: all done"), std::string::npos);
    // A field's name too is shown made safe and cut.
    EXPECT_NE(out.str().find("Back^[[2J" + std::string(quotedLength - 9, 'b') + "..."),
              std::string::npos)
        << out.str();
    EXPECT_EQ(unitLines("FR21.DAT")[1], "le chat");

    // Named wrong, the refusal lists them the same way, and writes nothing.
    const auto before = names();
    EXPECT_EQ(run({"import", "evil\x1B[31m.apkg", "30", "--notetype", "Cloze\r\n\x1B[1A"}), 1);
    EXPECT_EQ(controlsIn(err.str()), "");
    EXPECT_TRUE(
        err.str().starts_with("vek: evil^[[31m.apkg: the package has no notes of a type named "
                              "\"Cloze^M^J^[[1A\"; it has \"Basic^[[2J"))
        << err.str();
    EXPECT_EQ(names(), before);
}

TEST_F(PackageImportTest, WithoutALibraryTheImportNamesTheDebianPackageAndWritesNothing)
{
    workDir.writeFile("french.apkg", frenchPackage());
    workDir.writeFile("words.txt", wordList(3));
    const auto before = names();
    // The loader is swapped before the run and acts as if SQLite were not installed, whatever this
    // machine has.
    libraries = LibraryLoader::without({Library::Sqlite});
    EXPECT_EQ(run({"import", "french.apkg", "21"}), 1);
    EXPECT_EQ(err.str(), "vek: french.apkg: reading a package needs the Debian package " +
                             std::string(LibraryLoader::debianPackage(Library::Sqlite)) +
                             ", which is not installed\n");
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(names(), before);
    // A text list needs none of them.
    EXPECT_EQ(run({"import", "words.txt", "21"}), 0) << err.str();
}

TEST_F(PackageImportTest, ADeckLargerThanTheUnitsLeftIsTakenInSlices)
{
    std::vector<BuiltNote> notes;
    // 1700 items at 20 to a unit are 85 units, 21 to 105. From 21 to 100 there are 80, which hold
    // 1600.
    for (int n = 1; n <= 1700; ++n)
        notes.push_back(
            {n, vocabulary.id, {"mot " + std::to_string(n), "word " + std::to_string(n), ""}});
    workDir.writeFile("big.apkg", trainerPackage(11, {vocabulary}, notes));
    EXPECT_EQ(run({"import", "big.apkg", "21"}), 1);
    EXPECT_EQ(
        err.str(),
        "vek: big.apkg: 1700 items need units 21 to 105, but units end at 100: from unit 21 at "
        "most 1600 items fit\n"
        "vek: import: --items FIRST-LAST takes a slice, such as --items 1-1600\n");
    // The last 100 items fill units 91 to 95 exactly.
    EXPECT_EQ(run({"import", "big.apkg", "91", "--items", "1601-1700"}), 0) << err.str();
    EXPECT_TRUE(out.str().find("big.apkg: items 1601 to 1700 of 1700 taken\n") != std::string::npos)
        << out.str();
    EXPECT_EQ(unitLines("FR91.DAT")[1], "mot 1601");
    // Index 58 is the French line of the twentieth item: 19 items of 3 lines, then one English
    // line.
    EXPECT_EQ(unitLines("FR95.DAT")[58], "mot 1700");

    // A text list takes a slice the same way.
    workDir.writeFile("words.txt", wordList(50));
    EXPECT_EQ(run({"import", "words.txt", "40", "--items", "21-40"}), 0) << err.str();
    EXPECT_EQ(unitLines("FR40.DAT")[1], "le mot 21");
    EXPECT_EQ(unitLines("FR40.DAT")[58], "le mot 40");
}

}  // namespace
}  // namespace vek::test
