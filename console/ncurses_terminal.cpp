#include "console/ncurses_terminal.hpp"

#include "console/cp437.hpp"
#include "console/key_decoder.hpp"
#include "console/size_notice.hpp"
#include "console/stop_request.hpp"
#include "console/terminal_check.hpp"
#include "console/virtual_screen.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <sys/ioctl.h>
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
// How long a terminal that takes the request to resize its window may take.
constexpr std::chrono::milliseconds resizeAnswerWait{200};

constexpr std::array<int, 5> crashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// All a crash handler may use to give the terminal back, filled at start-up: it
// can call nothing that takes a lock or allocates (a crash inside malloc or in
// the middle of a refresh would hang there), and it can reach no object, so this
// one record lives in static storage. 64 bytes hold the three reset strings of
// every terminal type; longer ones are left out rather than cut.
struct CrashRestore {
    termios modes{};
    bool modesKnown = false;
    std::array<char, 64> reset{};
    std::size_t resetLength = 0;
};
CrashRestore crashRestore;

extern "C" void onCrash(int signalNumber)
{
    std::size_t written = 0;
    while (written < crashRestore.resetLength) {
        const ssize_t count = write(STDOUT_FILENO, crashRestore.reset.data() + written,
                                    crashRestore.resetLength - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        written += static_cast<std::size_t>(count);
    }
    if (crashRestore.modesKnown) tcsetattr(STDIN_FILENO, TCSANOW, &crashRestore.modes);
    raise(signalNumber);  // SA_RESETHAND: now the default, reported as the crash it is
}

// What the terminal string names, or nothing when the terminal has none.
const char* capability(const char* name)
{
    const char* const text = tigetstr(name);
    if (text == nullptr || text == reinterpret_cast<char*>(-1)) return nullptr;
    return text;
}

void keepCrashRestore(const termios& shellModes)
{
    crashRestore.modes = shellModes;
    crashRestore.modesKnown = true;
    crashRestore.resetLength = 0;
    for (const char* const name : {"rmcup", "sgr0", "cnorm"}) {
        const char* const text = capability(name);
        if (text == nullptr) continue;
        const std::size_t length = std::strlen(text);
        if (crashRestore.resetLength + length > crashRestore.reset.size()) continue;
        std::memcpy(crashRestore.reset.data() + crashRestore.resetLength, text, length);
        crashRestore.resetLength += length;
    }
}

void catchCrashes(bool catching)
{
    struct sigaction action {};
    action.sa_handler = catching ? onCrash : SIG_DFL;
    sigemptyset(&action.sa_mask);
    action.sa_flags = catching ? static_cast<int>(SA_RESETHAND | SA_NODEFER) : 0;
    for (const int signalNumber : crashSignals)
        sigaction(signalNumber, &action, nullptr);
}

void writeAll(std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

timespec timespecOf(std::chrono::nanoseconds length)
{
    return timespec{static_cast<std::time_t>(length.count() / 1'000'000'000),
                    static_cast<long>(length.count() % 1'000'000'000)};
}

// Writes a terminfo string straight to the terminal, once curses has flushed.
void sendCapability(const char* name)
{
    if (const char* const text = capability(name)) writeAll(text);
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
    Size size;

    // What the terminal shows now, so that only changed cells are drawn again.
    std::array<std::array<Cell, screenColumns>, screenRows> shown{};
    int shownWidth = 0;
    Cell& shownAt(int row, int column)
    {
        return shown[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
    const Cell& shownAt(int row, int column) const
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
    std::string blindLine;  // typed under the notice since its last ENTER

    void start();
    void askForTheScreenSize();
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
    // A key typed under the notice: X and ENTER leave as X does anywhere.
    bool leavesBlind(const KeyEvent& key);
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
    size = Size{LINES, COLS};
    if (!windowSize().holdsTheScreen()) askForTheScreenSize();
    followTerminal();
}

// Many terminals open at 80 x 24. Those that take the standard request to
// resize their window grow before the notice is ever shown; the others ignore
// it, and a larger side is never made smaller.
void NcursesTerminal::Curses::askForTheScreenSize()
{
    const Size now = windowSize();
    const std::string request = "\x1b[8;" + std::to_string(std::max(now.rows, screenRows)) + ";" +
                                std::to_string(std::max(now.columns, screenColumns)) + "t";
    writeAll(request);
    const auto deadline = std::chrono::steady_clock::now() + resizeAnswerWait;
    while (!windowSize().holdsTheScreen() && !stopRequested() &&
           std::chrono::steady_clock::now() < deadline) {
        const timespec wait = timespecOf(std::chrono::milliseconds(10));
        nanosleep(&wait, nullptr);
    }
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
    blindLine.clear();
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

bool NcursesTerminal::Curses::leavesBlind(const KeyEvent& key)
{
    switch (key.kind) {
    case KeyEvent::Kind::Character:
        if (blindLine.size() < 2) blindLine += static_cast<char>(key.byte);
        return false;
    case KeyEvent::Kind::Backspace:
        if (!blindLine.empty()) blindLine.pop_back();
        return false;
    case KeyEvent::Kind::Enter: {
        const bool leave = blindLine == "x" || blindLine == "X";
        blindLine.clear();
        return leave;
    }
    case KeyEvent::Kind::Stop:
        return true;
    case KeyEvent::Kind::Refused:
    case KeyEvent::Kind::Ignored:
        return false;
    }
    return false;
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
    int lastRow = 0;
    for (int row = 0; row < screenRows; ++row)
        for (int column = 0; column < shownWidth; ++column)
            if (shownAt(row, column).byte != ' ' && shownAt(row, column).byte != 0)
                lastRow = row + 1;
    std::string text;
    for (int row = 0; row < lastRow; ++row) {
        std::string line;
        for (int column = 0; column < shownWidth; ++column)
            line += utf8Of(cp437ToUnicode(shownAt(row, column).byte));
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
                (typed.blind && curses.leavesBlind(typed.key))) {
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
    curses.blindLine.clear();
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
