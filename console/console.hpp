#pragma once

#include "console/library_loader.hpp"
#include "console/line_editor.hpp"
#include "console/log_file.hpp"
#include "console/speech.hpp"
#include "console/stop_check.hpp"
#include "console/text_file.hpp"
#include "console/virtual_screen.hpp"

#include <chrono>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vek {

class Clock;
class FileSystem;
class Launcher;
class Pauser;
class Speaker;
class Speech;
class Terminal;

struct ConsoleBackends {
    Terminal& terminal;
    Speaker& speaker;
    Pauser& pauser;
    Launcher& launcher;
    FileSystem& fileSystem;
    const Clock& clock;
    Speech* speech = nullptr;                  // none: nothing is ever spoken
    const LibraryLoader* libraries = nullptr;  // none: the libraries as installed
};

// Everything a program shows, reads, stores or plays goes through here. The
// virtual screen changes first; the backends follow.
class Console {
  public:
    explicit Console(const ConsoleBackends& backends);

    const VirtualScreen& screen() const { return screen_; }

    // Screen
    void clearScreen();
    void locate(int row, int column);
    void setColors(float foreground, float background);
    void setWidth(int columns);
    void printText(std::string_view text);
    void printLine(std::string_view text = {});
    void printNumber(float value, bool endLine);

    // Keyboard
    // A line takes at most maxLength characters (a prompt on the last row, say,
    // keeps its reply on that row).
    std::string promptInput(std::string_view prompt, bool withQuestionMark,
                            std::size_t maxLength = LineEditor::maxLineLength);
    // The proposed text stands in the line to be edited or typed on.
    std::string lineInput(std::size_t maxLength = LineEditor::maxLineLength,
                          std::string_view proposed = {});
    // What the keyboard changed or left out of the line typed last.
    const TypingNotes& typingNotes() const { return editor_.notes(); }
    // For so many seconds from now, an ENTER alone at the next prompt or line
    // is read past: the learner is going on from what the screen just said,
    // not answering what comes next. Any other line ends it.
    void letEnterGoOnFor(std::time_t seconds);

    // Sound and counted pauses
    void playTone(float frequency, float ticks);
    void endMelody();
    void pause(double steps);

    // Speech: French lines in code page 437, as units hold them.
    // The next prompt or typed line is drawn first, then the line is spoken; a
    // key typed meanwhile stops it and stays for the prompt.
    void sayAtPrompt(std::string_view french);
    // Spoken at once over what the screen shows, a key ending it early.
    void say(std::string_view french);
    // The engine's IPA of the line, UTF-8; nothing without the engine.
    std::optional<std::string> frenchIpa(std::string_view french);
    // Loads the engine when it was not yet.
    bool speechEngineFound();

    // Files
    void openInput(std::string_view name) { file_.openInput(name); }
    void openOutput(std::string_view name) { file_.openOutput(name); }
    std::string readField() { return file_.readField(); }
    std::string readWholeLine() { return file_.readWholeLine(); }
    bool atEnd() { return file_.atEnd(); }
    void writeLine(std::string_view text) { file_.writeLine(text); }
    void writeRecord(std::span<const RecordValue> values) { file_.writeRecord(values); }
    void close() { file_.close(); }
    // For the material's own readers and savers, which open their files beside
    // this channel.
    FileSystem& fileSystem() { return backends_.fileSystem; }
    // Today, for the schedule and the log of passes.
    const Clock& clock() const { return backends_.clock; }
    // The optional libraries, for the material's package reader.
    const LibraryLoader& libraries() const
    {
        return backends_.libraries ? *backends_.libraries : installedLibraries_;
    }
    // A log never disturbs a lesson: appending throws nothing.
    bool appendRecord(std::string_view name, std::string_view record,
                      std::string_view headerWhenNew)
    {
        return appendToLog(backends_.fileSystem, name, record, headerWhenNew);
    }

    // Programs
    [[noreturn]] void runProgram(std::string_view name);
    [[noreturn]] void endProgram();
    // A stop (Ctrl-C, SIGTERM, the end of input) ends as the program's own X
    // does: the drill's X clears the screen, the pager's leaves its page.
    void keepScreenWhenStopped() { stopClearsScreen_ = false; }
    // Long work between prompts asks this check between its steps: the
    // keyboard is looked at now and then (Ctrl-C typed) while it runs. Once
    // the work has given up, endIfStopped ends the program as X does.
    StopCheck stopCheck();
    void endIfStopped();

  private:
    // The way X ends the program, for Ctrl-C and the end of input too.
    [[noreturn]] void stopAsRequested();
    void present();
    void sayPendingLine();
    std::optional<std::string> readTypedLine(std::size_t maxLength, std::string_view proposed);
    void tellOnce(std::string_view notice);

    VirtualScreen screen_;
    ConsoleBackends backends_;
    const LibraryLoader installedLibraries_;
    LineEditor editor_;
    TextFile file_;
    bool stopClearsScreen_ = true;
    NoSpeech noSpeech_;
    Speech& speech_;
    std::optional<std::string> lineToSay_;
    bool speechTroubleTold_ = false;
    std::chrono::steady_clock::time_point keyboardSeen_{};
    std::optional<std::time_t> enterGoesOnUntil_;
};

}  // namespace vek
