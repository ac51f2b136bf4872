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
#include "console/virtual_screen.hpp"
#include "console/window_size.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <ctime>
#include <deque>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <termios.h>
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

// One pair per foreground different from the background: 56 of them, so even a
// terminal with 64 pairs holds them all. A cell in one colour on itself shows
// only its background and is drawn as a blank. White on black is pair 0, what
// curses returns to after every update: a typed key then costs no colour change.
short pairNumber(int foreground, int background)
{
    if (foreground == 7 && background == 0) return 0;
    return static_cast<short>(1 + background * 7 +
                              (foreground < background ? foreground : foreground - 1));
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
    std::array<bool, 57> pairMade{};
    WindowSize size;

    // What the terminal shows now, so that only changed cells are drawn again.
    ShownCells shown{};
    int shownWidth = 0;
    Cell& shownAt(int row, int column)
    {
        return shown[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
    bool shownValid = false;
    // Nothing drawn yet: curses holds a cleared screen, so a cell that shows
    // as a blank in the terminal's own colours needs no drawing.
    bool cursesBlank = true;
    bool noticeShown = false;

    KeyDecoder decoder;
    std::deque<TypedKey> keys;
    BlindTyping blindTyping;

    void start();
    void followTerminal();
    void draw(const VirtualScreen& screen);
    void drawCell(int row, int column, const Cell& cell, int cellWidth);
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
    typeahead(-1);  // a key typed during a redraw must not cut the redraw short
    leaveok(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    // COLORS and COLOR_PAIRS are known once colour has started.
    // The pairs are made as the cells first need them: most screens use one or two.
    colors = has_colors() && start_color() == OK && COLORS >= 8 && COLOR_PAIRS > 56;
    curs_set(1);
    size = WindowSize{LINES, COLS};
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
    }
    const WindowSize now = windowSize();
    if (now == size) return;
    size = now;
    resizeterm(std::max(now.rows, 1), std::max(now.columns, 1));
    // After a resize the terminal may have moved or dropped anything: draw it all.
    clearok(curscr, TRUE);
    shownValid = false;
    noticeShown = false;
}

void NcursesTerminal::Curses::drawCell(int row, int column, const Cell& cell, int cellWidth)
{
    const int background = cell.background & 7;
    int foreground = cell.foreground & 7;
    wchar_t glyph[2] = {static_cast<wchar_t>(cp437ToUnicode(cell.byte)), L'\0'};
    if (foreground == background) {
        foreground = background == 7 ? 0 : 7;
        glyph[0] = L' ';
    }
    const short pair = colors ? pairNumber(foreground, background) : 0;
    if (cursesBlank && pair == 0 && glyph[0] == L' ') return;
    if (pair != 0 && !pairMade[static_cast<std::size_t>(pair)]) {
        init_pair(pair, cursesColor[static_cast<std::size_t>(foreground)],
                  cursesColor[static_cast<std::size_t>(background)]);
        pairMade[static_cast<std::size_t>(pair)] = true;
    }
    cchar_t character;
    setcchar(&character, glyph, A_NORMAL, pair, nullptr);
    const int x = (column - 1) * cellWidth;
    mvwadd_wch(stdscr, row - 1, x, &character);
    if (cellWidth == 2) {
        // 40 columns: the right half of a cell is a blank in the cell's colours.
        const wchar_t blank[2] = {L' ', L'\0'};
        setcchar(&character, blank, A_NORMAL, pair, nullptr);
        mvwadd_wch(stdscr, row - 1, x + 1, &character);
    }
}

void NcursesTerminal::Curses::draw(const VirtualScreen& screen)
{
    const int width = screen.width();
    const int cellWidth = screenColumns / width;
    const bool everything = !shownValid || shownWidth != width;
    for (int row = 1; row <= screenRows; ++row) {
        for (int column = 1; column <= width; ++column) {
            const Cell& cell = screen.cells(row)[static_cast<std::size_t>(column - 1)];
            Cell& before = shownAt(row - 1, column - 1);
            if (everything || !(cell == before)) {
                drawCell(row, column, cell, cellWidth);
                before = cell;
            }
        }
    }
    shownWidth = width;
    shownValid = true;
    cursesBlank = false;
    wmove(stdscr, screen.cursorRow() - 1, (screen.cursorColumn() - 1) * cellWidth);
    curs_set(1);
}

void NcursesTerminal::Curses::drawNotice()
{
    if (noticeShown) return;
    werase(stdscr);
    cursesBlank = false;  // the notice's rows stand there now
    const std::vector<std::string> rows = sizeNoticeRows(size.rows, size.columns);
    for (int row = 0; row < std::ssize(rows); ++row) {
        const std::string& text = rows[static_cast<std::size_t>(row)];
        mvwaddnstr(stdscr, row, 0, text.c_str(), static_cast<int>(text.size()));
    }
    blindTyping.clear();
    curs_set(0);
    clearok(curscr, TRUE);
    wrefresh(stdscr);
    noticeShown = true;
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
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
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
    curses_->draw(screen);
    wrefresh(stdscr);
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

void NcursesTerminal::handOver()
{
    wrefresh(stdscr);
    // The next program finds the modes of our start and the picture as it
    // stands: no return to the shell's screen in between.
    reset_shell_mode();
    sendTerminalString("sgr0");
    sendTerminalString("cnorm");
}

void NcursesTerminal::resumeAfterHandOver()
{
    reset_prog_mode();
    clearok(curscr, TRUE);
    curses_->shownValid = false;
    curses_->noticeShown = false;
    wrefresh(stdscr);
}

}  // namespace vek
