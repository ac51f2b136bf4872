/*
 * Gathers typed characters into a line of at most two, and at ENTER compares it with a lone X
 * before emptying it, so that each ENTER starts a new line.
 */
#include "console/blind_typing.hpp"

namespace vek {

bool BlindTyping::leaves(const KeyEvent& key)
{
    switch (key.kind) {
    case KeyEvent::Kind::Character:
        // Two characters are enough to tell a lone X from longer text: xyz is held as xy, and
        // ENTER does not leave.
        if (line_.size() < 2) line_ += static_cast<char>(key.byte);
        return false;
    case KeyEvent::Kind::Backspace:
        if (!line_.empty()) line_.pop_back();
        return false;
    case KeyEvent::Kind::Enter: {
        const bool leave = line_ == "x" || line_ == "X";
        line_.clear();
        return leave;
    }
    case KeyEvent::Kind::Stop:
        return true;
    case KeyEvent::Kind::EraseLine:
    case KeyEvent::Kind::EraseWord:
        line_.clear();
        return false;
    case KeyEvent::Kind::Refused:
    case KeyEvent::Kind::Ignored:
    case KeyEvent::Kind::Left:
    case KeyEvent::Kind::Right:
    case KeyEvent::Kind::Home:
    case KeyEvent::Kind::End:
    case KeyEvent::Kind::Delete:
        return false;
    }
    return false;
}

}  // namespace vek
