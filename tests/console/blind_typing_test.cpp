/*
 * Checks which keys make a BlindTyping say that the user leaves: each key goes through leaves(),
 * which gathers a line until Enter, answers true for a line of just x or X, and answers true at
 * once for a stop.
 */
#include "console/blind_typing.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vek {
namespace {

// The cast keeps bytes above 127 positive where char is signed.
KeyEvent character(char byte)
{
    return KeyEvent{KeyEvent::Kind::Character, static_cast<std::uint8_t>(byte)};
}

const KeyEvent enter{KeyEvent::Kind::Enter};
const KeyEvent backspace{KeyEvent::Kind::Backspace};

TEST(BlindTyping, OnlyALineOfXAloneOrAStopLeaves)
{
    struct Case {
        std::string name;
        std::vector<KeyEvent> keys;
        bool leaves;  // at the last key
    };
    const Case cases[] = {
        {"x", {character('x'), enter}, true},
        {"X", {character('X'), enter}, true},
        {"xx", {character('x'), character('x'), enter}, false},
        {"xx, rubbed out to x", {character('x'), character('x'), backspace, enter}, true},
        {"a long line ending in x", {character('a'), character('b'), character('x'), enter}, false},
        {"enter alone", {enter}, false},
        {"m", {character('m'), enter}, false},
        {"a line, then x", {character('a'), enter, character('x'), enter}, true},
        {"a stop", {character('a'), KeyEvent{KeyEvent::Kind::Stop}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BlindTyping typing;
        bool left = false;
        // Each key overwrites the answer, so only the one for the last key counts.
        for (const KeyEvent& key : c.keys)
            left = typing.leaves(key);
        EXPECT_EQ(left, c.leaves);
    }
}

// Without the first clear the line would be xx, which doesn't leave.
TEST(BlindTyping, ClearForgetsTheLineSoFar)
{
    BlindTyping typing;
    typing.leaves(character('x'));
    typing.clear();
    typing.leaves(character('x'));
    EXPECT_TRUE(typing.leaves(enter));
    typing.leaves(character('a'));
    typing.clear();
    EXPECT_FALSE(typing.leaves(enter));
}

}  // namespace
}  // namespace vek
