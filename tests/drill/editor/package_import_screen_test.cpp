/*
 * Drives the editor's import of a package from typed answers to written unit file: a test builds
 * an .apkg in the work folder, hands the answers to runEditor, then reads the screens captured at
 * the prompts and the lines of the unit file. An answer goes to whichever prompt comes next, so a
 * prompt added or dropped shifts the answers after it. The package and any change to the console
 * have to be in place before the run. Runs that must write nothing compare the names in the
 * folder.
 */
#include "console/stop_request.hpp"
#include "drill/editor/editor_fixture.hpp"
#include "support/package_builder.hpp"
#include "support/stop_flag_guard.hpp"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::BuiltNote;
using test::BuiltNoteType;
using test::trimmedRow;

// French is the first column and English the second, while a unit file has English first, so the
// import has to reorder them. The name is split because a hex escape takes in every hex digit that
// follows: unsplit, the a of "ais" would join \xA7.
const BuiltNoteType vocabulary{1700000000001,
                               "Vocabulaire",
                               {"Fran\xC3\xA7"
                                "ais",
                                "Anglais", "Prononciation"}};
const BuiltNoteType basic{1700000000002, "Basic", {"Front", "Back"}};

class PackageImportScreenTest : public test::EditorTest {
  protected:
    // Gives the earliest captured screen that shows the text, or null when none does, so assert on
    // it before reading rows. It points into the console's own store of screens: fetch it after
    // the run, not before.
    const VirtualScreen* promptShowing(std::string_view text) const
    {
        for (const VirtualScreen& screen : console.terminal.screensAtPrompts)
            if (shows(screen, text)) return &screen;
        return nullptr;
    }

