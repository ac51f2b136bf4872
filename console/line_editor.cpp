#include "console/line_editor.hpp"

#include "console/terminal.hpp"
#include "console/virtual_screen.hpp"

#include <algorithm>

namespace vek {

LineEditor::LineEditor(VirtualScreen& screen, Terminal& terminal)
    : screen_(screen), terminal_(terminal)
{
}

namespace {

template <class T>
void addOnce(std::vector<T>& list, T value)
{
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace

std::optional<std::string> LineEditor::readLine(std::size_t maxLength)
{
    std::string line;
    std::vector<char32_t> typedAs;  // for each byte of the line: what was typed, 0 for itself
    notes_ = TypingNotes{};
    for (;;) {
        const KeyEvent key = terminal_.nextKey(screen_);
        switch (key.kind) {
        case KeyEvent::Kind::Character:
            if (line.size() < maxLength) {
                line += static_cast<char>(key.byte);
                typedAs.push_back(key.typed);
                screen_.write(std::string_view(&line.back(), 1));
            } else {
                notes_.cut = true;
                terminal_.ringBell();
            }
            break;
        case KeyEvent::Kind::Backspace:
            if (!line.empty()) {
                line.pop_back();
                typedAs.pop_back();
                screen_.eraseBack();
            }
            break;
        case KeyEvent::Kind::Enter:
            screen_.endLine();
            for (const char32_t typed : typedAs)
                if (typed != 0) addOnce(notes_.changed, typed);
            return line;
        case KeyEvent::Kind::Stop:
            return std::nullopt;
        case KeyEvent::Kind::Refused:
            addOnce(notes_.refused, key.typed);
            terminal_.ringBell();
            break;
        case KeyEvent::Kind::Ignored:
            if (key.byte == 0x1B)
                notes_.keySequences = true;
            else
                addOnce(notes_.controls, key.byte);
            break;
        }
    }
}

std::optional<std::string> promptReply(std::string_view typed)
{
    const auto first = typed.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::string{};
    const std::string_view text = typed.substr(first, typed.find_last_not_of(' ') - first + 1);

    bool insideQuotes = false;
    for (const char c : text) {
        if (c == '"')
            insideQuotes = !insideQuotes;
        else if (c == ',' && !insideQuotes)
            return std::nullopt;
    }
    if (text.front() == '"') {
        const auto closing = text.find('"', 1);
        return std::string(text.substr(1, closing == std::string_view::npos ? std::string_view::npos
                                                                            : closing - 1));
    }
    return std::string(text);
}

}  // namespace vek
