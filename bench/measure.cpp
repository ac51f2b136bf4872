// Runs programs in an 80 x 25 pseudo-terminal and measures what the learner
// waits for and what the machine pays: time from exec to the full first
// screen, peak memory, bytes for one typed key, processor time while idle,
// for the drill, the two bare floors and the terminal programs a learner knows,
// interleaved run by run; and in a lesson, the processor time while a reward
// is held and the bytes of a whole pass.
#include "console/cp437.hpp"
#include "realterm/drill_run.hpp"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace vek::realterm;
using Clock = std::chrono::steady_clock;

namespace {

// The figures of one run of one program. The table takes the median of each field on its own, so
// the medians in a row may come from different runs.
struct Sample {
    double screenMilliseconds = 0;
    double peakKilobytes = 0;
    double keyBytes = 0;
    double echoMilliseconds = 0;
    double idleCpuMilliseconds = 0;
};

// A program, how it is started and when its first screen is whole.
struct Program {
    std::string name;
    Launch launch;
    // Asked again and again by measure while output arrives; the start-up time ends when it first
    // returns true.
    std::function<bool(const PtySession&)> screenIsWhole;
    std::vector<Sample> samples;
};

// Searches the 25 rows one by one, counted from 1, so a text that wraps from one row to the next
// is not found.
bool screenShows(const PtySession& session, std::string_view text)
{
    for (int row = 1; row <= 25; ++row)
        if (session.rowText(row).find(text) != std::string::npos) return true;
    return false;
}

// Reads one number from /proc/PID/status. The colon is part of the match, so a name that merely
// begins another field's name does not hit it; stod skips the blanks before the number and stops
// at the unit after it. Gives -1 when no line matches.
double statusField(pid_t pid, const std::string& name)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(name + ":", 0) == 0) return std::stod(line.substr(name.size() + 1));
    return -1;
}

// The first number in schedstat is the time spent on the processor in nanoseconds, fine enough for
// an idle wait that uses far less than one clock tick. It counts from the start of the process, so
// callers subtract two readings.
double cpuNanoseconds(pid_t pid)
{
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    double onCpu = -1;
    schedstat >> onCpu;
    return onCpu;
}

// Starts the program anew and takes the figures in a fixed order: first screen, peak memory, one
// key, idle time. Each step leaves the terminal quiet for the next. A screen or an echo that does
// not come in time throws, so no half-filled sample reaches the table.
Sample measure(const Program& program, int idleSeconds)
{
    Sample sample;
    // The clock starts before the session is made, so that starting the process counts towards the
    // first screen.
    const auto start = Clock::now();
    PtySession session(program.launch);
    if (!session.waitUntil([&] { return program.screenIsWhole(session); }, 10s)) {
        // The rows as they stood at the timeout go into the message, to show what the program drew
        // instead.
        std::string screen;
        for (int row = 1; row <= 25; ++row)
            screen += "\n" + session.rowText(row);
        throw std::runtime_error(program.name + ": the first screen never came:" + screen);
    }
    sample.screenMilliseconds =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // Lets late output of the first screen arrive now, or it would be counted as the echo of the
    // key typed below.
    session.drain(100ms);
    // VmHWM is the peak resident size in kilobytes. It is read before the key is typed, so it
    // covers starting up and drawing the first screen.
    sample.peakKilobytes = statusField(session.pid(), "VmHWM");

    const std::size_t before = session.bytesRead();
    const auto typed = Clock::now();
    session.type("a");
    // The first new byte ends the echo time. The rest of the echo is collected by the drain below
    // and counts only towards keyBytes.
    if (!session.waitUntil([&] { return session.bytesRead() > before; }, 2s))
        throw std::runtime_error(program.name + ": a typed key was not echoed");
    sample.echoMilliseconds =
        std::chrono::duration<double, std::milli>(Clock::now() - typed).count();
    session.drain(100ms);
    sample.keyBytes = static_cast<double>(session.bytesRead() - before);

    const double cpuBefore = cpuNanoseconds(session.pid());
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
    // Both readings must be taken while the process lives, so the kill comes after them.
    // Nanoseconds over 1e6 give milliseconds: 250000 become 0.25.
    sample.idleCpuMilliseconds = (cpuNanoseconds(session.pid()) - cpuBefore) / 1e6;
    session.sendSignal(SIGKILL);
    session.waitExit(2s);
    return sample;
}