    // The first lines of a unit file, CR LF each.
    std::vector<std::string> unitLines(std::string_view name, std::size_t count) const
    {
        const std::string bytes = workDir.readFile(name);
        std::vector<std::string> lines;
        // Each round takes the text up to the next CR LF and steps over both bytes: in
        // "a\r\nb\r\n" the first line ends at 1 and the next starts at 3. A tail without CR LF is
        // dropped, so fewer than count lines may come back.
        for (std::size_t at = 0; at < bytes.size() && lines.size() < count;) {
            const std::size_t end = bytes.find("\r\n", at);
            if (end == std::string::npos) break;
            lines.push_back(bytes.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }

    std::set<std::string> names() const
    {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(workDir.path()))
            found.insert(entry.path().filename().string());
        return found;
    }
};

// Ctrl-C, SIGTERM or SIGHUP while a package is read: the drill ends as X
// does, the reading given up, nothing asked and nothing written.
TEST_F(PackageImportScreenTest, AStopWhileThePackageIsReadEndsTheDrill)
{
    workDir.writeFile("french.apkg", test::trainerPackage(18, {vocabulary, basic},
                                                          {{1, vocabulary.id, {"oui", "yes", "wi"}},
                                                           {2, basic.id, {"non", "no"}}}));
    const test::StopFlagGuard guard;
    int enters = 0;
    // The ENTER after the file's name: title, menu, editor menu, then the file.
    console.terminal.onEnter = [&] {
        if (++enters == 4) requestStop();
    };
    // The answers after the file's name would carry an import through to its end; the count of
    // four shows that they stay untyped.
    runEditor({"4", "french.apkg", "", "21", "", "y", "", ""});
    EXPECT_EQ(enters, 4) << "nothing more was asked";
    EXPECT_EQ(promptShowing("Enter the Number of the Type"), nullptr);
    EXPECT_EQ(names(), (std::set<std::string>{"Vek.dat", "french.apkg"}));
}

TEST_F(PackageImportScreenTest, APackageOfTwoNoteTypesAsksForOneAndRespellsItsIpa)
{
    // Note 2 is handed over before note 1, yet FR21.DAT below begins with note 1. One IPA text
    // stands in slashes and the other in brackets, and both have to be respelled.
    workDir.writeFile(
        "french.apkg",
        test::trainerPackage(
            18, {vocabulary, basic},
            {{2, vocabulary.id, {"la semaine", "the week", "[la s\xC9\x99m\xC9\x9Bn]"}},
             {1,
              vocabulary.id,
              {"<b>bonjour</b> [sound:b.mp3]", "hello", "/b\xC9\x94\xCC\x83\xCA\x92u\xCA\x81/"}},
             {3, basic.id, {"oui", "yes"}}}));
    // x2 is no number, so the type is asked again; ENTER then takes type 1, and 21 is the first
    // unit to write.
    runEditor({"4", "french.apkg", "x2", "", "21", "", "y", "", ""});

    const VirtualScreen* types = promptShowing("Enter the Number of the Type");
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(trimmedRow(*types, 4),
              "   The package holds notes of 2 types; the items are the notes of one.");
    EXPECT_EQ(trimmedRow(*types, 6), "   1   Vocabulaire  (2 notes)");
    EXPECT_EQ(trimmedRow(*types, 7), "   2   Basic  (1 note)");
    EXPECT_NE(promptShowing("The type is one of the numbers above."), nullptr);

    // The first items show their IPA as it will be stored.
    const VirtualScreen* order = promptShowing("Enter the Column Order");
    ASSERT_NE(order, nullptr);
    EXPECT_TRUE(shows(*order, "phonetic   (column 3)  bo\xA4-zhUr")) << order->rowText(7);

    const VirtualScreen* plan = promptShowing("Enter Y to import");
    ASSERT_NE(plan, nullptr);
    EXPECT_TRUE(shows(*plan, "read collection.anki21b: 2 notes of type \"Vocabulaire\""));
    // The sound is counted as dropped; the bold tags around bonjour vanish without being counted.
    EXPECT_TRUE(shows(*plan, "1 sound or picture dropped"));
    EXPECT_TRUE(shows(*plan, "2 phonetic lines respelled from IPA"));
    // The same lines as `vek import french.apkg 21` writes.
    EXPECT_EQ(unitLines("FR21.DAT", 6),
              (std::vector<std::string>{"hello", "bonjour", "bo\xA4-zhUr", "the week", "la semaine",
                                        "la suh-men"}));
}

// Sixteen types in pages of 14, the cloze one of most notes marked and not
// the default; a name's control characters shown, never sent.
TEST_F(PackageImportScreenTest, ManyNoteTypesComeInPagesWithClozeTypesMarked)
{
    std::vector<BuiltNoteType> types{{100, "Cloze", {"Text", "Extra"}, true}};
    std::vector<BuiltNote> notes;
    for (int c = 1; c <= 20; ++c)
        notes.push_back({c, 100, {"{{c1::un}} " + std::to_string(c), ""}});
    // Type t gets 16 - t notes: 15 for type 1, 2 for type 14, 1 for type 15. Their ids start at
    // 1000 * t, clear of the cloze notes 1 to 20.
    for (int t = 1; t <= 15; ++t) {
        // ESC [2J clears a terminal and CR goes back to the line's start, so this name sent raw
        // would spoil the screen.
        const std::string name = t == 15 ? "Evil\x1B[2J\r" : "Type " + std::to_string(t);
        types.push_back({100 + t, name, {"Front", "Back"}});
        // Fewer notes for each later type: the order on the screen is known.
        for (int n = 0; n <= 15 - t; ++n)
            notes.push_back({1000 * t + n, 100 + t, {"mot " + std::to_string(t), "word"}});
    }
    workDir.writeFile("many.apkg", test::trainerPackage(18, types, notes));
    runEditor({"4", "many.apkg", "n", "16", "21", "", "y", "", ""});

    const VirtualScreen* first = promptShowing("N for the Next Page, or ENTER for 1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(trimmedRow(*first, 6), "   1   Type 1  (15 notes)");
    EXPECT_EQ(trimmedRow(*first, 19), "   14  Type 14  (2 notes)");
    EXPECT_EQ(trimmedRow(*first, 21), "   Types 1 to 14 of 16; N shows the next page.");
    const VirtualScreen* second = promptShowing("Types 15 to 16 of 16");
    ASSERT_NE(second, nullptr);
    // ESC shows as ^[ and CR as ^M; the second [ is the name's own.
    EXPECT_EQ(trimmedRow(*second, 6), "   15  Evil^[[2J^M  (1 note)");
    EXPECT_EQ(trimmedRow(*second, 7), "   16  Cloze  (20 notes, cloze deletions: skipped)");
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(second->rowText(row).find_first_of("\x1B\r"), std::string::npos) << row;
    // The cloze type chosen all the same: nothing to import, and why.
    EXPECT_NE(promptShowing("the file holds no items: 20 notes skipped as cloze deletions"),
              nullptr);
    EXPECT_EQ(names(), (std::set<std::string>{"Vek.dat", "many.apkg"}));
}

TEST_F(PackageImportScreenTest, NotesInSeveralDecksAskForOne)
{
    workDir.writeFile("decks.apkg",
                      test::trainerPackage(11, {basic},
                                           {{1, basic.id, {"manger", "to eat"}, "Verbs"},
                                            {2, basic.id, {"aller", "to go"}, "Verbs"},
                                            {3, basic.id, {"le chat", "the cat"}, "Nouns"}}));
    // 3 is beyond the two decks and is refused; 2 then picks Nouns, listed second as it has fewer
    // notes.
    runEditor({"4", "decks.apkg", "3", "2", "21", "", "y", "", ""});

    const VirtualScreen* decks =
        promptShowing("Enter the Number of the Deck, or ENTER for Every Deck");
    ASSERT_NE(decks, nullptr);
    EXPECT_EQ(trimmedRow(*decks, 4),
              "   The notes of type \"Basic\" lie in 2 decks; the items may be those of one.");
    EXPECT_EQ(trimmedRow(*decks, 6), "   1   Verbs  (2 notes)");
    EXPECT_EQ(trimmedRow(*decks, 7), "   2   Nouns  (1 note)");
    EXPECT_NE(promptShowing("The deck is one of the numbers above."), nullptr);
    const VirtualScreen* plan = promptShowing("Enter Y to import");
    ASSERT_NE(plan, nullptr);
    EXPECT_TRUE(shows(*plan, "1 note of type \"Basic\" in deck \"Nouns\""));
    EXPECT_EQ(unitLines("FR21.DAT", 2), (std::vector<std::string>{"the cat", "le chat"}));
}

TEST_F(PackageImportScreenTest, ADeckLargerThanTheUnitsLeftIsTakenInASlice)
{
    // A unit holds 20 items, so units 21 to 100 have room for 80 * 20 = 1600, and 1700 notes are
    // 100 too many.
    std::vector<BuiltNote> notes;
    for (int n = 1; n <= 1700; ++n)
        notes.push_back({n, basic.id, {"mot " + std::to_string(n), "word " + std::to_string(n)}});
    workDir.writeFile("big.apkg", test::trainerPackage(11, {basic}, notes));
    // 1-1700 is more than fits and is refused; 1601-1700 lies past the proposed range but has just
    // 100 items, so it is taken.
    runEditor({"4", "big.apkg", "21", "", "1-1700", "1601-1700", "y", "", "", "", "", "", ""});

    const VirtualScreen* slice = promptShowing("Enter the Items to Take, or ENTER for 1-1600");
    ASSERT_NE(slice, nullptr);
    EXPECT_EQ(trimmedRow(*slice, 4),
              "   The list holds 1700 items; from unit 21 to unit 100, 1600 fit.");
    const VirtualScreen* refused = promptShowing("That is no slice");
    EXPECT_NE(refused, nullptr);
    const VirtualScreen* plan = promptShowing("Enter Y to import");
    ASSERT_NE(plan, nullptr);
    EXPECT_TRUE(shows(*plan, "items 1601 to 1700 of 1700 taken"));
    EXPECT_EQ(unitLines("FR21.DAT", 2)[1], "mot 1601");
    // A hundred items fill units 21 to 25. The last is item 20 of unit 25: 19 items of three lines
    // come before it, then its English at index 57 and its French at 58.
    EXPECT_EQ(unitLines("FR25.DAT", 59)[58], "mot 1700");
}

TEST_F(PackageImportScreenTest, ADamagedPackageGetsOneLineAndWritesNothing)
{
    std::string cut = test::trainerPackage(11, {basic}, {{1, basic.id, {"oui", "yes"}}});
    // A zip archive is found through the record at its end, 22 bytes long when it has no comment;
    // cutting 30 bytes takes that record away.
    cut.resize(cut.size() - 30);
    workDir.writeFile("cut.apkg", cut);
    const std::set<std::string> before = names();
    runEditor({"4", "cut.apkg"});
    EXPECT_TRUE(
        shows(lastPrompt(), "   cut.apkg: the zip archive is damaged: it has no directory"));
    EXPECT_EQ(names(), before);
}

TEST_F(PackageImportScreenTest, WithoutALibraryTheScreenNamesTheDebianPackageAndWritesNothing)
{
    workDir.writeFile("french.apkg",
                      test::trainerPackage(11, {basic}, {{1, basic.id, {"oui", "yes"}}}));
    const std::set<std::string> before = names();
    // Set before the run, so that the package is whole and the library alone is lacking.
    console.loader = LibraryLoader::without({Library::Zstd});
    runEditor({"4", "french.apkg"});
    EXPECT_TRUE(shows(lastPrompt(), "   french.apkg: reading a package needs the Debian package " +
                                        std::string(LibraryLoader::debianPackage(Library::Zstd))));
    EXPECT_EQ(names(), before);
}

}  // namespace
}  // namespace vek
