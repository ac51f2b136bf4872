/*
 * Drives tavrin through a pseudo-terminal: prepares a working directory, types the keys that lead
 * to a wanted screen, and checks the screen, the process and the terminal. Files and launch
 * settings of a DrillRun have to be in place before a PtySession is made from its launch. The
 * reach functions build on one another, from title screen to menu to prompt, and wait for a screen
 * before they type the next key, so a call is good only at the screen it starts from. They return
 * false when a screen stays away, while the expect functions record test failures.
 */
#include "realterm/drill_run.hpp"

#include "support/golden_screens.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>

namespace vek::realterm {

namespace {

struct Row {
    int row;
    std::string text;
};

// Rows are counted from 1 as on the terminal and both ends are included, so 3 to 17 gives 15 rows,
// read from array places 2 to 16.
std::vector<Row> rowsOf(const std::array<std::string, 25>& screen, int first, int last)
{
    std::vector<Row> rows;
    for (int row = first; row <= last; ++row)
        rows.push_back({row, screen[static_cast<std::size_t>(row - 1)]});
    return rows;
}

std::vector<Row> titleRows()
{
    return rowsOf(test::titleScreenRows, 3, 17);
}

std::vector<Row> menuRows()
{
    return rowsOf(test::menuScreenRows, 3, 22);
}

// Takes at most 80 bytes, since the subtraction is unsigned. It counts bytes where the terminal
// counts columns; the two agree for ASCII text.
std::string padded(const std::string& text)
{
    return text + std::string(80 - text.size(), ' ');
}

// Silent, so it can be polled while a screen is still being drawn; expectRows makes the same
// comparison but reports the rows that differ.
bool shows(const PtySession& session, const std::vector<Row>& rows)
{
    for (const auto& [row, text] : rows)
        if (session.textAt(row, 1, 80) != padded(text)) return false;
    return true;
}

void expectRows(const PtySession& session, const std::vector<Row>& rows)
{
    for (const auto& [row, text] : rows) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(session.textAt(row, 1, 80), padded(text));
    }
}

}  // namespace

DrillRun::DrillRun()
{
    writeFile("Vek.dat", usualSettings);
    launch.program = VEK_TAVRIN;
    launch.workDir = workDir.path();
}

void DrillRun::writeFile(const std::filesystem::path& name, std::string_view bytes) const
{
    std::ofstream file(workDir.path() / name, std::ios::binary);
    file << bytes;
}

bool showsTitleScreen(const PtySession& session)
{
    return shows(session, titleRows());
}
bool showsMainMenu(const PtySession& session)
{
    return shows(session, menuRows());
}
void expectTitleScreen(const PtySession& session)
{
    expectRows(session, titleRows());
}
void expectMainMenu(const PtySession& session)
{
    expectRows(session, menuRows());
}

