/*
 * Feeds literal bytes through the exchange reader and compares the items, refusals and notes that
 * come out. The bytes first become an ExchangeTable or an ExchangeProblem; exchangeItems then
 * turns the table's records into French, phonetic and English text, by an order passed in or by
 * the table's own, and can refuse too. Tables of cases hold most of the rules: layouts that are
 * read, bytes that are refused, and files for the import, where the encoding is detected as well
 * and readingNotes tells what was guessed. The last tests cover joined items, the size limit and
 * column orders.
 */
#include "material/exchange/column_order.hpp"
#include "material/exchange/exchange_items.hpp"
#include "material/exchange/exchange_reader.hpp"
#include "material/exchange/reading_notes.hpp"
#include "material/exchange/text_encoding.hpp"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace vek {
namespace {

using namespace std::string_literals;

// One item as it should come out. The input is mostly UTF-8, but these texts are in the
// single-byte code page of the program: é is \x82, ñ is \xA4 and ç is \x87.
struct Expected {
    int line;
    std::string_view french;
    std::string_view phonetic;
    std::string_view english;
};

// The whole way from bytes to items, with the order the file gives itself.
std::variant<std::vector<ExchangeItem>, ExchangeProblem> itemsOf(std::string_view bytes)
{
    const auto reading = readExchangeText(bytes);
    if (const auto* problem = std::get_if<ExchangeProblem>(&reading)) return *problem;
    const auto& table = std::get<ExchangeTable>(reading);
    // One order is worked out here for the whole table. The import test below calls exchangeItems
    // without an order instead, and there lines of two, three and four fields can stand in one
    // file.
    return exchangeItems(table, defaultColumnOrder(table));
}

TEST(ExchangeReader, ReadsTheLayoutsAndHeadersOfOtherTools)
{
    struct Case {
        std::string_view name;
        std::string_view bytes;
        std::vector<Expected> items;
    };
    const std::string longField(300, 'a');
    // Some rules are easy to miss in the data. A fourth field goes into the English text in
    // parentheses, so "animal" gives "the cat (animal)". A separator header holds from its line
    // on, so one file can change from semicolon to pipe. Reserved columns are taken out before the
    // layout is chosen: of five fields, guid column 1 and tags column 5 go, and the three left are
    // French, phonetic and English. "Fran\xC3\xA7" is cut off from "ais" because a hex escape
    // would take the following a as one more digit.
    const Case cases[] = {
        {"three fields",
         "bonjour\tbo\xC3\xB1-zhUr\thello\n",
         {{1, "bonjour", "bo\xA4-zhUr", "hello"}}},
        {"two fields", "le chat\tthe cat\n", {{1, "le chat", "", "the cat"}}},
        {"a fourth field is a note",
         "le chat\tle sha\tthe cat\tanimal\n",
         {{1, "le chat", "le sha", "the cat (animal)"}}},
        {"byte-order mark and CR LF",
         "\xEF\xBB\xBFun\tone\r\ndeux\ttwo\r\n",
         {{1, "un", "", "one"}, {2, "deux", "", "two"}}},
        {"last line without a line end",
         "un\tone\ndeux\ttwo",
         {{1, "un", "", "one"}, {2, "deux", "", "two"}}},
        {"blank lines and comments skipped",
         "# my list\n\n   \t\nun\tone\n# more\n\ndeux\ttwo\n",
         {{4, "un", "", "one"}, {7, "deux", "", "two"}}},
        {"empty records left out", "\t\t\nun\t\tone\n\t\t\n", {{2, "un", "", "one"}}},
        {"blanks inside fields kept, at their ends dropped",
         " la  mer \tthe sea \n",
         {{1, "la  mer", "", "the sea"}}},
        {"comma separator and quoting",
         "#separator:comma\n\"un, deux\",,\"say \"\"hi\"\"\"\n",
         {{2, "un, deux", "", "say \"hi\""}}},
        {"separator by name, any case",
         "#separator:Semicolon\na;b\n#separator:pipe\nc;d\n",
         {{2, "a", "", "b"}, {4, "c", "", "d"}}},
        {"pipe separator", "#separator:Pipe\na|b|c\n", {{2, "a", "b", "c"}}},
        {"the lines of a quoted field are joined by a comma",
         "\"to go\r\nto fit \"\tthe house\nle chat\tthe cat\n",
         {{1, "to go, to fit", "", "the house"}, {3, "le chat", "", "the cat"}}},
        {"a quote inside an unquoted field is a character",
         "l\"eau\twater\n",
         {{1, "l\"eau", "", "water"}}},
        {"character references in every file",
         "#html:false\ncaf&#233;\t&#x41;BC &amp; &eacute;\n",
         {{2, "caf\x82", "", "ABC &amp; &eacute;"}}},
        {"a broken reference stays as written",
         "&#;\t&#xZZ; &#1114112; &#12\n",
         {{1, "&#;", "", "&#xZZ; &#1114112; &#12"}}},
        {"html: tags, entities, blanks",
         "#html:true\n<b>le</b>&nbsp;chat<br>noir\tthe &amp; <i>black</i>  cat&lt;3<div>x</div>\n",
         {{2, "le chat, noir", "", "the & black cat<3, x"}}},
        {"html: a lone < is text", "#html:true\na < b\tless\n", {{2, "a < b", "", "less"}}},
        {"columns named in English or French",
         "#separator:tab\n#columns:English\tPrononciation\tFran\xC3\xA7"
         "ais\nthe cat\tle sha\tle chat\n",
         {{3, "le chat", "le sha", "the cat"}}},
        {"column names that say nothing give the layout",
         "#columns:Mot\tWord\nle chat\tthe cat\n",
         {{2, "le chat", "", "the cat"}}},
        {"reserved columns are skipped",
         "#separator:tab\n#html:false\n#guid column:1\n#tags column:5\n#deck:French\n"
         "abc\tle chat\tle sha\tthe cat\tanimals\n",
         {{6, "le chat", "le sha", "the cat"}}},
        {"folded as the keyboard folds",
         "\xC3\x80 bient\xC3\xB4t\t\xE2\x80\x9Csee you\xE2\x80\x9D\xE2\x80\xA6 "
         "\xC5\x93uvre\xC2\xA0!\n",
         {{1, "A bient\x93t", "", "\"see you\"... oeuvre !"}}},
        {"a reference to a tab is a blank", "a&#9;b\tc\n", {{1, "a b", "", "c"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = itemsOf(c.bytes);
        if (const auto* problem = std::get_if<ExchangeProblem>(&result)) {
            ADD_FAILURE() << "line " << problem->line << ": " << problem->message;
            // A refused case is reported and skipped, so the rest of the table still runs.
            continue;
        }
        const auto& items = std::get<std::vector<ExchangeItem>>(result);
        // The loop below indexes both lists by the size of one, so unequal sizes must stop the
        // test here.
        ASSERT_EQ(items.size(), c.items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].line, c.items[i].line);
            EXPECT_EQ(items[i].french, c.items[i].french);
            EXPECT_EQ(items[i].phonetic, c.items[i].phonetic);
            EXPECT_EQ(items[i].english, c.items[i].english);
        }
    }
}

TEST(ExchangeReader, RefusesTheFileAtTheFirstBadLine)
{
    struct Case {
        std::string_view name;
        std::string bytes;
        int line;
        // The code point that could not be taken over, or 0 when the fault is not a single
        // character. A reference such as &#x4E2D; reports U+4E2D just as the character itself
        // does.
        char32_t character;
    };
    const Case cases[] = {
        {"not UTF-8", "a\tb\nc\td\n\xFF\tx\n", 3, 0},
        {"an overlong form", "a\tb\n\xC0\xAF\n", 2, 0},
        {"a surrogate", "\xED\xA0\x80\n", 1, 0},
        {"a character the code page lacks", "a\tb\n\xE4\xB8\xAD\tc\n", 2, U'\u4E2D'},
        {"a control character", "a\x01\tb\n", 1, U'\x01'},
        {"a reference the code page lacks", "a\tb\nc\t&#x4E2D;\n", 2, U'\u4E2D'},
        {"a quote that never closes", "#separator:tab\na\tb\n\"c\td\ne\tf\n", 3, 0},
        {"an unknown separator", "#separator:tilde\na~b\n", 1, 0},
        {"a line of 70000 bytes", "a\tb\n" + std::string(70000, 'x') + "\n", 2, 0},
        {"a quoted field of 70000 bytes over many lines",
         "a\tb\n\"" +
             [] {
                 std::string lines;
                 for (int i = 0; i < 700; ++i)
                     lines += std::string(100, 'y') + "\n";
                 return lines;
             }() +
             "\"\tz\n",
         2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = itemsOf(c.bytes);
        // Must be an ASSERT, since std::get throws when the variant holds a table.
        ASSERT_TRUE(std::holds_alternative<ExchangeProblem>(result));
        const auto& problem = std::get<ExchangeProblem>(result);
        EXPECT_EQ(problem.line, c.line) << problem.message;
        EXPECT_EQ(problem.character, c.character);
        // The wording is left open here; the import test below looks for parts of it.
        EXPECT_FALSE(problem.message.empty());
    }
}

// UTF-16 of ASCII text and of é, with or without the mark in front.
std::string utf16(std::string_view text, bool bigEndian, bool mark)
{
    // Neither mark holds a zero byte, so a plain literal is enough to carry it.
    std::string bytes = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Without the cast to unsigned char, a byte above 0x7F could be negative and widen to a
        // unit such as 0xFFC3.
        char16_t unit = static_cast<unsigned char>(text[at]);
        // At the last byte substr gives a view of one character, which cannot match, so nothing is
        // read past the end.
        if (text.substr(at, 2) == "\xC3\xA9") {
            unit = u'\u00E9';
            // Steps over the second UTF-8 byte of é, as both bytes became one unit.
            ++at;
        }
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        // The braces build a string of exactly two characters, so the zero high byte of ASCII text
        // is kept: an "a" gives 61 00 in little-endian order and 00 61 in big-endian order.
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// Runs each file through readImportText, exchangeItems and readingNotes. A case either names the
// line and a part of the reason for its refusal, or lists its items and notes in full number.
TEST(ExchangeReader, ATableOfBadFilesForTheImport)
{
    struct Case {
        std::string_view name;
        // A std::string and not a view, because some cases hold NUL bytes. Those literals need the
        // s suffix: without it the text would end at the first NUL.
        std::string bytes;
        int refusedAt;             // -1: read, into the items below
        std::string_view because;  // a part of the refusal
        std::vector<Expected> items;
        // A guessed separator gives a note, while one set by a header gives none. That is why the
        // cases with a #separator header expect no such note, but those with only an #html header
        // do.
        std::vector<std::string_view> notes;  // a part of each note, in their order
    };
    // The cases keep views into this string, so it has to be declared before them and outlive
    // them.
    const std::string separatedByTabs = "separated by tabs";
    const Case cases[] = {
        // Quotes in files that never quote.
        {"a quote closed inside the first field is text",
         "\"Allo\" dit-il\thello, he says\nle chat\tthe cat\n",
         -1,
         "",
         {{1, "\"Allo\" dit-il", "", "hello, he says"}, {2, "le chat", "", "the cat"}},
         {separatedByTabs}},
        {"a quote around the whole field is a quote",
         "\"Allo\"\thello\n",
         -1,
         "",
         {{1, "Allo", "", "hello"}},
         {separatedByTabs}},
        {"a quote that never closes is text",
         "un\tone\n\"deux\ttwo\ntrois\tthree\n",
         -1,
         "",
         {{1, "un", "", "one"}, {2, "\"deux", "", "two"}, {3, "trois", "", "three"}},
         {separatedByTabs}},
        {"a quoted field over two lines joins them, and says so",
         "\"la\nmaison\"\tthe house\nle chat\tthe cat\n",
         -1,
         "",
         {{1, "la, maison", "", "the house"}, {3, "le chat", "", "the cat"}},
         {separatedByTabs, "lines 1 to 2 are one item"}},
        {"a quote that closes inside a later field joins nothing",
         "\"la\nmaison\" x\tthe house\n",
         1,
         "one field",
         {},
         {}},
        {"in a comma file too, a quote closed inside the field is text",
         "#separator:comma\n\"Allo\" dit-il,hello\n",
         -1,
         "",
         {{2, "\"Allo\" dit-il", "", "hello"}},
         {}},
        // Bytes.
        {"a NUL byte", "un\tone\nle\0chien\tthe dog\n"s, 2, "NUL", {}, {}},
        {"UTF-16 with its mark",
         utf16("le chat\tthe cat\r\nl'\xC3\xA9t\xC3\xA9\tsummer\r\n", false, true),
         -1,
         "",
         {{1, "le chat", "", "the cat"}, {2, "l'\x82t\x82", "", "summer"}},
         {"UTF-16LE", separatedByTabs}},
        {"UTF-16 big-endian with its mark",
         utf16("le chat\tthe cat\n", true, true),
         -1,
         "",
         {{1, "le chat", "", "the cat"}},
         {"UTF-16BE", separatedByTabs}},
        {"UTF-16 without a mark",
         utf16("le chat\tthe cat\n", false, false),
         0,
         "UTF-16 without a byte order mark",
         {},
         {}},
        {"UTF-16 with half a character",
         utf16("un\tone\n", false, true) + "\x00\xD8\x41\x00"s,
         2,
         "UTF-16",
         {},
         {}},
        {"Windows-1252, as a French spreadsheet saves it",
         "un\tone\nl'\xE9t\xE9\t\x93summer\x94\n",
         -1,
         "",
         {{1, "un", "", "one"}, {2, "l'\x82t\x82", "", "\"summer\""}},
         {"Windows-1252", separatedByTabs}},
        {"a byte Windows-1252 leaves undefined",
         "un\tone\nl'\xE9t\xE9\x81\tsummer\n",
         2,
         "0x81",
         {},
         {}},
        {"UTF-8 with a broken byte is no Windows-1252",
         "l'\xC3\xA9t\xC3\xA9\tsummer\nl'\xE9t\xE9\tsummer\n",
         2,
         "save it as UTF-8",
         {},
         {}},
        // Line ends and field counts.
        {"lone CRs end lines",
         "Question 1\tAnswer 1\rQuestion 2\tAnswer 2\r",
         -1,
         "",
         {{1, "Question 1", "", "Answer 1"}, {2, "Question 2", "", "Answer 2"}},
         {separatedByTabs}},
        {"each line by its own count of fields",
         "q1\ta1\nq2\tp2\ta2\nq3\tp3\ta3\tn3\n",
         -1,
         "",
         {{1, "q1", "", "a1"}, {2, "q2", "p2", "a2"}, {3, "q3", "p3", "a3 (n3)"}},
         {separatedByTabs}},
        {"a line of one field", "un\tone\noui\ndeux\ttwo\n", 2, "one field", {}, {}},
        {"a two-field line with the French field empty",
         "un\tone\n\tthe cat\n",
         2,
         "French",
         {},
         {}},
        {"an older export's tags line is a header",
         "tags:verbs french\nun\tone\n",
         -1,
         "",
         {{2, "un", "", "one"}},
         {separatedByTabs}},
        // What a file without headers leaves to guess.
        {"semicolons",
         "un;one\ndeux;two\n",
         -1,
         "",
         {{1, "un", "", "one"}, {2, "deux", "", "two"}},
         {"separated by semicolons"}},
        {"commas, quoted",
         "\"un, deux\",one and two\ntrois,three\n",
         -1,
         "",
         {{1, "un, deux", "", "one and two"}, {2, "trois", "", "three"}},
         {"separated by commas"}},
        {"a mix of two and three semicolon fields",
         "un;one\ndeux;d;two\n",
         -1,
         "",
         {{1, "un", "", "one"}, {2, "deux", "d", "two"}},
         {"separated by semicolons"}},
        {"a tab before a comma",
         "le chat, noir\tthe cat\n",
         -1,
         "",
         {{1, "le chat, noir", "", "the cat"}},
         {separatedByTabs}},
        {"the separator header wins",
         "#separator:semicolon\nun,deux;one\n",
         -1,
         "",
         {{2, "un,deux", "", "one"}},
         {}},
        {"fields with tags or entities are HTML",
         "le<br>chat\tthe  &eacute;t&eacute;\na  <  b\tless\n",
         -1,
         "",
         {{1, "le, chat", "", "the \x82t\x82"}, {2, "a  <  b", "", "less"}},
         {separatedByTabs, "2 fields read as HTML"}},
        {"the html header wins",
         "#html:false\nle<br>chat\tthe cat\n",
         -1,
         "",
         {{2, "le<br>chat", "", "the cat"}},
         {separatedByTabs}},
        {"a first line of column names",
         "Anglais\tFran\xC3\xA7"
         "ais\nthe cat\tle chat\n",
         -1,
         "",
         {{2, "le chat", "", "the cat"}},
         {separatedByTabs, "line 1 names the columns"}},
        {"a card's sides",
         "Front\tPronunciation\tBack\nle chat\tle sha\tthe cat\n",
         -1,
         "",
         {{2, "le chat", "le sha", "the cat"}},
         {separatedByTabs, "line 1 names the columns"}},
        {"a first line that only starts with a name is an item",
         "French\tle fran\xC3\xA7"
         "ais\n",
         -1,
         "",
         {{1, "French", "",
           "le fran\x87"
           "ais"}},
         {separatedByTabs}},
        // Tags that break words, and signs the code page keeps only as controls.
        {"block tags break words",
         "#html:true\nle chat<hr>the cat\t<p>un</p><p>deux</p>\n",
         -1,
         "",
         {{2, "le chat, the cat", "", "un, deux"}},
         {separatedByTabs}},
        {"control glyphs become plain signs",
         "\xE2\x80\xA2 un\t\xE2\x86\x90 back \xE2\x97\x8B\n",
         -1,
         "",
         {{1, "* un", "", "<- back o"}},
         {separatedByTabs}},
        {"a control glyph without a plain sign",
         "un\tone\n\xE2\x98\xBA\tsmile\n",
         2,
         "U+263A",
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto reading = readImportText(c.bytes);
        // The variant needs a value before one of the branches sets it. No case expects line -2,
        // so this value could never pass for a result.
        std::variant<std::vector<ExchangeItem>, ExchangeProblem> result =
            ExchangeProblem{-2, "not read"};
        std::vector<std::string> notes;
        if (const auto* problem = std::get_if<ExchangeProblem>(&reading)) {
            result = *problem;
        } else {
            const auto& table = std::get<ExchangeTable>(reading);
            // Called without an order, so that the table's column names or each line's count of
            // fields decide.
            result = exchangeItems(table);
            notes = readingNotes(table);
        }
        // A refusal by the reader and one by exchangeItems both end up in result, so a case need
        // not say which step refuses.
        if (const auto* problem = std::get_if<ExchangeProblem>(&result)) {
            // If a case that should be read is refused, this comparison with -1 fails. The next
            // one cannot catch it, since an empty part is found in any message.
            EXPECT_EQ(problem->line, c.refusedAt) << problem->message;
            EXPECT_NE(problem->message.find(c.because), std::string::npos) << problem->message;
            continue;
        }
        // The reverse mistake: the file was read although the case names a line to refuse.
        ASSERT_EQ(c.refusedAt, -1) << "read, not refused";
        const auto& items = std::get<std::vector<ExchangeItem>>(result);
        ASSERT_EQ(items.size(), c.items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].line, c.items[i].line);
            EXPECT_EQ(items[i].french, c.items[i].french);
            EXPECT_EQ(items[i].phonetic, c.items[i].phonetic);
            EXPECT_EQ(items[i].english, c.items[i].english);
        }
        // The count is compared first, so an extra note fails the case too, and the loop below
        // cannot run past the expected ones.
        ASSERT_EQ(notes.size(), c.notes.size()) << testing::PrintToString(notes);
        for (std::size_t i = 0; i < notes.size(); ++i)
            EXPECT_NE(notes[i].find(c.notes[i]), std::string::npos) << notes[i];
    }
}

TEST(ExchangeReader, AnOrderOrHeaderGivenWinsOverWhatIsGuessed)
{
    const auto reading = readExchangeText("French\tEnglish\nthe cat\tle chat\nq\tp\ta\n");
    const auto& table = std::get<ExchangeTable>(reading);
    // Three lines make two records, because the first is recognised as column names.
    ASSERT_EQ(table.records.size(), 2u);  // the names are still no item
    const auto items =
        std::get<std::vector<ExchangeItem>>(exchangeItems(table, *columnOrderFrom("ef")));
    EXPECT_EQ(items[0].french, "le chat");
    EXPECT_EQ(items[1].french, "p");
    EXPECT_EQ(items[1].english, "q");
    // With the columns named in a header, a line of names is an item.
    const auto named = readExchangeText("#columns:French\tEnglish\nFrench\tEnglish\n");
    // The first line is the header and the second is the only record, although both hold the same
    // two names.
    EXPECT_EQ(std::get<ExchangeTable>(named).records.size(), 1u);
    EXPECT_EQ(readingNotes(std::get<ExchangeTable>(named)).size(), 1u);  // the separator only
}

TEST(ExchangeReader, ManyJoinedItemsAreCounted)
{
    std::string bytes;
    for (int i = 0; i < 5; ++i)
        bytes += "\"a\nb\"\tc\n";
    const auto table = std::get<ExchangeTable>(readExchangeText(bytes));
    EXPECT_EQ(joinedRecords(table), 5u);
    const auto notes = readingNotes(table);
    ASSERT_EQ(notes.size(), 5u);  // the separator, three named, the rest counted
    EXPECT_EQ(notes[3], "lines 5 to 6 are one item: a quoted field holds their line ends");
    // Five joined items less the three named leave two.
    EXPECT_EQ(notes[4], "2 more items are each made of several lines");
}

// A file of tiny lines is refused at the first item beyond the most a list
// holds, before it takes up memory by the hundred megabytes.
TEST(ExchangeReader, AListOfMoreItemsThanAnImportTakesIsRefusedAtTheFirstOneBeyond)
{
    std::string bytes = "#separator:tab\n";
    for (std::size_t item = 0; item < maxExchangeRecords; ++item)
        bytes += "a\tb\n";
    // Exactly the maximum is still accepted; only one more is refused.
    const auto full = readExchangeText(bytes);
    ASSERT_TRUE(std::holds_alternative<ExchangeTable>(full));
    EXPECT_EQ(std::get<ExchangeTable>(full).records.size(), maxExchangeRecords);

    // The text already ends in a line end, so the leading one here makes a blank line.
    bytes += "\n# a comment and a blank line count as no item\nc\td\n";
    const auto refused = readExchangeText(bytes);
    ASSERT_TRUE(std::holds_alternative<ExchangeProblem>(refused));
    EXPECT_EQ(std::get<ExchangeProblem>(refused).line, static_cast<int>(maxExchangeRecords) + 4);
}

TEST(ColumnOrder, ReadsOneLetterAColumn)
{
    struct Case {
        std::string_view text;
        // The order written back in its normal form, or nullopt when the text is refused.
        std::optional<std::string_view> order;
    };
    // Letter case, commas and blanks do not matter, and x is written back as "-", a column to
    // skip. Refused are an empty text, a letter given twice, an unknown letter, and an order with
    // neither f nor e: "pn" fails while "e" alone passes.
    const Case cases[] = {
        {"fpe", "fpe"},       {"F, P, E", "fpe"},   {"ef", "ef"},       {"-fxe", "-f-e"},
        {"fpen", "fpen"},     {"e", "e"},           {"", std::nullopt}, {"ff", std::nullopt},
        {"pn", std::nullopt}, {"fq", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto order = columnOrderFrom(c.text);
        // Comparing presence first also protects the dereference of c.order below.
        ASSERT_EQ(order.has_value(), c.order.has_value());
        if (order) {
            EXPECT_EQ(columnOrderText(*order), *c.order);
        }
    }
}

TEST(ColumnOrder, NamesColumnsInEnglishAndFrenchAnyCase)
{
    // Blanks at the ends are ignored and letter case is folded for Ç too, not only for ASCII.
    EXPECT_TRUE(isColumnName(" FRAN\xC3\x87"
                             "AIS "));
    EXPECT_TRUE(isColumnName("Back"));
    EXPECT_FALSE(isColumnName(""));
    EXPECT_FALSE(isColumnName("chat"));
    // A line names the columns when it has a name for French and one for English; further columns
    // such as Tags do no harm. Each refused line here lacks one of the two. This keeps an ordinary
    // first item from being dropped as a heading.
    EXPECT_TRUE(namesColumns({"Front", "Back", "Tags"}));
    EXPECT_FALSE(namesColumns({"French", "Fran\xC3\xA7"
                                         "ais"}));  // French twice, and nothing else
    EXPECT_TRUE(namesColumns({"French", "English", "Part of speech"}));
    EXPECT_TRUE(namesColumns({"Front", "French", "English"}));
    EXPECT_FALSE(namesColumns({"mot", "word"}));  // a first item, both names of French
    EXPECT_FALSE(namesColumns({"French", "le fran\xC3\xA7"
                                         "ais"}));
    EXPECT_FALSE(namesColumns({"Tags", "Notes"}));  // neither French nor English
    EXPECT_FALSE(namesColumns({"English"}));
}

TEST(ColumnOrder, AnOrderGivenAppliesToEveryLine)
{
    const auto reading = readExchangeText("the cat\tle chat\nthe dog\tle chien\tle shyE~\n");
    const auto& table = std::get<ExchangeTable>(reading);
    // By its own count of fields the first line would be French then English. "efp" overrides
    // that, and the line simply has no third column.
    const auto items =
        std::get<std::vector<ExchangeItem>>(exchangeItems(table, *columnOrderFrom("efp")));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].french, "le chat");
    // A column the line does not reach gives an empty text and no refusal.
    EXPECT_EQ(items[0].phonetic, "");
    EXPECT_EQ(items[1].english, "the dog");
    EXPECT_EQ(items[1].phonetic, "le shyE~");
}

}  // namespace
}  // namespace vek
