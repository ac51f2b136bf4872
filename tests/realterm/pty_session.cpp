/*
 * Runs a program on a pseudo-terminal and turns what it writes into a screen that tests can read.
 * The constructor forks the program onto the slave side and sets up a libvterm emulator. From then
 * on pump is the one place that reads the master: it appends the bytes to output_ and feeds them
 * to the emulator. The picture therefore changes while a wait, a drain or a blocked type runs, and
 * cell, rowText and cursor show the state after the last pump. The slave stays open here too, so
 * the terminal's modes can still be read after the program has ended.
 */
#include "realterm/pty_session.hpp"

#include "console/cp437.hpp"
#include "support/scratch_folder.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

extern char** environ;

namespace vek::realterm {

namespace {

// Call it straight after the failed system call: the reason comes from errno, which a later call
// may overwrite.
[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

int paletteIndex(const VTermColor& color, bool foreground)
{
    // The default is tested first because libvterm marks it with a flag of its own, beside an
    // ordinary colour value. The result -1 matches the default in ScreenCell.
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&color) : VTERM_COLOR_IS_DEFAULT_BG(&color))
        return -1;
    if (VTERM_COLOR_IS_INDEXED(&color)) return color.indexed.idx;
    return -2;  // a colour given as RGB: never what the drill sends
}

// Builds the list in three layers, where a later one wins: the inherited variables, the harness's
// own settings, then the changes in the launch. A launch entry without a value can thus take away
// even the LC_ALL set here.
std::vector<std::string> childEnvironment(const Launch& launch)
{
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        if (equals != std::string::npos)
            variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    // The terminal libvterm stands for, in a locale that can show code page 437.
    variables["TERM"] = "xterm-256color";
    variables["LC_ALL"] = "C.UTF-8";
    // Curses programs take these two above the real size of the terminal, which would defeat the
    // rows and columns of the launch and later resizes.
    variables.erase("LINES");
    variables.erase("COLUMNS");
    for (const auto& [name, value] : launch.environment) {
        if (value)
            variables[name] = *value;
        else
            variables.erase(name);
    }
    std::vector<std::string> result;
    for (const auto& [name, value] : variables)
        result.push_back(name + "=" + value);
    return result;
}

// Runs in the forked child, so a failure ends the process with 126 instead of throwing into a copy
// of the test program. Without a file the descriptor stays on the terminal.
void redirect(const std::optional<std::filesystem::path>& file, int target, int flags)
{
    if (!file) return;
    const int descriptor = open(file->c_str(), flags, 0644);
    if (descriptor < 0 || dup2(descriptor, target) < 0) _exit(126);
    close(descriptor);
}

}  // namespace

