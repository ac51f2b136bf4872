#include "console/ncurses_terminal.hpp"

#include "console/cp437.hpp"
#include "console/key_decoder.hpp"
#include "console/stop_request.hpp"
#include "console/terminal_check.hpp"
#include "console/virtual_screen.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <initializer_list>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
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

struct Size {
    int rows = 0;
    int columns = 0;
    bool operator==(const Size&) const = default;
    bool holdsTheScreen() const { return rows >= screenRows && columns >= screenColumns; }
};

Size windowSize()
{
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return Size{LINES, COLS};
    return Size{size.ws_row, size.ws_col};
}

extern "C" void onWindowChange(int) {}  // only wakes the key wait, which asks for the size

constexpr std::array<int, 5> crashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// A crash still gives the terminal back, then ends by its own signal so that it
// is reported as the crash it is. endwin is no signal-safe call: at this point a
// best effort beats a raw terminal, and a second fault just ends the program.
extern "C" void onCrash(int signalNumber)
{
    endwin();
    raise(signalNumber);
}

void catchCrashes(bool catching)
{
    struct sigaction action {};
    action.sa_handler = catching ? onCrash : SIG_DFL;
    sigemptyset(&action.sa_mask);
    action.sa_flags = catching ? SA_RESETHAND | SA_NODEFER : 0;
    for (const int signalNumber : crashSignals)
        sigaction(signalNumber, &action, nullptr);
}

sigset_t wakingSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH})
        sigaddset(&set, signalNumber);
    return set;
}

// Writes a terminfo string straight to the terminal, once curses has flushed.
void sendCapability(const char* capability)
{
    const char* const text = tigetstr(capability);
    if (text == nullptr || text == reinterpret_cast<char*>(-1)) return;
    std::size_t left = std::strlen(text);
    const char* next = text;
    while (left > 0) {
        const ssize_t written = write(STDOUT_FILENO, next, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        next += written;
        left -= static_cast<std::size_t>(written);
    }
}

}  // namespace

struct NcursesTerminal::Curses {
    SCREEN* screen = nullptr;
    struct sigaction previousWindowChange {};
    bool colors = false;
    Size size;

    // What the terminal shows now, so that only changed cells are drawn again.
    std::array<std::array<Cell, screenColumns>, screenRows> shown{};
    int shownWidth = 0;
    bool shownValid = false;
    bool noticeShown = false;

    KeyDecoder decoder;
    std::array<std::uint8_t, 4096> input{};
    std::size_t inputNext = 0;
    std::size_t inputEnd = 0;
    bool inputTypedBlind = false;  // read while the notice stood

    void start();
    void followSize();
    void draw(const VirtualScreen& screen);
    void drawCell(int row, int column, const Cell& cell, int cellWidth);
    void drawNotice();
    // After the end of curses: the last picture's rows as plain lines on the
    // terminal's own screen, so what the program ended on stays in view.
    void leavePicture() const;
    // False at the end of keyboard input.
    bool waitForInput();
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

    screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) {
        sigaction(SIGWINCH, &previousWindowChange, nullptr);
        throw NoTerminal("VEK cannot start the terminal.");
    }
    catchCrashes(true);
    // Raw: Ctrl-C comes as a key like any other, ^Z and ^\ are nothing.
    raw();
    noecho();
    nonl();
    typeahead(-1);  // a key typed during a redraw must not cut the redraw short
    leaveok(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    // COLORS and COLOR_PAIRS are known once colour has started.
    if (has_colors() && start_color() == OK && COLORS >= 8 && COLOR_PAIRS > 56) {
        colors = true;
        for (int background = 0; background < 8; ++background)
            for (int foreground = 0; foreground < 8; ++foreground)
                if (foreground != background && pairNumber(foreground, background) != 0)
                    init_pair(pairNumber(foreground, background), cursesColor[foreground],
                              cursesColor[background]);
    }
    curs_set(1);
    size = Size{LINES, COLS};
    followSize();
}

