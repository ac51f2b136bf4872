/*
 * Checks the built-in list of French nouns word by word: article, letters, width and duplicates,
 * then the order of the whole list. The letters are single bytes of the DOS code page, so an
 * accented letter is one value above 127.
 */
#include "drill/extras/common_word_list.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace vek {
namespace {

// The h counts as a vowel because a mute h takes l' too. A word beginning with another accented
// vowel needs its code added here.
bool isVowel(unsigned char letter)
{
    return std::string_view("aeiouh").find(static_cast<char>(letter)) != std::string_view::npos ||
           letter == 130 || letter == 147;  // é, ô
}

// The noun without its article, its accents taken off: how the list is sorted.
std::string sortKey(std::string_view word)
{
    const std::size_t start = word.starts_with("l'") ? 2 : 3;
    std::string key;
    for (const unsigned char letter : word.substr(start)) {
        // These ten codes are the same ones the letter check below allows in octal, so keep both
        // in step. A code left out here would sort after z.
        switch (letter) {
        case 130:
        case 136:
        case 138:
            key += 'e';
            break;
        case 131:
        case 133:
            key += 'a';
            break;
        case 140:
            key += 'i';
            break;
        case 147:
            key += 'o';
            break;
        case 150:
        case 151:
            key += 'u';
            break;
        case 135:
            key += 'c';
            break;
        default:
            key += static_cast<char>(letter);
        }
    }
    return key;
}

TEST(CommonWordList, EveryWordHasItsArticleAndTheLettersTheDrillShows)
{
    EXPECT_GE(commonWords.size(), 150u);
    std::set<std::string_view> seen;
    for (const std::string_view word : commonWords) {
        SCOPED_TRACE(std::string(word));
        EXPECT_TRUE(seen.insert(word).second) << "twice in the list";
        const bool elided = word.starts_with("l'");
        // Stops the test at a word without an article, so the cut below and sortKey meet only
        // words long enough for it.
        ASSERT_TRUE(elided || word.starts_with("le ") || word.starts_with("la "));
        const std::string_view noun = word.substr(elided ? 2 : 3);
        ASSERT_FALSE(noun.empty());
        // l' before a vowel or a mute h, le and la before a consonant.
        const bool vowelFirst = isVowel(static_cast<unsigned char>(noun.front()));
        const bool aspiratedH = noun == "hamburger";  // keeps the article whole
        EXPECT_EQ(elided, vowelFirst && !aspiratedH);
        for (const unsigned char letter : noun)
            EXPECT_TRUE((letter >= 'a' && letter <= 'z') ||
                        std::string_view("\202\203\205\207\210\212\214\223\226\227")
                                .find(static_cast<char>(letter)) != std::string_view::npos)
                << "byte " << int(letter);
        EXPECT_LT(word.size(), 20u) << "wider than its column";
    }
    // Equal keys may stand side by side, such as one noun with le and with la.
    EXPECT_TRUE(std::is_sorted(commonWords.begin(), commonWords.end(), [](auto left, auto right) {
        return sortKey(left) < sortKey(right);
    }));
}

}  // namespace
}  // namespace vek
