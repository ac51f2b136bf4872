/*
 * Builds RecordFields from plain strings and checks that the same bytes come back by index and
 * through strings(), also after one field is replaced, and that release() leaves it equal to a
 * fresh one.
 */
#include "material/exchange/record_fields.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vek {
namespace {

// The ends change width at 255 and 65,535 bytes of text: each side of both.
TEST(RecordFields, KeepsEveryFieldWhateverTheWidthOfItsEnds)
{
    // No fields and one empty field must stay distinct. The pairs step just over a limit in total:
    // 255 + 1 is 256 bytes, and 1 + 65,535 is 65,536 with an empty field at the very end. The zero
    // byte needs its explicit length of 3, or the string would stop at h.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {""},
        {"", "", ""},
        {"le chat", "", "the cat"},
        {std::string(255, 'a')},
        {std::string(255, 'a'), "b"},
        {std::string(65535, 'c')},
        {"d", std::string(65535, 'e'), ""},
        {std::string(70000, 'f'), "g", std::string("h\0i", 3)},
        std::vector<std::string>(256, "x"),
    };
    for (const auto& fields : cases) {
        const RecordFields compact(fields);
        // Stops on a wrong size, so that the loop below cannot index past the end.
        ASSERT_EQ(compact.size(), fields.size());
        EXPECT_EQ(compact.empty(), fields.empty());
        EXPECT_EQ(compact.strings(), fields);
        for (std::size_t i = 0; i < fields.size(); ++i)
            EXPECT_EQ(compact[i], fields[i]) << "field " << i << " of " << fields.size();
    }
}

TEST(RecordFields, ReplacesOneFieldAndLeavesTheOthers)
{
    RecordFields fields{"lə ʃa", "le chat", "the cat"};
    // The new text is 8 bytes where the old was 7 in UTF-8, so the fields behind it have to move.
    fields.replace(0, "luh shah");
    EXPECT_EQ(fields.strings(), (std::vector<std::string>{"luh shah", "le chat", "the cat"}));
    // Past 255 bytes the ends widen; back under, they narrow again.
    fields.replace(1, std::string(300, 'm'));
    EXPECT_EQ(fields[1].size(), 300u);
    EXPECT_EQ(fields[2], "the cat");
    fields.replace(1, "");
    EXPECT_EQ(fields.strings(), (std::vector<std::string>{"luh shah", "", "the cat"}));
    // A field's own text given back to it.
    fields.replace(0, fields[2]);
    EXPECT_EQ(fields[0], "the cat");
}

TEST(RecordFields, ReleasedHoldsNothing)
{
    RecordFields fields{std::string(1000, 'a'), "b"};
    fields.release();
    EXPECT_TRUE(fields.empty());
    EXPECT_EQ(fields.begin(), fields.end());
    EXPECT_EQ(fields, RecordFields());
}

}  // namespace
}  // namespace vek
