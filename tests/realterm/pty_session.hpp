#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace vek::realterm {

using namespace std::chrono_literals;

// A fresh scratch directory, removed with everything in it.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

struct Launch {
    std::filesystem::path program;
    std::vector<std::string> arguments;  // after the program's own name
    std::filesystem::path workDir;
    int rows = 25;
    int columns = 80;
    // Changes to the environment: a value to set, or nothing to remove the variable.
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
    // Files instead of the terminal for the standard descriptors.
    std::optional<std::filesystem::path> standardInput;
    std::optional<std::filesystem::path> standardOutput;
    std::optional<std::filesystem::path> standardError;
};

struct ScreenCell {
    char32_t character = U' ';
    int foreground = -1;  // a palette index; -1 for the terminal's default
    int background = -1;
};

struct Exit {
    int status = 0;  // as waitpid gives it
    rusage usage{};
};

// A program on a pseudo-terminal whose output goes through libvterm, so that
// tests read the screen as a person would see it. Every wait has a time limit.
class PtySession {
  public:
    explicit PtySession(const Launch& launch);
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    pid_t pid() const { return pid_; }

    // Feeds the program's output to the emulator until the condition holds.
    bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = 5s);
    // Row and column count from 1; the text is compared as UTF-8.
    bool waitForText(int row, int column, std::string_view text,
                     std::chrono::milliseconds limit = 5s);
    // Until the program has written nothing for the quiet time.
    void drain(std::chrono::milliseconds quiet);

    std::string rowText(int row) const;  // every column, as UTF-8
    std::string textAt(int row, int column, std::size_t length) const;
    ScreenCell cell(int row, int column) const;
    std::pair<int, int> cursor() const;  // row and column from 1
    bool cursorVisible() const { return cursorVisible_; }
    bool alternateScreen() const { return alternateScreen_; }
    int bells() const { return bells_; }
    std::size_t bytesRead() const { return output_.size(); }
    const std::string& output() const { return output_; }  // every byte the program wrote

    void type(std::string_view bytes);
    // Bytes the program has read so far, from any descriptor (rchar): once typed
    // keys are counted here, the program has them.
    std::size_t bytesTakenIn() const;
    void resize(int rows, int columns);
    void sendSignal(int signalNumber);
    void closeMaster();

    // Waits for the program to end, reading its output meanwhile.
    std::optional<Exit> waitExit(std::chrono::milliseconds limit = 5s);
    // The terminal's modes, read through a slave descriptor the harness keeps.
    termios slaveModes() const;
    // What another program on the same terminal does, a shell while this one is
    // stopped: its own modes, its own lines.
    void setSlaveModes(const termios& modes);
    void writeFromOutside(std::string_view bytes);
    const termios& modesBeforeStart() const { return modesBeforeStart_; }

  private:
    bool pump(std::chrono::milliseconds wait);
    static int onTermProp(int property, const void* value, void* self);
    static int onBell(void* self);

    int master_ = -1;
    int slave_ = -1;
    int pidDescriptor_ = -1;
    pid_t pid_ = -1;
    bool reaped_ = false;
    VTerm* vterm_ = nullptr;
    VTermScreen* screen_ = nullptr;
    termios modesBeforeStart_{};
    bool cursorVisible_ = true;
    bool alternateScreen_ = false;
    int bells_ = 0;
    std::string output_;
};

// The text written into a file, for stderr and stdout captures.
std::string fileText(const std::filesystem::path& path);

// The modes a program must leave behind as it found them.
bool sameModes(const termios& left, const termios& right);

}  // namespace vek::realterm
