#include "console/size_notice.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vek {
namespace {

TEST(SizeNotice, WrapsAtBlanksAndCutsWhatDoesNotFit)
{
    struct Case {
        int rows;
        int columns;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {2, 20, {"VEK needs a terminal", "of 80 x 25; this one"}},  // the rest is cut
        {3, 8, {"VEK", "needs a", "terminal"}},
        {1, 2, {"VE"}},  // a word longer than the row is cut
        {0, 40, {}},
        {10, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        EXPECT_EQ(sizeNoticeRows(c.rows, c.columns), c.shown);
    }
}

TEST(SizeNotice, EveryRowFitsAndNoWordIsLostWhereThereIsRoom)
{
    for (int columns = 16; columns <= 79; ++columns) {
        SCOPED_TRACE(columns);
        const auto rows = sizeNoticeRows(25, columns);
        std::string joined;
        for (const auto& row : rows) {
            EXPECT_LE(std::ssize(row), columns);
            joined += (joined.empty() ? "" : " ") + row;
        }
        EXPECT_EQ(joined, "VEK needs a terminal of 80 x 25; this one is " +
                              std::to_string(columns) +
                              " x 25. Make it larger, or press Ctrl-C to leave.");
    }
}

}  // namespace
}  // namespace vek