TempDir::TempDir()
{
    // mkdtemp replaces the six X characters in place, so it needs a string it can write to, and
    // the same string then holds the real name.
    std::string pattern = (test::scratchRoot() / "vek-realterm-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) fail("mkdtemp");
    path_ = pattern;
}

TempDir::~TempDir()
{
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

PtySession::PtySession(const Launch& launch)
{
    // The size is given when the terminal is opened, so the program's first question about it
    // already gets the right answer.
    winsize size{};
    size.ws_row = static_cast<unsigned short>(launch.rows);
    size.ws_col = static_cast<unsigned short>(launch.columns);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) fail("openpty");
    // Programs started by other code in the test process do not inherit these two ends. The copies
    // that dup2 makes below do not carry the flag.
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);
    tcgetattr(slave_, &modesBeforeStart_);

    // Strings and pointer arrays are built before the fork, which leaves the child little more
    // than system calls. The pointers lead into these strings and into the launch, so both must
    // stay alive and unchanged until execve.
    const std::vector<std::string> environment = childEnvironment(launch);
    std::vector<char*> environmentPointers;
    for (const auto& entry : environment)
        environmentPointers.push_back(const_cast<char*>(entry.c_str()));
    environmentPointers.push_back(nullptr);
    const std::string program = launch.program.string();
    const std::string workDir = launch.workDir.string();
    std::vector<char*> arguments = {const_cast<char*>(program.c_str())};
    for (const auto& argument : launch.arguments)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    pid_ = fork();
    if (pid_ < 0) fail("fork");
    if (pid_ == 0) {
        // A process can take a controlling terminal only as a session leader without one, so
        // setsid has to come before TIOCSCTTY. The controlling terminal is what brings the program
        // SIGWINCH and the hangup.
        setsid();
        ioctl(slave_, TIOCSCTTY, 0);
        for (const int descriptor : {0, 1, 2})
            dup2(slave_, descriptor);
        // Files replace the terminal after all three descriptors point to it, so those without a
        // file keep the terminal.
        redirect(launch.standardInput, 0, O_RDONLY);
        redirect(launch.standardOutput, 1, O_WRONLY | O_CREAT | O_TRUNC);
        redirect(launch.standardError, 2, O_WRONLY | O_CREAT | O_TRUNC);
        // Nothing above stderr reaches the program, so a test can count its open descriptors
        // exactly.
        close_range(3, ~0U, 0);
        // Ignored signals and the signal mask survive execve. Without this reset the program could
        // start deaf to a signal that a test sends.
        for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE})
            signal(signalNumber, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        // A failed start shows up as an exit status: 125 for the folder, 126 for a redirected
        // file, 127 for the program. A relative program path is looked up from the work folder,
        // since chdir comes first.
        if (chdir(workDir.c_str()) != 0) _exit(125);
        execve(program.c_str(), arguments.data(), environmentPointers.data());
        _exit(127);
    }
    // This descriptor becomes readable when the process ends, so waitExit can poll it together
    // with the output. If it is -1, poll skips it and waitExit notices the end at its next turn,
    // within about 100 ms.
    pidDescriptor_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));

    vterm_ = vterm_new(launch.rows, launch.columns);
    vterm_set_utf8(vterm_, 1);
    screen_ = vterm_obtain_screen(vterm_);
    vterm_screen_enable_altscreen(screen_, 1);
    // The table is static because libvterm keeps a pointer to it. Just the property and bell slots
    // are filled; cells are fetched when a test asks for them.
    static const VTermScreenCallbacks callbacks = {
        nullptr,
        nullptr,
        nullptr,
        [](VTermProp property, VTermValue* value, void* self) {
            return onTermProp(property, value, self);
        },
        [](void* self) { return onBell(self); },
        nullptr,
        nullptr,
        nullptr,
    };
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_reset(screen_, 1);
    // Answers to the program's queries go back to it, as from a real terminal.
    vterm_output_set_callback(
        vterm_,
        [](const char* bytes, std::size_t length, void* self) {
            auto* session = static_cast<PtySession*>(self);
            // After closeMaster there is no descriptor to answer on.
            if (session->master_ < 0) return;
            [[maybe_unused]] const ssize_t written = write(session->master_, bytes, length);
        },
        this);
}

PtySession::~PtySession()
{
    // A process that waitExit has already collected must not be signalled: its number may belong
    // to another process by now. Otherwise it is killed and collected, so no zombie stays behind.
    if (!reaped_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (vterm_ != nullptr) vterm_free(vterm_);
    for (const int descriptor : {master_, slave_, pidDescriptor_})
        if (descriptor >= 0) close(descriptor);
}

// Keeps the two properties that the cell contents cannot show. The value comes as a plain pointer
// so that the header needs no libvterm include.
int PtySession::onTermProp(int property, const void* value, void* self)
{
    auto* session = static_cast<PtySession*>(self);
    const auto* given = static_cast<const VTermValue*>(value);
    if (property == VTERM_PROP_CURSORVISIBLE) session->cursorVisible_ = given->boolean != 0;
    if (property == VTERM_PROP_ALTSCREEN) session->alternateScreen_ = given->boolean != 0;
    return 1;
}

int PtySession::onBell(void* self)
{
    ++static_cast<PtySession*>(self)->bells_;
    return 1;
}

// Makes one poll and at most one read, so a large screen can take several calls. False means that
// nothing was taken in: silence, a hangup, an error or a closed master. Replies to the program's
// queries go out from within vterm_input_write.
bool PtySession::pump(std::chrono::milliseconds wait)
{
    if (master_ < 0) return false;
    pollfd output{master_, POLLIN, 0};
    if (poll(&output, 1, static_cast<int>(wait.count())) <= 0 || (output.revents & POLLIN) == 0)
        return false;
    std::array<char, 65536> buffer{};
    const ssize_t count = read(master_, buffer.data(), buffer.size());
    if (count <= 0) return false;
    output_.append(buffer.data(), static_cast<std::size_t>(count));
    vterm_input_write(vterm_, buffer.data(), static_cast<std::size_t>(count));
    return true;
}

// The condition is tested before any waiting and once more at the deadline, so a limit of zero
// still gives it a chance.
bool PtySession::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (condition()) return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left <= 0ms) return condition();
        // The cap lets conditions that do not depend on output, such as bytesTakenIn, be tested
        // again while the program is silent. With a limit of 250 ms the silent waits last about
        // 100, 100 and 50 ms.
        pump(std::min(left, 100ms));
    }
}

bool PtySession::waitForText(int row, int column, std::string_view text,
                             std::chrono::milliseconds limit)
{
    // Counts characters, not bytes, because textAt takes a number of cells. UTF-8 continuation
    // bytes have the form 10xxxxxx and are left out: C3 A9 counts as one, since C3 gives C0 under
    // the mask and A9 gives 80.
    const auto characters = static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    return waitUntil([&] { return textAt(row, column, characters) == text; }, limit);
}

