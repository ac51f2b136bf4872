#include "support/test_console.hpp"

#include <stdexcept>

namespace vek::test {

void ScriptedTerminal::type(std::string_view text)
{
    for (const char c : text) {
        if (c == '\n')
            keys.push_back({KeyEvent::Kind::Enter, 0});
        else if (c == '\b')
            keys.push_back({KeyEvent::Kind::Backspace, 0});
        else
            keys.push_back({KeyEvent::Kind::Character, static_cast<std::uint8_t>(c)});
    }
}

void ScriptedTerminal::show(const VirtualScreen& screen)
{
    lastShown = screen;
    if (shown.size() < screensKept) shown.push_back(screen);
}

KeyEvent ScriptedTerminal::nextKey(const VirtualScreen& screen)
{
    lastShown = screen;
    if (atLineStart && screensAtPrompts.size() < screensKept) screensAtPrompts.push_back(screen);
    atLineStart = false;
    if (keys.empty()) return {KeyEvent::Kind::Stop, 0};
    const KeyEvent key = keys.front();
    keys.pop_front();
    if (key.kind == KeyEvent::Kind::Enter) {
        atLineStart = true;
        if (screensAtKeys.size() < screensKept) screensAtKeys.push_back(screen);
        if (onEnter) onEnter();
    }
    return key;
}

TestConsole::TestConsole()
    : Console(ConsoleBackends{terminal, speaker, pauser, launcher, files, testClock})
{
}

void TestConsole::typeLines(std::initializer_list<std::string_view> lines)
{
    for (const auto line : lines) {
        terminal.type(line);
        terminal.type("\n");
    }
}

void TestConsole::typeLines(const std::vector<std::string>& lines)
{
    for (const auto& line : lines) {
        terminal.type(line);
        terminal.type("\n");
    }
}

const VirtualScreen& TestConsole::screenAtEnter(std::size_t n) const
{
    if (n >= terminal.screensAtKeys.size()) throw std::out_of_range("fewer ENTERs were typed");
    return terminal.screensAtKeys[n];
}

const VirtualScreen& TestConsole::screenAtPrompt(std::size_t n) const
{
    if (n >= terminal.screensAtPrompts.size()) throw std::out_of_range("fewer prompts were shown");
    return terminal.screensAtPrompts[n];
}

}  // namespace vek::test
