/*
 * Reads one line from the keyboard with editing in place, and interprets a typed reply. readLine
 * takes key events one at a time and applies them to an EditedLine, which changes the text and the
 * screen together. Notes on what was cut, changed, refused or ignored gather in notes_, which
 * starts afresh with each line. promptReply works on text alone and touches neither the screen nor
 * the notes.
 */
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

// The line as typed and where its characters stand: one cell each from where
// it began, wrapping as output wraps, following the screen when it scrolls.
class EditedLine {
  public:
    explicit EditedLine(VirtualScreen& screen)
        : screen_(screen),
          start_((screen.cursorRow() - 1) * screen.width() + screen.cursorColumn() - 1),
          scrollsSeen_(screen.scrolls())
    {
    }

    std::string text;
    // Kept as long as text by every edit, so that one index serves both.
    std::vector<char32_t> typedAs;  // for each byte of the line: what was typed, 0 for itself
    std::size_t cursor = 0;

    bool atEnd() const { return cursor == text.size(); }
    // A line that began on a row scrolled away since keeps its first
    // characters, but the cursor cannot go there.
    std::size_t firstShown() const
    {
        // start_ falls below zero once the first row has scrolled off: at -76, the first 76
        // characters are gone and index 76 stands in the top left cell.
        return start_ >= 0 ? 0 : std::min(text.size(), static_cast<std::size_t>(-start_));
    }

    // For the end of the line only: the byte is written wherever the screen's cursor stands.
    void append(std::uint8_t byte, char32_t typed)
    {
        text += static_cast<char>(byte);
        typedAs.push_back(typed);
        ++cursor;
        screen_.write(std::string_view(&text.back(), 1));
        followScrolls();
        placed_ = false;
    }
    void insert(std::uint8_t byte, char32_t typed)
    {
        text.insert(cursor, 1, static_cast<char>(byte));
        typedAs.insert(typedAs.begin() + static_cast<long>(cursor), typed);
        ++cursor;
        // Starts at the new character, since all after it move one cell on.
        redrawFrom(cursor - 1, 0);
    }
    void eraseLast()
    {
        text.pop_back();
        typedAs.pop_back();
        --cursor;
        screen_.eraseBack();
    }
    void erase(std::size_t from, std::size_t count)
    {
        if (count == 0) return;
        text.erase(from, count);
        typedAs.erase(typedAs.begin() + static_cast<long>(from),
                      typedAs.begin() + static_cast<long>(from + count));
        cursor = from;
        // As many blanks as characters taken out cover the old tail of the line.
        redrawFrom(from, count);
    }
    void moveTo(std::size_t index)
    {
        // firstShown is never above the size, so the bounds are in order even when the whole line
        // has scrolled away.
        cursor = std::clamp(index, firstShown(), text.size());
        place(cursor);
    }
    // ENTER: the cursor after the last character as typing it would have left
    // it, so that a line that filled its row is not ended twice.
    void finish()
    {
        // ENTER may come with the cursor far back in a line of several rows. Writing the last
        // character again brings the cursor to the true end.
        if (placed_ && !text.empty()) {
            place(text.size() - 1);
            screen_.write(std::string_view(&text.back(), 1));
            followScrolls();
        }
        screen_.endLine();
    }

  private:
    void followScrolls()
    {
        // Each scroll moves the line up one row: with a width of 80, a start at cell 164 becomes
        // 84 after one scroll.
        start_ -= (screen_.scrolls() - scrollsSeen_) * screen_.width();
        scrollsSeen_ = screen_.scrolls();
    }
    void place(std::size_t index)
    {
        // Cells count from 0, rows and columns from 1: at a width of 80, cell 164 is row 3, column
        // 5.
        const long offset = std::max(0L, start_ + static_cast<long>(index));
        screen_.moveCursor(static_cast<int>(offset / screen_.width()) + 1,
                           static_cast<int>(offset % screen_.width()) + 1);
        placed_ = true;
    }
    // The line from a character on, then blanks where characters were taken out.
    void redrawFrom(std::size_t index, std::size_t taken)
    {
        const std::size_t from = std::max(index, firstShown());
        place(from);
        screen_.write(std::string_view(text).substr(from));
        screen_.write(std::string(taken, ' '));
        // Must stand between writing and placing: a longer line can scroll the screen, and the
        // cursor would then land a row too low.
        followScrolls();
        place(cursor);
    }

    VirtualScreen& screen_;
    long start_;  // cell of the first character, counted from row 1, column 1
    long scrollsSeen_;
    bool placed_ = false;  // the cursor was put somewhere rather than typed on
};

bool isBlank(char c)
{
    return c == ' ';
}

