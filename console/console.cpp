/*
 * Changes the virtual screen in memory first and hands it to the terminal when something must be
 * seen: before a tone, a pause, speech, a change of program or the end. The print, colour and
 * cursor calls alone therefore send nothing out. Arguments out of range throw RunFailure before
 * the screen is touched. Stop requests are looked at around the waits and leave through
 * endProgram, which throws LeaveProgram, so a call that reads, plays or pauses may not return to
 * its caller.
 */
#include "console/console.hpp"

#include "console/clock.hpp"
#include "console/cp437_utf8.hpp"
#include "console/launcher.hpp"
#include "console/numbers.hpp"
#include "console/pauser.hpp"
#include "console/run_failure.hpp"
#include "console/speaker.hpp"
#include "console/stop_request.hpp"
#include "console/terminal.hpp"

#include <algorithm>
#include <cmath>

namespace vek {

namespace {

constexpr std::string_view redoMessage = "Redo from start";

// The eight colours the PC and every colour terminal share; the PC's bright and
// blinking numbers above 7 have no faithful form here, so they are refused.
std::uint8_t colorNumber(float value)
{
    // NaN fails both comparisons, so the negated range test refuses it too; 6.5 is in range but
    // differs from its floor, 6, and is refused as well.
    if (!(value >= 0.0f && value <= 7.0f) || value != std::floor(value))
        throw RunFailure(FailureKind::Other);
    return static_cast<std::uint8_t>(value);
}

}  // namespace

// Without a speech backend, speech_ refers to the console's own noSpeech_, so no later call has to
// test for null. noSpeech_ is declared before speech_ and so exists by then.
Console::Console(const ConsoleBackends& backends)
    : backends_(backends), editor_(screen_, backends.terminal), file_(backends.fileSystem),
      speech_(backends.speech != nullptr ? *backends.speech : noSpeech_)
{
}

void Console::clearScreen()
{
    screen_.clear();
}

void Console::locate(int row, int column)
{
    // Rows and columns count from 1, and the column limit follows the width in force.
    if (row < 1 || row > VirtualScreen::rows || column < 1 || column > screen_.width())
        throw RunFailure(FailureKind::Other);
    screen_.moveCursor(row, column);
}

void Console::setColors(float foreground, float background)
{
    // Both numbers are checked before either is used, so a bad background leaves the old pair
    // standing.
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
    // A refused reply prints the redo line and asks again with the full prompt. A line held for
    // speech is heard the first time only, since speaking it empties lineToSay_.
    for (;;) {
        screen_.write(prompt);
        if (withQuestionMark) screen_.write("? ");
        sayPendingLine();
        const auto typed = readTypedLine(maxLength, {});
        // No line means a stop. stopAsRequested does not return, so the reply read below is there.
        if (!typed) stopAsRequested();
        if (auto reply = promptReply(*typed)) return *reply;
        printLine(redoMessage);
    }
}

std::string Console::lineInput(std::size_t maxLength, std::string_view proposed)
{
    sayPendingLine();
    const auto typed = readTypedLine(maxLength, proposed);
    if (!typed) stopAsRequested();
    return *typed;
}

void Console::letEnterGoOnFor(std::time_t seconds)
{
    enterGoesOnUntil_ = backends_.clock.now() + seconds;
}

std::optional<std::string> Console::readTypedLine(std::size_t maxLength, std::string_view proposed)
{
    // Where the input began, so that an ENTER read past can put the cursor back and the next try
    // starts at the same place.
    const int row = screen_.cursorRow();
    const int column = screen_.cursorColumn();
    for (;;) {
        auto typed = editor_.readLine(maxLength, proposed);
        // The limit is inclusive: 5 seconds granted at time 100 still pass over an empty ENTER at
        // 105, but not at 106. Several empty ENTERs may be passed over within that time; whatever
        // is returned, even a stop, ends the grace.
        const bool goesOn = typed && typed->empty() && enterGoesOnUntil_ &&
                            backends_.clock.now() <= *enterGoesOnUntil_;
        if (!goesOn) {
            enterGoesOnUntil_.reset();
            return typed;
        }
        screen_.moveCursor(row, column);
    }
}

// A melody is played a tone at a time, so between tones the terminal follows a
// resize and drops what was typed while it played.
void Console::playTone(float frequency, float ticks)
{
    // The negated test refuses negative lengths and NaN; infinity would pass it and is tested
    // apart.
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
    // Only a positive pause is watched, with the terminal kept up meanwhile; zero, negative and
    // NaN steps go to the plain pause.
    if (steps > 0.0) {
        backends_.pauser.pauseWatching(steps,
                                       [this] { backends_.terminal.keepUpWhileWaiting(screen_); });
    } else {
        backends_.pauser.pause(steps);
    }
    if (stopRequested()) stopAsRequested();
}

void Console::sayAtPrompt(std::string_view french)
{
    // Held until the next prompt or line input; a second call before then replaces the first line.
    lineToSay_ = std::string(french);
}

void Console::say(std::string_view french)
{
    lineToSay_ = std::string(french);
    sayPendingLine();
}

std::optional<std::string> Console::frenchIpa(std::string_view french)
{
    return speech_.ipa(utf8FromCp437(french));
}

bool Console::speechEngineFound()
{
    return speech_.available();
}

void Console::sayPendingLine()
{
    if (!lineToSay_) return;
    // Taken out before it is spoken, so that no later prompt says it again, even when a stop
    // throws from here.
    const std::string french = std::move(*lineToSay_);
    lineToSay_.reset();
    present();
    const auto spoken = speech_.speak(utf8FromCp437(french));
    if (!spoken) {
        tellOnce(noSpeechEngineNotice);
        return;
    }
    // Playing goes on only while no key waits. The stop is looked at before the result, so a
    // program that is ending shows no notice about the sound device.
    const bool heard = backends_.speaker.playSamples(
        spoken->samples, spoken->rate, [this] { return !backends_.terminal.keyWaiting(screen_); });
    if (stopRequested()) stopAsRequested();
    if (!heard) tellOnce(noSoundDeviceNotice);
}

// On the lowest row that holds nothing, the cursor left where it stood.
void Console::tellOnce(std::string_view notice)
{
    // One flag serves both notices, so only the first trouble is told. It is set before the
    // search: when no row is free, the notice is dropped for good.
    if (speechTroubleTold_) return;
    speechTroubleTold_ = true;
    const std::string blankRow(static_cast<std::size_t>(screen_.width()), ' ');
    for (int row = VirtualScreen::rows; row >= 1; --row) {
        if (row == screen_.cursorRow() || screen_.rowText(row) != blankRow) continue;
        const int row0 = screen_.cursorRow();
        const int column0 = screen_.cursorColumn();
        const std::size_t width = static_cast<std::size_t>(screen_.width());
        // One column is left unused: at width 80 at most 79 characters are written. A notice of 30
        // starts at column (80 - 30) / 2 + 1 = 26.
        const std::string_view text = notice.substr(0, std::min(notice.size(), width - 1));
        screen_.moveCursor(row, static_cast<int>((width - text.size()) / 2) + 1);
        screen_.write(text);
        screen_.moveCursor(row0, column0);
        present();
        return;
    }
}

void Console::runProgram(std::string_view name)
{
    // The file is let go before the name is looked up, so it is abandoned even when the program is
    // not found.
    file_.abandon();
    present();
    // Asked before the terminal is handed over, so a missing program needs no taking back.
    if (!backends_.launcher.exists(name)) throw RunFailure(FailureKind::NotFound);
    backends_.terminal.handOver();
    try {
        // On success this does not come back. When it throws, the terminal is taken back first and
        // the same exception goes on to the caller.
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

// The check returned holds a pointer to this console, which must outlive it. Checks from several
// calls share keyboardSeen_, and so share one 20 ms interval.
StopCheck Console::stopCheck()
{
    return [this] {
        // A look at the keyboard costs a system call and a step is short:
        // often enough that Ctrl-C is felt at once, no more.
        const auto now = std::chrono::steady_clock::now();
        if (now - keyboardSeen_ >= std::chrono::milliseconds(20)) {
            keyboardSeen_ = now;
            backends_.terminal.keepUpWhileWaiting(screen_);
        }
        // Asked on every call, even when the keyboard was not looked at, so a stop already noted
        // is not delayed.
        return stopRequested();
    };
}

// Looks at the keyboard at once, without the interval that stopCheck keeps.
void Console::endIfStopped()
{
    backends_.terminal.keepUpWhileWaiting(screen_);
    if (stopRequested()) stopAsRequested();
}

void Console::stopAsRequested()
{
    // Cleared before endProgram, which shows the screen a last time, so that the terminal ends up
    // blank too.
    if (stopClearsScreen_) clearScreen();
    endProgram();
}

void Console::present()
{
    backends_.terminal.show(screen_);
}

}  // namespace vek