// User and system time from /proc/PID/stat, as ps and top count it.
double statCpuMilliseconds(pid_t pid)
{
    // These times are counted in clock ticks, so short spans come out coarse: at 100 ticks a
    // second one tick is 10 ms. The lesson table shows this figure beside the finer one from
    // schedstat.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    // The name in parentheses may hold blanks: count the fields after it.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    // The first field after the name is number 3. Skipping 3 to 13 passes eleven fields and leaves
    // the stream at 14 and 15, the user and system ticks.
    for (int skipped = 3; skipped < 14; ++skipped)
        fields >> field;
    double userTicks = 0;
    double systemTicks = 0;
    fields >> userTicks >> systemTicks;
    return (userTicks + systemTicks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Turns the bytes of a unit file into the UTF-8 that the terminal shows and takes. The cast keeps
// bytes above 127 positive where char is signed: 0x82 must be looked up as 130, not as -126.
std::string utf8(std::string_view cp437)
{
    std::string text;
    for (const char byte : cp437)
        text += vek::utf8Of(vek::cp437ToUnicode(static_cast<std::uint8_t>(byte)));
    return text;
}

// One item of a unit as the terminal shows it and as it is typed (UTF-8).
struct Item {
    std::string question;
    std::string answer;
    std::string phonetic;
};

// The file twice over: bytes is unchanged and is written out as FR1.DAT for the drill, while items
// is the decoded copy used to type answers and to check rows.
struct Unit {
    std::string bytes;
    std::vector<Item> items;  // English to French
};

Unit readUnit(const std::filesystem::path& path)
{
    Unit unit;
    unit.bytes = fileText(path);
    std::vector<std::string> lines;
    std::istringstream text(unit.bytes);
    for (std::string line; std::getline(text, line);) {
        // getline leaves the carriage return of a CR LF ending on the line, where it would spoil
        // both the typed answer and the row comparison.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    for (std::size_t i = 0; i + 2 < lines.size() && unit.items.size() < 20; i += 3)
        unit.items.push_back({utf8(lines[i]), utf8(lines[i + 1]), utf8(lines[i + 2])});
    if (unit.items.size() != 20) throw std::runtime_error(path.string() + ": not 20 items");
    return unit;
}

// The text at the start of the row, and a blank after it.
bool rowShows(PtySession& session, int row, const std::string& text,
              std::chrono::milliseconds limit = 5s)
{
    // The blank keeps a question from matching a longer one that begins with the same letters.
    return session.waitForText(row, 1, text + " ", limit);
}

// From the title screen to the unit-number prompt, with the unit number typed
// but not yet entered.
void typeUnitNumber(PtySession& session)
{
    if (!reachUnitPrompt(session)) throw std::runtime_error("lesson: no unit prompt");
    session.type("1");
    // Lets the echo of the digit arrive before measurePass notes its starting byte count.
    session.drain(100ms);
}

// One lesson run, filled in two halves by two separate drills: measureHold sets the hold fields
// and measurePass the pass fields.
struct LessonSample {
    double holdMilliseconds = 0;
    double holdStatCpuMilliseconds = 0;
    double holdSchedCpuMilliseconds = 0;
    double passBytes = 0;
    double passMilliseconds = 0;
};

// A right answer on item 1 (odd: the banner, then the item's lines held for
// flash time 100, 100000 steps), from the lines shown to the next question.
void measureHold(const std::string& program, const Unit& unit, LessonSample& sample)
{
    DrillRun run;
    run.launch.program = program;
    // The third value is the flash time, 100 here against 1 in measurePass: long enough for the
    // processor share to be read from a wait of seconds.
    run.writeFile("Vek.dat", "7,0,100,33,\"E\"\r\n");
    run.writeFile("FR1.DAT", unit.bytes);
    PtySession session(run.launch);
    typeUnitNumber(session);
    session.type("\r");
    if (!rowShows(session, 11, unit.items[0].question))
        throw std::runtime_error("hold: no first question");
    session.type(unit.items[0].answer + "\r");
    // The phonetic on row 24 is the sign that the answer was accepted and the hold has begun, so
    // the clock and both processor readings start after it.
    if (!rowShows(session, 24, unit.items[0].phonetic))
        throw std::runtime_error("hold: the answer was not taken as right");
    const auto start = Clock::now();
    const double statBefore = statCpuMilliseconds(session.pid());
    const double schedBefore = cpuNanoseconds(session.pid());
    // The limit is 20 s because the hold itself is expected to take about 5 s, the default limit
    // of rowShows.
    if (!rowShows(session, 11, unit.items[1].question, 20s))
        throw std::runtime_error("hold: no second question");
    // The processor time is read as soon as the next question shows, while the process still runs;
    // its /proc entries go when it ends.
    sample.holdStatCpuMilliseconds = statCpuMilliseconds(session.pid()) - statBefore;
    sample.holdSchedCpuMilliseconds = (cpuNanoseconds(session.pid()) - schedBefore) / 1e6;
    sample.holdMilliseconds =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    session.type("x\r");
    session.waitExit(2s);
}

// Every byte the terminal gets from ENTER at the unit prompt to the score
// screen, all 20 items answered right with flash time 1.
void measurePass(const std::string& program, const Unit& unit, LessonSample& sample)
{
    DrillRun run;
    run.launch.program = program;
    run.writeFile("Vek.dat", "7,0,1,33,\"E\"\r\n");
    run.writeFile("FR1.DAT", unit.bytes);
    PtySession session(run.launch);
    typeUnitNumber(session);
    // Counted after the unit number has been typed and echoed, so the figure begins with what
    // ENTER brings.
    const std::size_t before = session.bytesRead();
    const auto start = Clock::now();
    session.type("\r");
    for (const Item& item : unit.items) {
        // Waiting for the question before typing keeps the answers in step with the drill and
        // names the item at which a pass got stuck.
        if (!rowShows(session, 11, item.question))
            throw std::runtime_error("pass: no question " + item.question);
        session.type(item.answer + "\r");
    }
    // The escapes are the UTF-8 bytes of the accented e.
    if (!session.waitForText(10, 16, "Il y a une s\xc3\xa9r\xc3\xa9nade"))
        throw std::runtime_error("pass: no score screen");
    session.drain(100ms);
    sample.passMilliseconds =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    sample.passBytes = static_cast<double>(session.bytesRead() - before);
    // A wrong answer would change what is drawn and so the byte count. A score other than 20
    // therefore throws instead of entering the medians.
    if (session.rowText(10).find("Votre marque est  20 ") == std::string::npos)
        throw std::runtime_error("pass: not all right: " + session.rowText(10));
    session.type("x\r");
    session.waitExit(2s);
}

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty. An odd
// count gives the middle value, an even count the mean of the middle two: 1, 2, 3, 10 give 2.5.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void printHeader(const char* reference, const char* ratio)
{
    std::printf("| %-32s | %10s | %10s | %7s | %-7s |\n", "measure", "tavrin", reference, ratio,
                "target");
    // The dashes are two more than the column width above, for the blank on either side of the
    // text: 32 becomes 34.
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(34, '-').c_str(), std::string(12, '-').c_str(),
                std::string(12, '-').c_str(), std::string(9, '-').c_str(),
                std::string(9, '-').c_str());
}

// Every ratio is against the first program, the bare C floor.
void printStartUpTable(const std::vector<Program>& programs)
{
    std::printf("| %-34s | %8s | %5s | %8s | %8s | %5s | %9s | %8s | %5s | %8s |\n", "program",
                "time ms", "ratio", "slowest", "peak MiB", "ratio", "bytes/key", "echo ms", "ratio",
                "idle CPU");
    const auto dashes = [](int count) { return std::string(static_cast<std::size_t>(count), '-'); };
    std::printf("|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|\n", dashes(36).c_str(), dashes(10).c_str(),
                dashes(7).c_str(), dashes(10).c_str(), dashes(10).c_str(), dashes(7).c_str(),
                dashes(11).c_str(), dashes(10).c_str(), dashes(7).c_str(), dashes(10).c_str());
    // The pointer to member picks the field, so one lambda serves each measured column. Every
    // program needs at least one sample, which main ensures by printing this table only when runs
    // is above 0.
    const auto medianOf = [](const Program& program, double Sample::*field) {
        std::vector<double> values;
        for (const Sample& sample : program.samples)
            values.push_back(sample.*field);
        return median(values);
    };
    // startUpPrograms puts the bare C floor first; with another order these three would divide by
    // the wrong program.
    const double floorTime = medianOf(programs.front(), &Sample::screenMilliseconds);
    const double floorPeak = medianOf(programs.front(), &Sample::peakKilobytes);
    const double floorEcho = medianOf(programs.front(), &Sample::echoMilliseconds);
    for (const Program& program : programs) {
        const double time = medianOf(program, &Sample::screenMilliseconds);
        const double peak = medianOf(program, &Sample::peakKilobytes);
        const double echo = medianOf(program, &Sample::echoMilliseconds);
        // Compares by screen time but returns the entire sample, of which only that time is
        // printed.
        const auto slowest = std::ranges::max(program.samples, {}, &Sample::screenMilliseconds);
        std::printf("| %-34s | %8.2f | %5.2f | %8.2f | %8.2f | %5.2f | %9.0f | %8.3f | %5.2f | "
                    "%8.2f |\n",
                    program.name.c_str(), time, time / floorTime, slowest.screenMilliseconds,
                    peak / 1024, peak / floorPeak, medianOf(program, &Sample::keyBytes), echo,
                    echo / floorEcho, medianOf(program, &Sample::idleCpuMilliseconds));
    }
    // The targets are printed for the reader to compare. Nothing here checks them, and they do not
    // change the exit status.
    std::printf("\nratios against the first row; target for tavrin: time ratio <= 1.1, slowest "
                "run <= 2x its median, peak memory ratio <= 1.4, echo ratio <= 1.1\n");
}

// The processor rows give their share of the hold's wall time, run by run.
void printLessonTable(const std::vector<LessonSample>& samples)
{
    struct Row {
        const char* name;
        // Names the field the row reports, so the loop below can treat the rows alike.
        double LessonSample::*field;
        bool shareOfHold;
        const char* target;
    };
    const Row rows[] = {
        {"reward hold, flash time 100 (ms)", &LessonSample::holdMilliseconds, false, "~5000"},
        {"CPU in the hold, stat (ms)", &LessonSample::holdStatCpuMilliseconds, true, "< 2%"},
        {"CPU in the hold, schedstat (ms)", &LessonSample::holdSchedCpuMilliseconds, true, "< 2%"},
        {"bytes for a pass of 20 items", &LessonSample::passBytes, false, "-"},
        {"pass, flash time 1 (ms)", &LessonSample::passMilliseconds, false, "-"},
    };
    printHeader("wall (ms)", "share");
    for (const auto& row : rows) {
        std::vector<double> values;
        std::vector<double> walls;
        std::vector<double> shares;
        for (const auto& s : samples) {
            values.push_back(s.*row.field);
            walls.push_back(s.holdMilliseconds);
            // The share is worked out within each run and the median taken afterwards, so a run's
            // processor time is set against its own hold: 50 ms in a hold of 5000 ms is 1%.
            shares.push_back(100.0 * s.*row.field / s.holdMilliseconds);
        }
        // Rows that are no part of the hold keep the dash in both columns.
        char wall[32] = "-";
        char share[32] = "-";
        if (row.shareOfHold) {
            std::snprintf(wall, sizeof wall, "%.3f", median(walls));
            std::snprintf(share, sizeof share, "%.3f%%", median(shares));
        }
        std::printf("| %-32s | %10.3f | %10s | %7s | %-7s |\n", row.name, median(values), wall,
                    share, row.target);
    }
}

// A text of 40 numbered lines for the pager and the editor.
std::string pagerText()
{
    // Forty lines are more than the 25 rows of the terminal, so the pager and the editor have a
    // full screen to draw.
    std::string text;
    for (int line = 1; line <= 40; ++line)
        text += "line " + std::to_string(line) + " of the text the pager shows\n";
    return text;
}

// Builds the list in the order of the table's rows. The programs run in the folder that belongs to
// place, so main keeps place for as long as they are measured.
std::vector<Program> startUpPrograms(const std::string& tavrin, const std::string& bareC,
                                     const std::string& bareCxx, const DrillRun& place)
{
    const std::filesystem::path folder = place.workDir.path();
    place.writeFile("text.txt", pagerText());
    const auto titleScreen = [](const PtySession& session) { return showsTitleScreen(session); };
    const auto started = [&](std::string name, std::filesystem::path path,
                             std::vector<std::string> arguments,
                             std::function<bool(const PtySession&)> whole) {
        Program program{std::move(name), {}, std::move(whole), {}};
        program.launch.program = std::move(path);
        program.launch.arguments = std::move(arguments);
        program.launch.workDir = folder;
        // With HOME in the working folder, a program that looks there for personal settings does
        // not find those of the user running the benchmark.
        program.launch.environment.push_back({"HOME", folder.string()});
        return program;
    };
    std::vector<Program> programs;
    programs.push_back(started("bare C + ncurses, title rows", bareC, {}, titleScreen));
    programs.push_back(started("bare C++ + ncurses, title rows", bareCxx, {}, titleScreen));
    programs.push_back(started("tavrin", tavrin, {}, titleScreen));
    // The peers, where they are installed: each is whole once its last part is drawn.
    const auto peer = [&](std::string name, const char* path, std::vector<std::string> arguments,
                          std::vector<std::string> marks) {
        // A peer that is not installed is left out without an error, so the table may have fewer
        // rows on another machine.
        if (access(path, X_OK) != 0) return;
        // The marks are captured by value because the test is stored in the program and runs long
        // after this call has returned.
        programs.push_back(started(std::move(name), path, std::move(arguments),
                                   [marks](const PtySession& session) {
                                       return std::ranges::all_of(marks, [&](const auto& mark) {
                                           return screenShows(session, mark);
                                       });
                                   }));
    };
    // The marks come from different parts of the screen, a late line of the text and the status
    // line, so a half-drawn screen does not pass.
    peer("less", "/usr/bin/less", {"text.txt"}, {"line 24 of", "text.txt"});
    peer("nano", "/usr/bin/nano", {"--ignorercfiles", "text.txt"}, {"line 21 of", "Exit"});
    peer("dialog inputbox", "/usr/bin/dialog", {"--inputbox", "Unit number", "8", "40"},
         {"Unit number", "<Cancel>"});
    peer("whiptail inputbox", "/usr/bin/whiptail", {"--inputbox", "Unit number", "8", "40"},
         {"Unit number", "<Cancel>"});
    return programs;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: measure TAVRIN BARE_C BARE_CXX [RUNS] [IDLE_SECONDS] "
                             "[LESSON_RUNS] [UNIT_FILE]\n");
        return 2;
    }
    // An odd count makes the median a time that was really measured, not a mean of two.
    const int runs = argc > 4 ? std::stoi(argv[4]) : 11;
    const int idleSeconds = argc > 5 ? std::stoi(argv[5]) : 1;
    const int lessonRuns = argc > 6 ? std::stoi(argv[6]) : 5;
    // VEK_DATA_DIR has to be a string literal, for it is joined to the file name at compile time.
    const std::filesystem::path unitPath = argc > 7 ? argv[7] : VEK_DATA_DIR "/FR1.DAT";
    // A count of 0 skips this table, and likewise the lesson table below, so either can be
    // measured alone.
    if (runs > 0) {
        const DrillRun place;  // a working directory with the usual Vek.dat
        std::vector<Program> programs = startUpPrograms(argv[1], argv[2], argv[3], place);
        for (int i = 0; i < runs; ++i)
            // Interleaved, so that a busy moment of the machine hits all alike.
            for (Program& program : programs)
                program.samples.push_back(measure(program, idleSeconds));
        std::printf("medians of %d runs, interleaved, %d s idle wait\n\n", runs, idleSeconds);
        printStartUpTable(programs);
    }
    if (lessonRuns > 0) {
        // Read once before the runs, so a bad unit file stops the lesson part before any drill is
        // started.
        const Unit unit = readUnit(unitPath);
        std::vector<LessonSample> lesson(static_cast<std::size_t>(lessonRuns));
        for (auto& sample : lesson) {
            measureHold(argv[1], unit, sample);
            measurePass(argv[1], unit, sample);
        }
        std::printf("%smedians of %d lesson runs, unit %s, every item answered right\n\n",
                    runs > 0 ? "\n" : "", lessonRuns, unitPath.filename().c_str());
        printLessonTable(lesson);
    }
}
