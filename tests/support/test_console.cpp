/*
 * Feeds a console from a queue of keys and records what it does. Typed text joins the queue,
 * nextKey takes from its front and saves screen copies on the way, and the sound and speech
 * doubles log what they are given. Keys are normally queued before the console runs, since an
 * empty queue yields Stop.
 */
#include "support/test_console.hpp"

#include "console/key_decoder.hpp"

#include <algorithm>
#include <stdexcept>

namespace vek::test {

void ScriptedTerminal::type(std::string_view text)
{
    for (const char c : text) {
        if (c == '\n')
            keys.push_back({KeyEvent::Kind::Enter, 0});
        else if (c == '\b')
            keys.push_back({KeyEvent::Kind::Backspace, 0});
        else if (c == '\x15')
            keys.push_back({KeyEvent::Kind::EraseLine, 0});
        else
            keys.push_back({KeyEvent::Kind::Character, static_cast<std::uint8_t>(c)});
    }
}

void ScriptedTerminal::typeNow(std::string_view text)
{
    // With "ab" queued, typeNow("c") leaves c, a, b.
    std::deque<KeyEvent> later;
    later.swap(keys);
    type(text);
    keys.insert(keys.end(), later.begin(), later.end());
    // type makes exactly one key per byte, so the byte count is also the key count.
    keysTypedNow += text.size();
}

void ScriptedTerminal::typeSent(std::string_view bytes)
{
    for (const KeyEvent& key : decodeKeys(bytes))
        keys.push_back(key);
}

void ScriptedTerminal::show(const VirtualScreen& screen)
{
    lastShown = screen;
    if (shown.size() < screensKept) shown.push_back(screen);
}

KeyEvent ScriptedTerminal::nextKey(const VirtualScreen& screen)
{
    lastShown = screen;
    // Only the first request of a line saves a prompt, even if the queue is empty and Stop
    // follows.
    if (atLineStart && screensAtPrompts.size() < screensKept) screensAtPrompts.push_back(screen);
    atLineStart = false;
    if (keys.empty()) return {KeyEvent::Kind::Stop, 0};
    const KeyEvent key = keys.front();
    keys.pop_front();
    if (keysTypedNow > 0) --keysTypedNow;
    if (key.kind == KeyEvent::Kind::Enter) {
        atLineStart = true;
        if (screensAtKeys.size() < screensKept) screensAtKeys.push_back(screen);
        // The ENTER has already left the queue, so keys the hook adds with typeNow come next.
        if (onEnter) onEnter();
    }
    return key;
}

bool RecordingSpeaker::playSamples(std::span<const std::int16_t> samples, unsigned rate,
                                   const std::function<bool()>& keepGoing)
{
    if (!deviceFound) return false;
    spoken.push_back({samples.size(), rate, 0});
    // Runs before the first keepGoing, so the hook can stop the line with nothing played.
    if (whileSpeaking) whileSpeaking();
    constexpr std::size_t step = 1000;
    // 2500 samples go 1000, 2000, 2500; a refusal at the third question leaves 2000. The reference
    // points into spoken, so keepGoing must not add entries.
    for (std::size_t& played = spoken.back().played; played < samples.size();) {
        if (!keepGoing()) break;
        played = std::min(played + step, samples.size());
    }
    return true;
}

std::optional<SpokenLine> ScriptedSpeech::speak(std::string_view french)
{
    if (!engineFound) return std::nullopt;
    lines.emplace_back(french);
    // Length counts UTF-8 bytes, not letters: "été" is 5 bytes and gives 5000 samples.
    return SpokenLine{std::vector<std::int16_t>(french.size() * 1000, 1000), 22050};
}

std::optional<std::string> ScriptedSpeech::ipa(std::string_view french)
{
    if (!engineFound) return std::nullopt;
    const auto found = ipaOf.find(french);
    return found == ipaOf.end() ? std::string() : found->second;
}

// TestBackends is the first base, so the backends exist before Console receives them and outlive
// it.
TestConsole::TestConsole()
    : Console(
          ConsoleBackends{terminal, speaker, pauser, launcher, files, testClock, &speech, &loader})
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
    // Screens beyond screensKept were not saved and throw too. The returned reference may dangle
    // once another ENTER is stored.
    if (n >= terminal.screensAtKeys.size()) throw std::out_of_range("fewer ENTERs were typed");
    return terminal.screensAtKeys[n];
}

const VirtualScreen& TestConsole::screenAtPrompt(std::size_t n) const
{
    if (n >= terminal.screensAtPrompts.size()) throw std::out_of_range("fewer prompts were shown");
    return terminal.screensAtPrompts[n];
}

}  // namespace vek::test
