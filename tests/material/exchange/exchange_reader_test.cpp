#include "material/exchange/column_order.hpp"
#include "material/exchange/exchange_items.hpp"
#include "material/exchange/exchange_reader.hpp"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace vek {
namespace {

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
    const Case cases[] = {
        {"three fields",
         "bonjour\tbo\xC3\xB1-zhUr\thello\n",
         {{1, "bonjour", "bo\xA4-zhUr", "hello"}}},
        {"two fields", "le chat\tthe cat\n", {{1, "le chat", "", "the cat"}}},
        {"a fourth field is a note",
         "le chat\tle sha\tthe cat\tanimal\n",
         {{1, "le chat", "le sha", "the cat (animal)"}}},
        {"one field is French", "oui\n", {{1, "oui", "", ""}}},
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
        {"blanks inside and around fields kept",
         " la  mer \tthe sea\n",
         {{1, " la  mer ", "", "the sea"}}},
        {"comma separator and quoting",
         "#separator:comma\n\"un, deux\",,\"say \"\"hi\"\"\"\n",
         {{2, "un, deux", "", "say \"hi\""}}},
        {"separator by name, any case",
         "#separator:Semicolon\na;b\n#separator:pipe\nc;d\n",
         {{2, "a", "", "b"}, {4, "c", "", "d"}}},
        {"pipe separator", "#separator:Pipe\na|b|c\n", {{2, "a", "b", "c"}}},
        {"a line break inside quotes is a blank",
         "\"la\r\nmaison\"\tthe house\nle chat\tthe cat\n",
         {{1, "la maison", "", "the house"}, {3, "le chat", "", "the cat"}}},
        {"a quote inside an unquoted field is a character",
         "l\"eau\twater\n",
         {{1, "l\"eau", "", "water"}}},
        {"character references in every file",
         "caf&#233;\t&#x41;BC &amp; &eacute;\n",
         {{1, "caf\x82", "", "ABC &amp; &eacute;"}}},
        {"a broken reference stays as written",
         "&#;\t&#xZZ; &#1114112; &#12\n",
         {{1, "&#;", "", "&#xZZ; &#1114112; &#12"}}},
        {"html: tags, entities, blanks",
         "#html:true\n<b>le</b>&nbsp;chat<br>noir\tthe &amp; <i>black</i>  cat&lt;3<div>x</div>\n",
         {{2, "le chat noir", "", "the & black cat<3 x"}}},
        {"html: a lone < is text", "#html:true\na < b\tless\n", {{2, "a < b", "", "less"}}},
        {"columns named in English or French",
         "#separator:tab\n#columns:English\tPrononciation\tFran\xC3\xA7"
         "ais\nthe cat\tle sha\tle chat\n",
         {{3, "le chat", "le sha", "the cat"}}},
        {"column names that say nothing give the layout",
         "#columns:Front\tBack\nle chat\tthe cat\n",
         {{2, "le chat", "", "the cat"}}},
        {"reserved columns are skipped",
         "#separator:tab\n#html:false\n#guid column:1\n#tags column:5\n#deck:French\n"
         "abc\tle chat\tle sha\tthe cat\tanimals\n",
         {{6, "le chat", "le sha", "the cat"}}},
        {"folded as the keyboard folds",
         "\xC3\x80 bient\xC3\xB4t\t\xE2\x80\x9Csee you\xE2\x80\x9D\xE2\x80\xA6 "
         "\xC5\x93uvre\xC2\xA0!\n",
         {{1, "A bient\x93t", "", "\"see you\"... oeuvre !"}}},
        {"a lone CR inside a line is a blank", "a\rb\tc\n", {{1, "a b", "", "c"}}},
        {"a reference to a tab is a blank", "a&#9;b\tc\n", {{1, "a b", "", "c"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = itemsOf(c.bytes);
        if (const auto* problem = std::get_if<ExchangeProblem>(&result)) {
            ADD_FAILURE() << "line " << problem->line << ": " << problem->message;
            continue;
        }
        const auto& items = std::get<std::vector<ExchangeItem>>(result);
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
        char32_t character;
    };
    const Case cases[] = {
        {"not UTF-8", "a\tb\nc\td\n\xFF\tx\n", 3, 0},
        {"an overlong form", "a\tb\n\xC0\xAF\n", 2, 0},
        {"a surrogate", "\xED\xA0\x80\n", 1, 0},
        {"a character the code page lacks", "a\tb\n\xE4\xB8\xAD\tc\n", 2, U'\u4E2D'},
        {"a control character", "a\x01\tb\n", 1, U'\x01'},
        {"a reference the code page lacks", "a\tb\nc\t&#x4E2D;\n", 2, U'\u4E2D'},
        {"a quote that never closes", "a\tb\n\"c\td\ne\tf\n", 2, 0},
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
        ASSERT_TRUE(std::holds_alternative<ExchangeProblem>(result));
        const auto& problem = std::get<ExchangeProblem>(result);
        EXPECT_EQ(problem.line, c.line) << problem.message;
        EXPECT_EQ(problem.character, c.character);
        EXPECT_FALSE(problem.message.empty());
    }
}

TEST(ColumnOrder, ReadsOneLetterAColumn)
{
    struct Case {
        std::string_view text;
        std::optional<std::string_view> order;
    };
    const Case cases[] = {
        {"fpe", "fpe"},       {"F, P, E", "fpe"},   {"ef", "ef"},       {"-fxe", "-f-e"},
        {"fpen", "fpen"},     {"e", "e"},           {"", std::nullopt}, {"ff", std::nullopt},
        {"pn", std::nullopt}, {"fq", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto order = columnOrderFrom(c.text);
        ASSERT_EQ(order.has_value(), c.order.has_value());
        if (order) {
            EXPECT_EQ(columnOrderText(*order), *c.order);
        }
    }
}

TEST(ColumnOrder, AnOrderGivenAppliesToEveryLine)
{
    const auto reading = readExchangeText("the cat\tle chat\nthe dog\tle chien\tle shyE~\n");
    const auto& table = std::get<ExchangeTable>(reading);
    const auto items =
        std::get<std::vector<ExchangeItem>>(exchangeItems(table, *columnOrderFrom("efp")));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].french, "le chat");
    EXPECT_EQ(items[0].phonetic, "");
    EXPECT_EQ(items[1].english, "the dog");
    EXPECT_EQ(items[1].phonetic, "le shyE~");
}

}  // namespace
}  // namespace vek
