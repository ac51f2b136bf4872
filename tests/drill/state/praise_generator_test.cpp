#include "drill/state/praise_generator.hpp"

#include <array>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace vek {
namespace {

// The items of a pass answered right in a made-up order, then again.
constexpr std::array<float, 12> rightAnswers = {2, 4, 10, 2, 20, 8, 8, 14, 2, 16, 6, 2};

std::vector<int> drawsFor(PraiseGenerator& generator)
{
    std::vector<int> draws;
    for (const float item : rightAnswers)
        draws.push_back(generator.drawPraiseNumber(item));
    return draws;
}

TEST(PraiseGenerator, AFreshStartRepeatsThePraisesOfTheSameAnswers)
{
    PraiseGenerator firstRun;
    PraiseGenerator secondRun;
    const std::vector<int> first = drawsFor(firstRun);
    EXPECT_EQ(drawsFor(secondRun), first);
    // Within one run the same answers go on to other praises.
    EXPECT_NE(drawsFor(firstRun), first);
}

TEST(PraiseGenerator, TheSameItemCanBringDifferentPraisesWithinARun)
{
    PraiseGenerator generator;
    std::set<int> praises;
    for (int draw = 0; draw < 20; ++draw)
        praises.insert(generator.drawPraiseNumber(2));
    EXPECT_GT(praises.size(), 3u);
}

TEST(PraiseGenerator, TheItemNumberChangesTheDraw)
{
    // From the same state, the seed alone decides; a generator that ignored
    // the item number would give one praise for all ten.
    std::set<int> praises;
    for (int item = 2; item <= 20; item += 2)
        praises.insert(PraiseGenerator{}.drawPraiseNumber(static_cast<float>(item)));
    EXPECT_GT(praises.size(), 3u);
}

TEST(PraiseGenerator, DrawsEveryNumberFrom1To10AboutEquallyOften)
{
    PraiseGenerator generator;
    std::array<int, 11> counts{};
    for (int pass = 0; pass < 1000; ++pass) {
        for (int item = 2; item <= 20; item += 2) {
            const int praise = generator.drawPraiseNumber(static_cast<float>(item));
            ASSERT_GE(praise, 1);
            ASSERT_LE(praise, 10);
            ++counts[static_cast<std::size_t>(praise)];
        }
    }
    for (int praise = 1; praise <= 10; ++praise) {
        SCOPED_TRACE(praise);
        EXPECT_GT(counts[static_cast<std::size_t>(praise)], 850);
        EXPECT_LT(counts[static_cast<std::size_t>(praise)], 1150);
    }
}

}  // namespace
}  // namespace vek
