/*
 * Checks what the command line itself promises: which words are taken, which stream answers, the
 * exit status and what happens to the folder. Most of it is one table run against a single work
 * folder, so its rows share the files written before the loop and their order counts. Further
 * tests cover "--", the list of optional libraries and an output that takes nothing.
 */
#include "cli_fixture.hpp"

#include <streambuf>

namespace vek::test {
namespace {

using ToolTest = CliTest;

enum class Stream { Out, Err };

// The command-line words: each argument list to its status, the stream that
// speaks and the first words it says; the other stream stays silent, and
// nothing is written to the folder.
TEST_F(ToolTest, CommandLineWords)
{
    struct Case {
        std::vector<std::string> arguments;
        int status;
        Stream stream;
        std::string_view start;
    };
    // Rows that end in an error come before the one import that succeeds, since each of them
    // expects the folder to hold just w.txt and FR21.DAT. The empty list is the tool called with
    // no words at all. "--columns" followed by "--yes" is refused as lacking a value, yet "-fe"
    // after it is taken as one.
    const Case cases[] = {
        {{"--help"}, 0, Stream::Out, "usage: vek COMMAND"},
        {{"-h"}, 0, Stream::Out, "usage: vek COMMAND"},
        {{"help"}, 0, Stream::Out, "usage: vek COMMAND"},
        {{"--version"}, 0, Stream::Out, "vek-tool "},
        {{}, 2, Stream::Err, "usage: vek COMMAND"},
        {{"import", "--help"}, 0, Stream::Out, "usage: vek import FILE FIRST-UNIT"},
        {{"import", "words.txt", "-h"}, 0, Stream::Out, "usage: vek import FILE FIRST-UNIT"},
        {{"export", "--help"}, 0, Stream::Out, "usage: vek export UNIT FILE"},
        {{"check", "--help"}, 0, Stream::Out, "usage: vek check"},
        {{"progress", "--help"},
         0,
         Stream::Out,
         "usage: vek progress [UNIT]\nThe figures of the progress screen"},
        {{"help", "import"}, 0, Stream::Out, "usage: vek import FILE FIRST-UNIT"},
        {{"help", "foo"}, 2, Stream::Err, "vek: help: unknown command 'foo'"},
        {{"foo"}, 2, Stream::Err, "vek: unknown command 'foo'"},
        {{"drill"}, 2, Stream::Err, "vek: unknown command 'drill'"},
        {{"--yes"}, 2, Stream::Err, "vek: unknown option '--yes'"},
        {{"import", "w.txt", "21", "--force"},
         2,
         Stream::Err,
         "vek: import: unknown option '--force'"},
        {{"import", "w.txt", "21", "-x"}, 2, Stream::Err, "vek: import: unknown option '-x'"},
        {{"import", "w.txt", "21", "--yes=no"},
         2,
         Stream::Err,
         "vek: import: --yes takes no value"},
        {{"import", "w.txt", "21", "--columns"},
         2,
         Stream::Err,
         "vek: import: --columns needs its value after it"},
        {{"import", "w.txt", "21", "--columns", "--yes"},
         2,
         Stream::Err,
         "vek: import: --columns needs its value after it"},
        {{"import", "w.txt", "21", "--columns="},
         2,
         Stream::Err,
         "vek: import: --columns needs its value after it"},
        {{"import", "w.txt", "21", "--columns", "fe", "--columns=ef"},
         2,
         Stream::Err,
         "vek: import: --columns is given twice"},
        {{"import", "w.txt", "21", "--columns", "ffe"},
         2,
         Stream::Err,
         "vek: import: the column order \"ffe\" is not one"},
        {{"export", "1", "out.txt", "--columns", "fe"},
         2,
         Stream::Err,
         "vek: export: unknown option '--columns'"},
        {{"check", "now"}, 2, Stream::Err, "vek: check: it takes no arguments"},
        {{"check", "-y"}, 2, Stream::Err, "vek: check: unknown option '-y'"},
        // -y is --yes, and a column order may start with '-'.
        {{"import", "w.txt", "21", "-y", "--columns", "-fe", "--phonetic", "none"},
         0,
         Stream::Out,
         "w.txt: fields taken as separated by tabs (no #separator: line)\n"
         "w.txt: fields: column 1 skipped, column 2 as French, column 3 as English\n"
         "w.txt: 1 item into FR21.DAT"},
    };
    // Three columns, for the order "-fe": "x" is skipped, then French, then English.
    workDir.writeFile("w.txt", "x\tle mot\tthe word\n");
    // Unit 21 exists beforehand, so the last row has a file to replace and its -y something to
    // agree to.
    workDir.writeFile("FR21.DAT", "taken\r\n");
    for (const Case& c : cases) {
        std::string label;
        for (const std::string& argument : c.arguments)
            label += argument + " ";
        SCOPED_TRACE(label);
        EXPECT_EQ(run(c.arguments), c.status);
        // Exactly one stream may speak, so a usage text printed on both, or on the wrong one,
        // fails here.
        const std::string speaks = c.stream == Stream::Out ? out.str() : err.str();
        const std::string silent = c.stream == Stream::Out ? err.str() : out.str();
        EXPECT_TRUE(speaks.starts_with(c.start)) << speaks;
        EXPECT_EQ(silent, "");
        // Left out for status 0, because an import that succeeds may change what the folder holds.
        if (c.status != 0) {
            EXPECT_EQ(names(), (std::vector<std::string>{"FR21.DAT", "w.txt"}));
        }
    }
    // The "taken" line is gone: the import of the last row did replace the unit.
    EXPECT_EQ(unitLines("FR21.DAT")[1], "le mot");
}

// "--" ends the options: a file may be named like one.
TEST_F(ToolTest, TwoDashesEndTheOptions)
{
    workDir.writeFile("-y.txt", "oui\tyes\n");
    EXPECT_EQ(run({"import", "--", "-y.txt", "21"}), 0) << err.str();
    EXPECT_EQ(unitLines("FR21.DAT")[1], "oui");
    // The same name without "--" is read as an option and refused as a whole, not as -y with
    // something after it.
    EXPECT_EQ(run({"import", "-y.txt", "22"}), 2);
    EXPECT_TRUE(err.str().starts_with("vek: import: unknown option '-y.txt'")) << err.str();
}

// The version names every optional library and whether it is here.
TEST_F(ToolTest, TheVersionSaysWhichLibrariesAreFound)
{
    libraries = LibraryLoader::without({Library::Zip});
    EXPECT_EQ(run({"--version"}), 0);
    const std::string version = out.str();
    EXPECT_TRUE(version.starts_with("vek-tool ")) << version;
    // The loader may have no file name for the library, and then there is no such line to look
    // for.
    if (!LibraryLoader::fileName(Library::Zip).empty()) {
        EXPECT_NE(
            version.find("  packages, zip: " + std::string(LibraryLoader::fileName(Library::Zip)) +
                         ", not installed (" +
                         std::string(LibraryLoader::debianPackage(Library::Zip)) + ")\n"),
            std::string::npos)
            << version;
    }
    // Only the labels are looked for, since whether these libraries are installed depends on the
    // machine.
    for (const char* use : {"melodies: ", "packages, SQLite: ", "packages, zstd: ", "speech: "})
        EXPECT_NE(version.find(use), std::string::npos) << use;
}

// A stream that takes nothing, as stdout on a full disk.
class FullBuffer : public std::streambuf {
  protected:
    // With no buffer set up, single characters come here and blocks go to xsputn. Both have to
    // fail, or some of the output would seem to be written; the stream then turns bad.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST_F(ToolTest, AnOutputThatCannotBeWrittenIsAFailure)
{
    copyBundled("");
    workDir.writeFile("w.txt", "le mot\tthe word\n");
    // The first list is spelled out as a vector because the element type of the braced list is
    // deduced from it; the inner braces alone give none.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"check"},
                                                      {"--help"},
                                                      {"import", "w.txt", "21"},
                                                      {"progress"},
                                                      {"export", "1", "one.txt"}}) {
        SCOPED_TRACE(arguments[0]);
        // Declared before the stream, which keeps a pointer to it and must be destroyed first.
        FullBuffer full;
        std::ostream lost(&full);
        // runTool is called directly here, to pass the lost stream in place of out, so the message
        // of the round before has to be cleared by hand.
        err.str({});
        // Help and reports fail just as import and export do: a caller must not take status 0 for
        // an answer that never arrived.
        EXPECT_EQ(runTool(arguments, disk, clock, lost, err), 1);
        EXPECT_EQ(err.str(), "vek: the output could not be written\n");
    }
}

}  // namespace
}  // namespace vek::test