void NcursesTerminal::Curses::followSize()
{
    const Size now = windowSize();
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
            const Cell& cell = screen.cellAt(row, column);
            Cell& before = shown[row - 1][column - 1];
            if (everything || !(cell == before)) {
                drawCell(row, column, cell, cellWidth);
                before = cell;
            }
        }
    }
    shownWidth = width;
    shownValid = true;
    wmove(stdscr, screen.cursorRow() - 1, (screen.cursorColumn() - 1) * cellWidth);
    curs_set(1);
}

void NcursesTerminal::Curses::drawNotice()
{
    if (noticeShown) return;
    werase(stdscr);
    const std::string notice = "VEK needs a terminal of 80 x 25; this one is " +
                               std::to_string(size.columns) + " x " + std::to_string(size.rows) +
                               ".";
    if (size.rows > 0 && size.columns > 0)
        mvwaddnstr(stdscr, 0, 0, notice.c_str(), std::min<int>(size.columns, notice.size()));
    curs_set(0);
    clearok(curscr, TRUE);
    wrefresh(stdscr);
    noticeShown = true;
}

bool NcursesTerminal::Curses::waitForInput()
{
    const sigset_t waking = wakingSignals();
    sigset_t previous;
    // The signals wait until ppoll, so none can slip in between the look at
    // the flag and the wait.
    sigprocmask(SIG_BLOCK, &waking, &previous);
    if (stopRequested() || !(windowSize() == size)) {
        sigprocmask(SIG_SETMASK, &previous, nullptr);
        return true;
    }
    pollfd keyboard{STDIN_FILENO, POLLIN, 0};
    const int ready = ppoll(&keyboard, 1, nullptr, &previous);
    const int pollError = errno;
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (ready < 0) return pollError == EINTR || pollError == EAGAIN;
    if ((keyboard.revents & POLLNVAL) != 0) return false;
    const ssize_t count = read(STDIN_FILENO, input.data(), input.size());
    if (count > 0) {
        inputNext = 0;
        inputEnd = static_cast<std::size_t>(count);
        inputTypedBlind = !size.holdsTheScreen();
        return true;
    }
    // 0 or EIO: the terminal has gone.
    return count < 0 && (errno == EINTR || errno == EAGAIN);
}

NcursesTerminal::NcursesTerminal() : curses_(std::make_unique<Curses>())
{
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    refuseUnlessDrawable();
    curses_->start();
}

void NcursesTerminal::Curses::leavePicture() const
{
    if (!shownValid || noticeShown) return;
    int lastRow = 0;
    for (int row = 0; row < screenRows; ++row)
        for (int column = 0; column < shownWidth; ++column)
            if (shown[row][column].byte != ' ' && shown[row][column].byte != 0) lastRow = row + 1;
    std::string text;
    for (int row = 0; row < lastRow; ++row) {
        std::string line;
        for (int column = 0; column < shownWidth; ++column)
            line += utf8Of(cp437ToUnicode(shown[row][column].byte));
        text += line.substr(0, line.find_last_not_of(' ') + 1);
        text += '\n';
    }
    // A terminal that has gone takes nothing; there is no one left to tell.
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t count = ::write(STDOUT_FILENO, text.data() + written, text.size() - written);
        if (count <= 0) break;
        written += static_cast<std::size_t>(count);
    }
}

NcursesTerminal::~NcursesTerminal()
{
    catchCrashes(false);
    endwin();
    curses_->leavePicture();
    delscreen(curses_->screen);
    sigaction(SIGWINCH, &curses_->previousWindowChange, nullptr);
}

void NcursesTerminal::show(const VirtualScreen& screen)
{
    curses_->followSize();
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
        while (curses.inputNext < curses.inputEnd) {
            const auto key = curses.decoder.feed(curses.input[curses.inputNext++]);
            if (!key) continue;
            if (key->kind == KeyEvent::Kind::Stop) {
                requestStop();
                return *key;
            }
            // Keys typed while the notice stood were typed blind: guesses.
            if (!curses.inputTypedBlind) return *key;
        }
        if (!curses.waitForInput()) {
            requestStop();
            return KeyEvent{KeyEvent::Kind::Stop, 0};
        }
    }
}

void NcursesTerminal::handOver()
{
    wrefresh(stdscr);
    // The next program finds the modes of our start and the picture as it
    // stands: no return to the shell's screen in between.
    reset_shell_mode();
    sendCapability("sgr0");
    sendCapability("cnorm");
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
