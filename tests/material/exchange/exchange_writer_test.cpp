/*
 * Checks that fields turned into a line by exchangeLine come back as the same item once that line
 * is read. The written cases compare the exact line first, then send it through readBack, which
 * chains readExchangeText and exchangeItems. Control bytes are the exception: their written form
 * is refused on reading. The last test sends whole unit files from VEK_DATA_DIR the same way.
 * Fields are code page bytes at both ends of the trip, while the line between them is UTF-8.
 */
#include "material/exchange/column_order.hpp"
#include "material/exchange/exchange_items.hpp"
#include "material/exchange/exchange_reader.hpp"
#include "material/exchange/exchange_writer.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace vek {
namespace {

// Both readings give a variant, so each is tested for a problem before its value is taken. A
// refusal is recorded as a failure and gives an empty list, which is why callers check the size
// before they index.
std::vector<ExchangeItem> readBack(std::string_view text)
{
    const auto reading = readExchangeText(text);
    const auto* table = std::get_if<ExchangeTable>(&reading);
    if (!table) {
        ADD_FAILURE() << std::get<ExchangeProblem>(reading).message;
        return {};
    }
    // French, phonetic, English is the order in which exchangeLine writes its arguments; another
    // order here would swap the fields on the way back.
    const auto items = exchangeItems(*table, *columnOrderFrom("fpe"));
    if (const auto* problem = std::get_if<ExchangeProblem>(&items)) {
        ADD_FAILURE() << "line " << problem->line << ": " << problem->message;
        return {};
    }
    return std::get<std::vector<ExchangeItem>>(items);
}

TEST(ExchangeWriter, WritesLinesOurReaderGivesBack)
{
    struct Case {
        std::string_view name;
        std::string_view french, phonetic, english;
        std::string_view written;
    };
    // A quote matters at the start of a field: "oui" is wrapped and its own quotes doubled, so
    // three stand at each end, while say "yes" stays as it is. An ampersand is replaced where it
    // would begin a reference, so c&a keeps its own.
    const Case cases[] = {
        {"three fields in UTF-8", "la m\x82t\x82o", "la may-tay-o", "the weather",
         "la m\xC3\xA9t\xC3\xA9o\tla may-tay-o\tthe weather"},
        {"the nasal mark", "bon", "bo\xA4", "good", "bon\tbo\xC3\xB1\tgood"},
        {"a tab is written as a blank", "a\tb", "", "c", "a b\t\tc"},
        {"blanks at the ends are written, and dropped when read", " un ", "", "one ",
         " un \t\tone "},
        {"a quote at a field's start is quoted", "\"oui\"", "", "say \"yes\"",
         "\"\"\"oui\"\"\"\t\tsay \"yes\""},
        {"a French line starting with # is no comment", "#1", "", "number one",
         "\"#1\"\t\tnumber one"},
        {"a line of blanks is no blank line, and no item", " ", "", "", "\" \"\t\t"},
        {"&# is no reference", "&#233;", "", "c&a", "&#38;#233;\t\tc&a"},
        {"a tag is no tag", "le <b>", "", "<br/> <x>", "le &#60;b>\t\t&#60;br/> <x>"},
        {"an entity is no entity", "&eacute;", "", "a&b; &amp", "&#38;eacute;\t\ta&b; &amp"},
        {"names beside an empty field need nothing", "", "Tags", "Back", "\tTags\tBack"},
        {"a tags line is no header", "Tags: deux", "", "two", "\"Tags: deux\"\t\ttwo"},
        {"a line of column names is no header", "French", "Phonetic", " English",
         "&#70;rench\t&#80;honetic\t &#69;nglish"},
        {"empty phonetic and English", "oui", "", "", "oui\t\t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string line = exchangeLine(c.french, c.phonetic, c.english);
        EXPECT_EQ(line, c.written);
        const auto items = readBack(line + "\n");
        // A line of blanks alone can never be typed: read back, it is empty.
        const bool typeable = c.french.find_first_not_of(' ') != std::string_view::npos ||
                              c.english.find_first_not_of(' ') != std::string_view::npos ||
                              c.phonetic.find_first_not_of(' ') != std::string_view::npos;
        // Must come before items[0] is touched: a wrong count leaves the test here, and later
        // cases are not run.
        ASSERT_EQ(items.size(), typeable ? 1u : 0u);
        if (!typeable) continue;
        // As typed: a tab is a blank, and the blanks at the ends go.
        const auto unTabbed = [](std::string_view text) {
            std::string plain(text);
            for (char& ch : plain)
                if (ch == '\t') ch = ' ';
            const auto first = plain.find_first_not_of(' ');
            // Without this return, substr would be given npos as its start and throw.
            if (first == std::string::npos) return std::string();
            // For " un " first is 1 and the last letter is at 2, so 2 + 1 - 1 = 2 characters are
            // kept.
            return plain.substr(first, plain.find_last_not_of(' ') + 1 - first);
        };
        EXPECT_EQ(items[0].french, unTabbed(c.french));
        EXPECT_EQ(items[0].phonetic, unTabbed(c.phonetic));
        EXPECT_EQ(items[0].english, unTabbed(c.english));
    }
    EXPECT_EQ(exchangeLine("", "", ""), "");
}

TEST(ExchangeWriter, AUnitsControlBytesAreWrittenAsGlyphsAndNeverReadBackAsThemselves)
{
    const std::string line = exchangeLine("\x01", "", "\x7F");
    EXPECT_EQ(line, "\xE2\x98\xBA\t\t\xE2\x8C\x82");
    const auto reading = readExchangeText(line + "\n");
    // The line still reads as a table; turning its fields into items is what gets refused.
    const auto items = exchangeItems(std::get<ExchangeTable>(reading), *columnOrderFrom("fpe"));
    ASSERT_TRUE(std::holds_alternative<ExchangeProblem>(items));
    EXPECT_EQ(std::get<ExchangeProblem>(items).line, 1);
}

// Splits a file at CR LF. A CR LF at the very end adds no empty line, because the loop stops once
// the size is reached, but empty lines before it are kept.
std::vector<std::string> unitLines(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::vector<std::string> lines;
    std::string text = bytes.str();
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        // If no CR LF follows, end is npos and the count is huge; substr then stops at the end of
        // the text.
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

TEST(ExchangeWriter, EveryBundledUnitComesBackByteForByte)
{
    int units = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VEK_DATA_DIR)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("FR") || !name.ends_with(".DAT")) continue;
        SCOPED_TRACE(name);
        ++units;
        const std::vector<std::string> lines = unitLines(entry.path());
        // Twenty items of three lines each; the loop below indexes all sixty.
        ASSERT_EQ(lines.size(), 60u);
        std::string exported;
        for (std::size_t i = 0; i < 60; i += 3)
            exported += exchangeLine(lines[i + 1], lines[i + 2], lines[i]) + "\r\n";
        const auto items = readBack(exported);
        ASSERT_EQ(items.size(), 20u);
        for (std::size_t item = 0; item < 20; ++item) {
            EXPECT_EQ(items[item].english, lines[3 * item]);
            EXPECT_EQ(items[item].french, lines[3 * item + 1]);
            EXPECT_EQ(items[item].phonetic, lines[3 * item + 2]);
        }
    }
    // Keeps the test from passing on a directory where no name matched.
    EXPECT_EQ(units, 20);
}

}  // namespace
}  // namespace vek