void PtySession::drain(std::chrono::milliseconds quiet)
{
    // The quiet time starts again after each read.
    while (pump(quiet)) {}
}

ScreenCell PtySession::cell(int row, int column) const
{
    VTermScreenCell found{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &found);
    ScreenCell result;
    // A cell that was never written holds 0 and is shown as a space, so blank areas compare equal
    // to strings of spaces.
    result.character = found.chars[0] == 0 ? U' ' : static_cast<char32_t>(found.chars[0]);
    result.foreground = paletteIndex(found.fg, true);
    result.background = paletteIndex(found.bg, false);
    return result;
}

std::string PtySession::rowText(int row) const
{
    int rows = 0;
    int columns = 0;
    vterm_get_size(vterm_, &rows, &columns);
    std::string text;
    for (int column = 1; column <= columns; ++column)
        text += utf8Of(cell(row, column).character);
    return text;
}

std::string PtySession::textAt(int row, int column, std::size_t length) const
{
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += utf8Of(cell(row, column + static_cast<int>(i)).character);
    return text;
}

std::pair<int, int> PtySession::cursor() const
{
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
    return {position.row + 1, position.col + 1};
}

void PtySession::type(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(master_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            // The program may be slow to read a large paste: let its output flow meanwhile.
            if (errno == EAGAIN) {
                pump(10ms);
                continue;
            }
            fail("write to the terminal");
        }
        // The terminal may take just a part of the bytes; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::size_t PtySession::bytesTakenIn() const
{
    std::ifstream io("/proc/" + std::to_string(pid_) + "/io");
    std::string name;
    std::size_t value = 0;
    // The kernel writes one name and number per line, as in "rchar: 1234", and the colon stays
    // with the name. A file that cannot be read gives 0.
    while (io >> name >> value)
        if (name == "rchar:") return value;
    return 0;
}

void PtySession::resize(int rows, int columns)
{
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    // The emulator changes size before the program hears of it, so the redraw that follows is laid
    // out in the new size. It gets at least one row and column, while the kernel is told the
    // numbers as given.
    vterm_set_size(vterm_, std::max(rows, 1), std::max(columns, 1));
    ioctl(master_, TIOCSWINSZ, &size);  // the kernel sends SIGWINCH
}

void PtySession::sendSignal(int signalNumber)
{
    kill(pid_, signalNumber);
}

void PtySession::closeMaster()
{
    // Closing the master hangs up the terminal, as when its window is closed. The -1 then tells
    // pump, waitExit and the destructor that it is gone.
    close(master_);
    master_ = -1;
}

std::optional<Exit> PtySession::waitExit(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        Exit result;
        const pid_t done = wait4(pid_, &result.status, WNOHANG, &result.usage);
        if (done == pid_) {
            // wait4 has collected the process, so the destructor must leave its number alone. The
            // drain picks up what was written just before the end, so the last screen is complete
            // for the test.
            reaped_ = true;
            drain(20ms);
            return result;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left <= 0ms) return std::nullopt;
        // Wake for output or for the end of the process, whichever comes first.
        std::array<pollfd, 2> waits{pollfd{pidDescriptor_, POLLIN, 0}, pollfd{master_, POLLIN, 0}};
        // A closed master is left out of the poll by counting just the first entry.
        const nfds_t count = master_ >= 0 ? 2 : 1;
        if (poll(waits.data(), count, static_cast<int>(std::min(left, 100ms).count())) > 0 &&
            count == 2 && (waits[1].revents & POLLIN) != 0)
            pump(0ms);
    }
}

termios PtySession::slaveModes() const
{
    termios modes{};
    tcgetattr(slave_, &modes);
    return modes;
}

void PtySession::setSlaveModes(const termios& modes)
{
    tcsetattr(slave_, TCSANOW, &modes);
}

// Bytes written to the slave come out at the master like the program's own, so after the next pump
// they are in output_ and on the screen.
void PtySession::writeFromOutside(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(slave_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) fail("write to the terminal from outside");
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::string fileText(const std::filesystem::path& path)
{
    // Binary mode keeps carriage returns for exact comparison. A missing file gives an empty
    // string, not an error.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool sameModes(const termios& left, const termios& right)
{
    // Compares the four flag words and the control characters; line speeds are left out.
    return left.c_iflag == right.c_iflag && left.c_oflag == right.c_oflag &&
           left.c_lflag == right.c_lflag && left.c_cflag == right.c_cflag &&
           std::memcmp(left.c_cc, right.c_cc, sizeof left.c_cc) == 0;
}

}  // namespace vek::realterm
