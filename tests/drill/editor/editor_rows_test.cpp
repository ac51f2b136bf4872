/*
 * Checks, case by case, how wrappedRows cuts a text into rows of a given width.
 */
#include "drill/editor/editor_rows.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vek {
namespace {

TEST(WrappedRowsTest, BreaksAtBlanksKeepsTheFirstRowsLeadAndIndentsTheRest)
{
    struct Case {
        std::string label;
        std::string text;
        std::size_t width;
        std::string indent;
        std::vector<std::string> rows;
    };
    // At width 12, "   one two three four" breaks after "two", as "three" would reach past column
    // 12; "three four" behind its indent of 3 would need 13, so it breaks again. An indent of 4 in
    // a row of 4 would leave no room for text. An empty text still gives one row.
    const Case cases[] = {
        {"fits", "   a short one", 20, "  ", {"   a short one"}},
        {"exactly the width", "abcd efgh", 9, "  ", {"abcd efgh"}},
        {"at the last blank that fits",
         "   one two three four",
         12,
         "   ",
         {"   one two", "   three", "   four"}},
        {"the lead's blanks are no place to break",
         "   abcdefghij",
         8,
         " ",
         {"   abcde", " fghij"}},
        {"a word longer than a row is cut", "abcdefghijkl", 5, "", {"abcde", "fghij", "kl"}},
        {"blanks at a break are dropped", "one   two", 5, "", {"one", "two"}},
        {"an indent as wide as the row is left out", "aaaa bbbb", 4, "    ", {"aaaa", "bbbb"}},
        {"empty", "", 10, "  ", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(wrappedRows(c.text, c.width, c.indent), c.rows);
    }
}

}  // namespace
}  // namespace vek