// Where Ctrl-W erases from: back over blanks, then over the word before them.
std::size_t wordStart(const std::string& text, std::size_t cursor)
{
    // In "ab cd  " with the cursor at 7, the blanks take it to 5 and the word to 3, leaving "ab ".
    std::size_t from = cursor;
    while (from > 0 && isBlank(text[from - 1]))
        --from;
    while (from > 0 && !isBlank(text[from - 1]))
        --from;
    return from;
}

}  // namespace

std::optional<std::string> LineEditor::readLine(std::size_t maxLength, std::string_view proposed)
{
    EditedLine line(screen_);
    notes_ = TypingNotes{};
    // The proposed text goes in as if typed, so it can be edited; what exceeds maxLength is
    // dropped without a note.
    for (const char c : proposed.substr(0, std::min(proposed.size(), maxLength)))
        line.append(static_cast<std::uint8_t>(c), 0);
    for (;;) {
        const KeyEvent key = terminal_.nextKey(screen_);
        switch (key.kind) {
        case KeyEvent::Kind::Character:
            // Each event adds one byte, so a character written with several can be cut partway.
            if (line.text.size() >= maxLength) {
                notes_.cut = true;
                terminal_.ringBell();
            } else if (line.atEnd()) {
                line.append(key.byte, key.typed);
            } else {
                line.insert(key.byte, key.typed);
            }
            break;
        case KeyEvent::Kind::Backspace:
            // Characters scrolled off the top cannot be erased; at index 0 this also keeps the
            // subtraction below from wrapping round.
            if (line.cursor <= line.firstShown()) break;
            if (line.atEnd())
                line.eraseLast();
            else
                line.erase(line.cursor - 1, 1);
            break;
        case KeyEvent::Kind::Delete:
            if (!line.atEnd()) line.erase(line.cursor, 1);
            break;
        case KeyEvent::Kind::EraseLine:
            // Erases on both sides of the cursor, but keeps what has scrolled away.
            line.cursor = line.firstShown();
            line.erase(line.cursor, line.text.size() - line.cursor);
            break;
        case KeyEvent::Kind::EraseWord: {
            const std::size_t from = std::max(wordStart(line.text, line.cursor), line.firstShown());
            line.erase(from, line.cursor - from);
            break;
        }
        case KeyEvent::Kind::Left:
            // The index is unsigned: 0 - 1 would wrap to a huge number, and moveTo would jump to
            // the end.
            if (line.cursor > 0) line.moveTo(line.cursor - 1);
            break;
        case KeyEvent::Kind::Right:
            // At the end of the line moveTo clamps this back to the size.
            line.moveTo(line.cursor + 1);
            break;
        case KeyEvent::Kind::Home:
            line.moveTo(0);
            break;
        case KeyEvent::Kind::End:
            line.moveTo(line.text.size());
            break;
        case KeyEvent::Kind::Enter:
            line.finish();
            // Gathered at ENTER, so a changed character that was erased again leaves no note. One
            // written with several bytes is noted once.
            for (const char32_t typed : line.typedAs)
                if (typed != 0) addOnce(notes_.changed, typed);
            return line.text;
        case KeyEvent::Kind::Stop:
            return std::nullopt;
        case KeyEvent::Kind::Refused:
            addOnce(notes_.refused, key.typed);
            terminal_.ringBell();
            break;
        case KeyEvent::Kind::Ignored:
            // The decoder marks an escape sequence it ignores with the ESC byte; other ignored
            // controls are noted by their own byte.
            if (key.byte == 0x1B)
                notes_.keySequences = true;
            else
                addOnce(notes_.controls, key.byte);
            break;
        }
    }
}

// Gives an empty string for a blank line and nothing for a comma outside quotes, so a caller can
// tell the two apart.
std::optional<std::string> promptReply(std::string_view typed)
{
    const auto first = typed.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::string{};
    const std::string_view text = typed.substr(first, typed.find_last_not_of(' ') - first + 1);

    // A quote left open covers the rest: "a,b" without its closing quote still passes and gives
    // a,b.
    bool insideQuotes = false;
    for (const char c : text) {
        if (c == '"')
            insideQuotes = !insideQuotes;
        else if (c == ',' && !insideQuotes)
            return std::nullopt;
    }
    // Only a quote at the very start is taken off, and what follows its closing partner is
    // dropped: "a,b" c gives a,b. Quotes further in stay as typed.
    if (text.front() == '"') {
        const auto closing = text.find('"', 1);
        return std::string(text.substr(1, closing == std::string_view::npos ? std::string_view::npos
                                                                            : closing - 1));
    }
    return std::string(text);
}

}  // namespace vek
