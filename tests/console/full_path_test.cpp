/*
 * Pins the path helpers: fullPathOf makes a full path out of a typed one, isFullPath accepts only
 * the finished form, and the rest split a path or shorten it for display. The working folder and
 * the home are arguments, so results do not hang on where the tests run.
 */
#include "console/full_path.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace vek {
namespace {

TEST(FullPath, TypedPathsBecomeFullByTheirTextAlone)
{
    struct Case {
        std::string_view typed;
        std::optional<std::string> path;
    };
    // Steps above the root stay at the root, so four of them from /home/u/work still give
    // /words.txt. A tilde means the home only when it stands alone before a slash, and a backslash
    // is an ordinary letter. Text that ends on a folder rather than a file name gives nothing.
    const Case cases[] = {
        {"words.txt", "/home/u/work/words.txt"},
        {"./words.txt", "/home/u/work/words.txt"},
        {"lists//a/./words.txt", "/home/u/work/lists/a/words.txt"},
        {"../words.txt", "/home/u/words.txt"},
        {"../../../../words.txt", "/words.txt"},
        {"/tmp/words.txt", "/tmp/words.txt"},
        {"~/Downloads/words.txt", "/home/u/Downloads/words.txt"},
        {"~user/words.txt", "/home/u/work/~user/words.txt"},
        {"FR2.DAT\\x", "/home/u/work/FR2.DAT\\x"},
        {"", std::nullopt},
        {"lists/", std::nullopt},
        {".", std::nullopt},
        {"a/..", std::nullopt},
        {"~", std::nullopt},
        {"/", std::nullopt},
        {std::string_view("a\0b", 3), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(fullPathOf(c.typed, "/home/u/work", "/home/u"), c.path);
    }
    // With no home known, a tilde path gives nothing instead of a folder named "~".
    EXPECT_EQ(fullPathOf("~/words.txt", "/home/u/work", std::nullopt), std::nullopt);
    EXPECT_EQ(fullPathOf("words.txt", "/", std::nullopt), "/words.txt");
}

TEST(FullPath, OnlyFullPathsAreFull)
{
    for (const std::string_view path : {"/a", "/home/u/words.txt", "/~/x"})
        EXPECT_TRUE(isFullPath(path)) << path;
    for (const std::string_view path :
         {"", "/", "a/b", "words.txt", "/a/", "/a//b", "/a/./b", "/a/../b", "/a/.."})
        EXPECT_FALSE(isFullPath(path)) << path;
}

TEST(FullPath, PartsAndShownForm)
{
    EXPECT_EQ(folderOf("/home/u/words.txt"), "/home/u");
    EXPECT_EQ(folderOf("/words.txt"), "/");
    EXPECT_EQ(lastPartOf("/home/u/words.txt"), "words.txt");
    EXPECT_EQ(lastPartOf("words.txt"), "words.txt");
    EXPECT_EQ(shownPath("/home/u/.local/share/vek", "/home/u"), "~/.local/share/vek");
    EXPECT_EQ(shownPath("/home/u", "/home/u/"), "~");
    // "/home/u" is how this text begins, but the match must end where a part of the path ends.
    EXPECT_EQ(shownPath("/home/user2/x", "/home/u"), "/home/user2/x");
    EXPECT_EQ(shownPath("/home/u/x", std::nullopt), "/home/u/x");
}

}  // namespace
}  // namespace vek
