#include "console/console.hpp"

#include "console/launcher.hpp"
#include "console/numbers.hpp"
#include "console/pauser.hpp"
#include "console/run_failure.hpp"
#include "console/speaker.hpp"
#include "console/stop_request.hpp"
#include "console/terminal.hpp"

#include <cmath>

namespace vek {

namespace {

constexpr std::string_view redoMessage = "Redo from start";

// The eight colours the PC and every colour terminal share; the PC's bright and
// blinking numbers above 7 have no faithful form here, so they are refused.
std::uint8_t colorNumber(float value)
{
    if (!(value >= 0.0f && value <= 7.0f) || value != std::floor(value))
        throw RunFailure(FailureKind::Other);
    return static_cast<std::uint8_t>(value);
}

}  // namespace

Console::Console(const ConsoleBackends& backends)
    : backends_(backends), editor_(screen_, backends.terminal), file_(backends.fileSystem)
{
}

void Console::clearScreen()
{
    screen_.clear();
}

void Console::locate(int row, int column)
{
    if (row < 1 || row > VirtualScreen::rows || column < 1 || column > screen_.width())
        throw RunFailure(FailureKind::Other);
    screen_.moveCursor(row, column);
}

void Console::setColors(float foreground, float background)
{
    const std::uint8_t front = colorNumber(foreground);
    const std::uint8_t back = colorNumber(background);
    screen_.setColors(front, back);
}

void Console::setWidth(int columns)
{
    if (columns != 40 && columns != 80) throw RunFailure(FailureKind::Other);
    screen_.setWidth(columns);
}

void Console::printText(std::string_view text)
{
    screen_.write(text);
}

void Console::printLine(std::string_view text)
{
    screen_.write(text);
    screen_.endLine();
}

void Console::printNumber(float value, bool endLine)
{
    screen_.write(numberField(value));
    if (endLine) screen_.endLine();
}

std::string Console::promptInput(std::string_view prompt, bool withQuestionMark,
                                 std::size_t maxLength)
{
    for (;;) {
        screen_.write(prompt);
        if (withQuestionMark) screen_.write("? ");
        const auto typed = editor_.readLine(maxLength);
        if (!typed) stopAsRequested();
        if (auto reply = promptReply(*typed)) return *reply;
        printLine(redoMessage);
    }
}

std::string Console::lineInput(std::size_t maxLength)
{
    const auto typed = editor_.readLine(maxLength);
    if (!typed) stopAsRequested();
    return *typed;
}

// A melody is played a tone at a time, so between tones the terminal follows a
// resize and drops what was typed while it played.
void Console::playTone(float frequency, float ticks)
{
    if (!(ticks >= 0.0f) || std::isinf(ticks)) throw RunFailure(FailureKind::Other);
    present();
    backends_.speaker.play(frequency, ticks);
    backends_.terminal.keepUpWhileWaiting(screen_);
    if (stopRequested()) stopAsRequested();
}

void Console::endMelody()
{
    backends_.speaker.finish();
    backends_.terminal.keepUpWhileWaiting(screen_);
    if (stopRequested()) stopAsRequested();
}

void Console::pause(double steps)
{
    present();
    if (steps > 0.0) {
        backends_.pauser.pauseWatching(steps,
                                       [this] { backends_.terminal.keepUpWhileWaiting(screen_); });
    } else {
        backends_.pauser.pause(steps);
    }
    if (stopRequested()) stopAsRequested();
}

void Console::runProgram(std::string_view name)
{
    file_.abandon();
    present();
    if (!backends_.launcher.exists(name)) throw RunFailure(FailureKind::NotFound);
    backends_.terminal.handOver();
    try {
        backends_.launcher.replaceProcess(name);
    } catch (...) {
        backends_.terminal.resumeAfterHandOver();
        throw;
    }
    // A launcher that comes back has not started anything.
    backends_.terminal.resumeAfterHandOver();
    throw RunFailure(FailureKind::Other);
}

void Console::endProgram()
{
    file_.abandon();
    present();
    throw LeaveProgram{};
}

void Console::stopAsRequested()
{
    if (stopClearsScreen_) clearScreen();
    endProgram();
}

void Console::present()
{
    backends_.terminal.show(screen_);
}

}  // namespace vek