// Microseconds are added before the division, so parts of a millisecond from both sides count
// together: 1.6 s user and 0.7 s system give 1000 + 1300 = 2300.
long cpuMilliseconds(const rusage& usage)
{
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

void expectTerminalRestored(const PtySession& session)
{
    EXPECT_TRUE(sameModes(session.slaveModes(), session.modesBeforeStart()));
    EXPECT_FALSE(session.alternateScreen());
    EXPECT_TRUE(session.cursorVisible());
}

std::optional<Exit> expectEndsAsX(PtySession& session, std::chrono::milliseconds limit,
                                  bool terminalStays)
{
    const auto exit = session.waitExit(limit);
    if (!exit) {
        ADD_FAILURE() << "still running " << limit.count() << " ms after the stop";
        return exit;
    }
    EXPECT_TRUE(WIFEXITED(exit->status)) << "wait status " << exit->status;
    // The exit code has a meaning only after a normal exit; for a program killed by a signal the
    // check above has already failed.
    if (WIFEXITED(exit->status)) {
        EXPECT_EQ(WEXITSTATUS(exit->status), 0);
    }
    if (terminalStays) expectTerminalRestored(session);
    return exit;
}

bool reachMainMenu(PtySession& session)
{
    if (!session.waitUntil([&] { return showsTitleScreen(session); })) return false;
    session.type("\r");
    return session.waitUntil([&] { return showsMainMenu(session); });
}

bool reachEditorMenu(PtySession& session)
{
    if (!reachMainMenu(session)) return false;
    session.type("5\r");
    return session.waitForText(6, 29, "1 = EDIT A UNIT");
}

bool reachUnitPrompt(PtySession& session)
{
    return reachMainMenu(session) && unitPromptFromMainMenu(session);
}

bool unitPromptFromMainMenu(PtySession& session)
{
    session.type("1\r");
    if (!session.waitForText(5, 27, "Veltoring French Structure")) return false;
    session.type("\r");
    return session.waitForText(18, 31, "Select Unit by Number");
}

namespace {

// Its length sets the number of items, and its order ties the unit file to the answers typed
// later. Among the letters left out are m, r, s and x, which these tests type as commands or see
// offered by prompts.
constexpr std::string_view serenadeAnswers = "abcdefghijklnopqtuvw";

std::string serenadeQuestion(std::size_t item)
{
    return "question " + std::to_string(item + 1);
}

}  // namespace

void prepareForASerenade(DrillRun& run, std::string_view settings)
{
    // Replaces the settings that the DrillRun constructor wrote.
    run.writeFile("Vek.dat", settings);
    std::string unit;
    for (std::size_t item = 0; item < serenadeAnswers.size(); ++item)
        unit += serenadeQuestion(item) + "\r\n" + serenadeAnswers[item] + "\r\np\r\n";
    run.writeFile("FR1.DAT", unit);
    // A device that opens and then fails at its first full buffer: a melody
    // without a device at all would be passed over before anyone saw it play.
    run.writeFile("asound.conf", "pcm.!default {\n"
                                 "    type file\n"
                                 "    slave.pcm { type null }\n"
                                 "    file \"/dev/full\"\n"
                                 "    format \"raw\"\n"
                                 "}\n");
    run.launch.environment.push_back(
        {"ALSA_CONFIG_PATH", (run.workDir.path() / "asound.conf").string()});
}

bool answerEveryItemToTheSerenade(PtySession& session)
{
    session.type("1\r");
    for (std::size_t item = 0; item < serenadeAnswers.size(); ++item) {
        // The space after the number keeps "question 1" from matching "question 10".
        if (!session.waitForText(11, 1, serenadeQuestion(item) + " ")) {
            ADD_FAILURE() << "never asked " << serenadeQuestion(item);
            return false;
        }
        session.type(std::string(1, serenadeAnswers[item]) + "\r");
    }
    return session.waitForText(10, 16, "Il y a une s\xc3\xa9r\xc3\xa9nade");
}

bool reachMelodyOffer(PtySession& session)
{
    session.type("\r");
    return session.waitForText(
               16, 1,
               "               Bon!  Votre progr\xc3\xa9s vous gagne une s\xc3\xa9r\xc3\xa9nade") &&
           session.waitForText(
               18, 1, "               Press ENTER to Continue or Enter S to Skip the music  ? ");
}

bool startTheMelody(PtySession& session)
{
    if (!reachMelodyOffer(session)) return false;
    // Counted before ENTER is typed: a later count could already include the output that ENTER
    // brings, and the wait for more would then run out.
    const std::size_t takenBefore = session.bytesTakenIn();
    session.type("\r");
    return session.waitUntil(
        [&] { return session.bytesTakenIn() > takenBefore && blockedInSleep(session.pid()); });
}

// Asks the kernel twice: wchan names the function the process waits in, and syscall starts with
// the number of the call it is blocked in. The second decides when wchan gives no useful name.
bool blockedInSleep(pid_t pid)
{
    const std::string folder = "/proc/" + std::to_string(pid) + "/";
    std::string wchan;
    std::getline(std::ifstream(folder + "wchan"), wchan);
    if (wchan.find("nanosleep") != std::string::npos) return true;
    long number = -1;
    // A running process has the word "running" here, which leaves 0 in number; a file that cannot
    // be opened leaves -1. Neither is the number of a sleep.
    std::ifstream(folder + "syscall") >> number;
#ifdef SYS_nanosleep
    if (number == SYS_nanosleep) return true;
#endif
    return number == SYS_clock_nanosleep;
}

// Sorted as text, so "10" comes before "2", and an expected list has to follow that order. Throws
// when the process has no folder in /proc.
std::vector<std::string> openDescriptors(pid_t pid)
{
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd"))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace vek::realterm
