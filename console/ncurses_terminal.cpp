#include "console/ncurses_terminal.hpp"

#include "console/blind_typing.hpp"
#include "console/cp437.hpp"
#include "console/crash_restore.hpp"
#include "console/key_decoder.hpp"
#include "console/parting_picture.hpp"
#include "console/size_notice.hpp"
#include "console/stop_request.hpp"
#include "console/terminal_check.hpp"
#include "console/terminal_output.hpp"
#include "console/terminal_painter.hpp"
#include "console/virtual_screen.hpp"
#include "console/window_size.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <optional>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <termios.h>
#include <type_traits>
#include <unistd.h>

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <ncursesw/curses.h>

namespace vek {

namespace {

constexpr int screenRows = VirtualScreen::rows;
constexpr int screenColumns = VirtualScreen::maxColumns;

// PC colour numbers to the terminal's: the PC counts blue, green, red as bits
// 0, 1, 2; curses counts red, green, blue.
constexpr std::array<short, 8> cursesColor = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                              COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                              COLOR_YELLOW, COLOR_WHITE};

// A cell that shows as what an erase leaves: a blank, white on black.
bool isTerminalBlank(const Cell& cell)
{
    const int background = cell.background & 7;
    const int foreground = cell.foreground & 7;
    if (background != 0) return false;
    return foreground == 0 || (foreground == 7 && (cell.byte == ' ' || cell.byte == 0));
}

// The terminal's size; curses' idea of it when the terminal cannot say.
WindowSize windowSize()
{
    return windowSize(WindowSize{LINES, COLS});
}

extern "C" void onWindowChange(int) {}  // only wakes the key wait, which asks for the size

// A continue after a stop from outside: whoever had the terminal meanwhile (a
// shell) left its own modes and lines on it.
volatile std::sig_atomic_t continuedFlag = 0;

extern "C" void onContinue(int)
{
    continuedFlag = 1;
}

// Keys the terminal sends as one sequence arrive together; a sequence still
// open this long after its last byte was a lone Escape.
constexpr std::chrono::milliseconds escapeDelay{50};

timespec timespecOf(std::chrono::nanoseconds length)
{
    return timespec{static_cast<std::time_t>(length.count() / 1'000'000'000),
                    static_cast<long>(length.count() % 1'000'000'000)};
}

struct TypedKey {
    KeyEvent key;
    bool blind = false;  // typed while the notice stood
};

}  // namespace

struct NcursesTerminal::Curses {
    SCREEN* terminalScreen = nullptr;
    struct sigaction previousWindowChange {};
    struct sigaction previousContinue {};
    bool colors = false;
    WindowSize size;
    TerminalHost host = TerminalHost::Plain;

    // What the terminal shows now, so that only changed cells are drawn again.
    // Not known at the start: the first picture begins with a clear.
    ShownCells shown{};
    int shownWidth = screenColumns;
    bool shownValid = false;
    bool noticeShown = false;
    // Every picture is drawn by the painter; curses draws only the notice.
    std::optional<TerminalPainter> painter;

    KeyDecoder decoder;
    std::deque<TypedKey> keys;
    BlindTyping blindTyping;

    void start();
    void followTerminal();
    void draw(const VirtualScreen& screen);
    void drawRun(int row, const ScreenRow& cells, int first, int last, int cellWidth);
    // A cell's character as UTF-8, made once for each byte.
    std::string_view glyphOf(std::uint8_t byte);
    std::array<std::string, 256> glyphs{};
    void drawNotice();
    // After the end of curses: the last picture's rows as plain lines on the
    // terminal's own screen, so what the program ended on stays in view.
    void leavePicture() const;
    // False at the end of keyboard input.
    bool waitForInput();
    bool readKeys();
};

void NcursesTerminal::Curses::start()
{
    // Ours first: curses then leaves SIGINT, SIGTERM and SIGWINCH alone, and its
    // SIGINT handler would end the program at once.
    installStopHandlers();
    struct sigaction action {};
    action.sa_handler = onWindowChange;
    sigemptyset(&action.sa_mask);
    sigaction(SIGWINCH, &action, &previousWindowChange);
    action.sa_handler = onContinue;
    sigaction(SIGCONT, &action, &previousContinue);

    termios shellModes{};
    const bool shellModesKnown = tcgetattr(STDIN_FILENO, &shellModes) == 0;
    // The only read of the terminal's description: the check of its type
    // looks at what curses loaded. Until the first refresh nothing is sent.
    terminalScreen = newterm(nullptr, stdout, stdin);
    try {
        if (terminalScreen == nullptr) throw NoTerminal(unknownTypeReason());
        refuseUnlessPlacesCursor();
    } catch (const NoTerminal&) {
        if (terminalScreen != nullptr) delscreen(terminalScreen);
        sigaction(SIGWINCH, &previousWindowChange, nullptr);
        sigaction(SIGCONT, &previousContinue, nullptr);
        throw;
    }
    if (shellModesKnown) keepCrashRestore(shellModes);
    catchCrashes(true);
    // Raw: Ctrl-C comes as a key like any other, ^Z and ^\ are nothing.
    raw();
    noecho();
    nonl();
    typeahead(-1);  // a key typed during the notice's refresh must not cut it short
    leaveok(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    // COLORS is known once colour has started; the painter sets each colour
    // itself, so the pairs curses counts do not matter.
    colors = has_colors() && start_color() == OK && COLORS >= 8;
    curs_set(1);
    size = WindowSize{LINES, COLS};
    painter.emplace(colors, size.rows, size.columns);
    host = terminalHostFrom(std::getenv("TMUX"), std::getenv("STY"));
    // Many terminals open at 80 x 24: those that take the request grow before
    // the notice is ever shown.
    if (!windowSize().holdsTheScreen()) askToHoldTheScreen();
    followTerminal();
}

void NcursesTerminal::Curses::followTerminal()
{
    if (continuedFlag != 0) {
        continuedFlag = 0;
        // The modes curses keeps as ours, and every cell drawn again over
        // whatever was written meanwhile.
        reset_prog_mode();
        clearok(curscr, TRUE);
        shownValid = false;
        noticeShown = false;
        painter->forget();
    }
    const WindowSize now = windowSize();
    if (now == size) return;
    size = now;
    resizeterm(std::max(now.rows, 1), std::max(now.columns, 1));
    painter->setSize(now.rows, now.columns);
    // After a resize the terminal may have moved or dropped anything: draw it all.
    clearok(curscr, TRUE);
    shownValid = false;
    noticeShown = false;
}

std::string_view NcursesTerminal::Curses::glyphOf(std::uint8_t byte)
{
    std::string& glyph = glyphs[byte];
    if (glyph.empty()) glyph = utf8Of(cp437ToUnicode(byte));
    return glyph;
}

void NcursesTerminal::Curses::drawRun(int row, const ScreenRow& cells, int first, int last,
                                      int cellWidth)
{
    painter->moveTo(row, first * cellWidth);
    for (int column = first; column <= last; ++column) {
        const Cell& cell = cells[static_cast<std::size_t>(column)];
        const int background = cell.background & 7;
        int foreground = cell.foreground & 7;
        std::uint8_t byte = cell.byte;
        // One colour on itself shows only its background.
        if (foreground == background) {
            foreground = background == 7 ? 0 : 7;
            byte = ' ';
        }
        painter->setColors(cursesColor[static_cast<std::size_t>(foreground)],
                           cursesColor[static_cast<std::size_t>(background)]);
        painter->put(glyphOf(byte));
        // 40 columns: the right half of a cell is a blank in the cell's colours.
        if (cellWidth == 2) painter->put(" ");
    }
}

void NcursesTerminal::Curses::draw(const VirtualScreen& screen)
{
    static_assert(std::has_unique_object_representations_v<Cell>, "rows compared as bytes");
    const int width = screen.width();
    const int cellWidth = screenColumns / width;
    // Curses' own refresh would cost a whole screen's comparing and converting
    // for each picture; the drill knows what changed.
    const bool everything = !shownValid || shownWidth != width;
    if (everything) painter->clear();
    for (int row = 0; row < screenRows; ++row) {
        const ScreenRow& cells = screen.cells(row + 1);
        ScreenRow& before = shown[static_cast<std::size_t>(row)];
        int first = 0;
        int last = width - 1;
        if (!everything) {
            // Most rows stay as they were from one key to the next.
            if (std::memcmp(cells.data(), before.data(), sizeof(Cell) * cells.size()) == 0)
                continue;
            while (first < width && cells[static_cast<std::size_t>(first)] ==
                                        before[static_cast<std::size_t>(first)])
                ++first;
            if (first == width) continue;
            while (cells[static_cast<std::size_t>(last)] == before[static_cast<std::size_t>(last)])
                --last;
        } else {
            // On a cleared terminal the leading blanks are there already.
            while (first < width && isTerminalBlank(cells[static_cast<std::size_t>(first)]))
                ++first;
        }
        // Blanks in the terminal's own colours up to the end of the row are
        // one erase.
        int ink = width - 1;
        while (ink >= first && isTerminalBlank(cells[static_cast<std::size_t>(ink)]))
            --ink;
        if (ink >= first) drawRun(row, cells, first, std::min(ink, last), cellWidth);
        if (ink < last && !everything) {
            painter->moveTo(row, (ink + 1) * cellWidth);
            painter->setColors(COLOR_WHITE, COLOR_BLACK);
            painter->eraseToEnd();
        }
        before = cells;
    }
    shownWidth = width;
    shownValid = true;
    painter->moveTo(screen.cursorRow() - 1, (screen.cursorColumn() - 1) * cellWidth);
    painter->send();
    curs_set(1);
}

void NcursesTerminal::Curses::drawNotice()
{
    if (noticeShown) return;
    // Curses takes the terminal in the colours it believes it left there.
    painter->resetColors();
    painter->setColors(COLOR_WHITE, COLOR_BLACK);
    painter->send();
    painter->forget();
    werase(stdscr);
    const std::vector<std::string> rows = sizeNoticeRows(size.rows, size.columns, host);
    for (int row = 0; row < std::ssize(rows); ++row) {
        const std::string& text = rows[static_cast<std::size_t>(row)];
        mvwaddnstr(stdscr, row, 0, text.c_str(), static_cast<int>(text.size()));
    }
    blindTyping.clear();
    curs_set(0);
    clearok(curscr, TRUE);
    wrefresh(stdscr);
    noticeShown = true;
    shownValid = false;
}

bool NcursesTerminal::Curses::waitForInput()
{
    const sigset_t waking = stopAndWakingSignals();
    sigset_t previous;
    // The signals wait until ppoll, so none can slip in between the look at
    // the flags and the wait.
    pthread_sigmask(SIG_BLOCK, &waking, &previous);
    if (stopRequested() || continuedFlag != 0 || !(windowSize() == size)) {
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        return true;
    }
    pollfd keyboard{STDIN_FILENO, POLLIN, 0};
    const timespec delay = timespecOf(escapeDelay);
    const int ready = ppoll(&keyboard, 1, decoder.midSequence() ? &delay : nullptr, &previous);
    const int pollError = errno;
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (ready == 0) {
        // Nothing followed in time: keys typed from now on are keys of their own.
        decoder.endSequence();
        return true;
    }
    if (ready < 0) return pollError == EINTR || pollError == EAGAIN;
    if ((keyboard.revents & POLLNVAL) != 0) return false;
    return readKeys();
}

bool NcursesTerminal::Curses::readKeys()
{
    std::array<std::uint8_t, 4096> input{};
    const ssize_t count = read(STDIN_FILENO, input.data(), input.size());
    if (count > 0) {
        const bool blind = !size.holdsTheScreen();
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
            for (const KeyEvent& key : decoder.feed(input[i]))
                keys.push_back(TypedKey{key, blind});
        return true;
    }
    // 0 or EIO: the terminal has gone.
    return count < 0 && (errno == EINTR || errno == EAGAIN);
}

NcursesTerminal::NcursesTerminal() : curses_(std::make_unique<Curses>())
{
    // Only the character set is the learner's: it decides how the screen and the
    // keys are encoded. The other categories would cost the start a third of
    // its locale work and change nothing the drill shows, and numbers stay C.
    std::setlocale(LC_CTYPE, "");
    refuseUnlessTerminal();
    curses_->start();
}

void NcursesTerminal::Curses::leavePicture() const
{
    if (!shownValid || noticeShown) return;
    writeToTerminal(partingPicture(shown, shownWidth));
}

NcursesTerminal::~NcursesTerminal()
{
    catchCrashes(false);
    curses_->painter->resetColors();
    curses_->painter->send();
    endwin();
    curses_->leavePicture();
    delscreen(curses_->terminalScreen);
    sigaction(SIGWINCH, &curses_->previousWindowChange, nullptr);
    sigaction(SIGCONT, &curses_->previousContinue, nullptr);
}

void NcursesTerminal::show(const VirtualScreen& screen)
{
    curses_->followTerminal();
    if (!curses_->size.holdsTheScreen()) {
        curses_->drawNotice();
        return;
    }
    // A key wait shows the screen each time round: a refresh with nothing new
    // still walks every row of curses.
    curses_->draw(screen);
}

KeyEvent NcursesTerminal::nextKey(const VirtualScreen& screen)
{
    Curses& curses = *curses_;
    for (;;) {
        if (stopRequested()) return KeyEvent{KeyEvent::Kind::Stop, 0};
        show(screen);
        while (!curses.keys.empty()) {
            const TypedKey typed = curses.keys.front();
            curses.keys.pop_front();
            // Keys typed while the notice stood answer nothing they could see.
            if (typed.key.kind == KeyEvent::Kind::Stop ||
                (typed.blind && curses.blindTyping.leaves(typed.key))) {
                requestStop();
                return KeyEvent{KeyEvent::Kind::Stop, 0};
            }
            if (!typed.blind) return typed.key;
        }
        if (!curses.waitForInput()) {
            requestStop();
            return KeyEvent{KeyEvent::Kind::Stop, 0};
        }
    }
}

void NcursesTerminal::ringBell()
{
    beep();
}

void NcursesTerminal::keepUpWhileWaiting(const VirtualScreen& screen)
{
    Curses& curses = *curses_;
    show(screen);
    for (;;) {
        pollfd keyboard{STDIN_FILENO, POLLIN, 0};
        if (poll(&keyboard, 1, 0) <= 0) break;
        if ((keyboard.revents & POLLNVAL) != 0 || !curses.readKeys()) {
            requestStop();
            break;
        }
    }
    for (const TypedKey& typed : curses.keys)
        if (typed.key.kind == KeyEvent::Kind::Stop) requestStop();
    curses.keys.clear();
    curses.blindTyping.clear();
}

bool NcursesTerminal::keyWaiting(const VirtualScreen& screen)
{
    Curses& curses = *curses_;
    show(screen);
    pollfd keyboard{STDIN_FILENO, POLLIN, 0};
    if (poll(&keyboard, 1, 0) > 0 && ((keyboard.revents & POLLNVAL) != 0 || !curses.readKeys()))
        requestStop();
    // Unlike a pause, the keys stay: they answer the prompt already on show.
    return stopRequested() || !curses.keys.empty();
}

void NcursesTerminal::handOver()
{
    curses_->painter->resetColors();
    curses_->painter->send();
    curses_->painter->forget();
    // The next program finds the modes of our start and the picture as it
    // stands: no return to the shell's screen in between.
    reset_shell_mode();
    sendTerminalString("sgr0");
    sendTerminalString("cnorm");
}

void NcursesTerminal::resumeAfterHandOver()
{
    reset_prog_mode();
    curses_->shownValid = false;
    curses_->noticeShown = false;
    curses_->painter->forget();
}

}  // namespace vek
