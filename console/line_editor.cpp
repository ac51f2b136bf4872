#include "console/line_editor.hpp"

#include "console/terminal.hpp"
#include "console/virtual_screen.hpp"

namespace vek {

LineEditor::LineEditor(VirtualScreen& screen, Terminal& terminal)
    : screen_(screen), terminal_(terminal)
{
}

std::optional<std::string> LineEditor::readLine()
{
    std::string line;
    for (;;) {
        const KeyEvent key = terminal_.nextKey(screen_);
        switch (key.kind) {
        case KeyEvent::Kind::Character:
            if (line.size() < maxLineLength) {
                line += static_cast<char>(key.byte);
                screen_.write(std::string_view(&line.back(), 1));
            }
            break;
        case KeyEvent::Kind::Backspace:
            if (!line.empty()) {
                line.pop_back();
                screen_.eraseBack();
            }
            break;
        case KeyEvent::Kind::Enter:
            screen_.endLine();
            return line;
        case KeyEvent::Kind::Stop:
            return std::nullopt;
        case KeyEvent::Kind::Refused:
            terminal_.ringBell();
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
