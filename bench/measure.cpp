// Runs a program in an 80 x 25 pseudo-terminal and measures what the learner
// waits for and what the machine pays: time to the title screen, bytes for the
// screen and for one echoed key, peak memory, processor time while idle; and
// in a lesson, the processor time while a reward is held and the bytes of a
// whole pass.
#include "console/cp437.hpp"
#include "realterm/drill_run.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace vek::realterm;
using Clock = std::chrono::steady_clock;

namespace {

struct Sample {
    double titleMilliseconds = 0;
    double titleBytes = 0;
    double echoBytes = 0;
    double peakKilobytes = 0;
    double idleCpuMilliseconds = 0;
};

double statusField(pid_t pid, const std::string& name)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(name + ":", 0) == 0) return std::stod(line.substr(name.size() + 1));
    return -1;
}

double cpuNanoseconds(pid_t pid)
{
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    double onCpu = -1;
    schedstat >> onCpu;
    return onCpu;
}

Sample measure(const std::string& program, const std::filesystem::path& workDir, int idleSeconds)
{
    Launch launch;
    launch.program = program;
    launch.workDir = workDir;
    Sample sample;
    const auto start = Clock::now();
    PtySession session(launch);
    if (!session.waitUntil([&] { return showsTitleScreen(session); }, 10s))
        throw std::runtime_error(program + ": no title screen");
    sample.titleMilliseconds =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    session.drain(100ms);
    sample.titleBytes = static_cast<double>(session.bytesRead());

    const std::size_t before = session.bytesRead();
    session.type("a");
    if (!session.waitForText(17, 54, "a")) throw std::runtime_error(program + ": no echo");
    session.drain(100ms);
    sample.echoBytes = static_cast<double>(session.bytesRead() - before);
    sample.peakKilobytes = statusField(session.pid(), "VmHWM");

    const double cpuBefore = cpuNanoseconds(session.pid());
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
    sample.idleCpuMilliseconds = (cpuNanoseconds(session.pid()) - cpuBefore) / 1e6;
    session.type("\x03");
    session.waitExit(2s);
    return sample;
}

// User and system time from /proc/PID/stat, as ps and top count it.
double statCpuMilliseconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    // The name in parentheses may hold blanks: count the fields after it.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int skipped = 3; skipped < 14; ++skipped)
        fields >> field;
    double userTicks = 0;
    double systemTicks = 0;
    fields >> userTicks >> systemTicks;
    return (userTicks + systemTicks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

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
    return session.waitForText(row, 1, text + " ", limit);
}

// From the title screen to the unit-number prompt, with the unit number typed
// but not yet entered.
void typeUnitNumber(PtySession& session)
{
    if (!reachUnitPrompt(session)) throw std::runtime_error("lesson: no unit prompt");
    session.type("1");
    session.drain(100ms);
}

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
    run.writeFile("Vek.dat", "7,0,100,33,\"E\"\r\n");
    run.writeFile("FR1.DAT", unit.bytes);
    PtySession session(run.launch);
    typeUnitNumber(session);
    session.type("\r");
    if (!rowShows(session, 11, unit.items[0].question))
        throw std::runtime_error("hold: no first question");
    session.type(unit.items[0].answer + "\r");
    if (!rowShows(session, 24, unit.items[0].phonetic))
        throw std::runtime_error("hold: the answer was not taken as right");
    const auto start = Clock::now();
    const double statBefore = statCpuMilliseconds(session.pid());
    const double schedBefore = cpuNanoseconds(session.pid());
    if (!rowShows(session, 11, unit.items[1].question, 20s))
        throw std::runtime_error("hold: no second question");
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
    const std::size_t before = session.bytesRead();
    const auto start = Clock::now();
    session.type("\r");
    for (const Item& item : unit.items) {
        if (!rowShows(session, 11, item.question))
            throw std::runtime_error("pass: no question " + item.question);
        session.type(item.answer + "\r");
    }
    if (!session.waitForText(10, 16, "Il y a une s\xc3\xa9r\xc3\xa9nade"))
        throw std::runtime_error("pass: no score screen");
    session.drain(100ms);
    sample.passMilliseconds =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    sample.passBytes = static_cast<double>(session.bytesRead() - before);
    if (session.rowText(10).find("Votre marque est  20 ") == std::string::npos)
        throw std::runtime_error("pass: not all right: " + session.rowText(10));
    session.type("x\r");
    session.waitExit(2s);
}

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
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(34, '-').c_str(), std::string(12, '-').c_str(),
                std::string(12, '-').c_str(), std::string(9, '-').c_str(),
                std::string(9, '-').c_str());
}

void printStartUpTable(const std::vector<Sample>& drill, const std::vector<Sample>& bare)
{
    struct Row {
        const char* name;
        double Sample::*field;
        const char* target;
    };
    const Row rows[] = {
        {"exec to full title screen (ms)", &Sample::titleMilliseconds, "<= 1.5x"},
        {"bytes for the title screen", &Sample::titleBytes, "-"},
        {"bytes for one echoed key", &Sample::echoBytes, "= bare"},
        {"peak memory VmHWM (KiB)", &Sample::peakKilobytes, "<= 2x"},
        {"CPU while waiting (ms)", &Sample::idleCpuMilliseconds, "~0"},
    };
    printHeader("bare", "ratio");
    for (const auto& row : rows) {
        std::vector<double> ours;
        std::vector<double> floor;
        for (const auto& s : drill)
            ours.push_back(s.*row.field);
        for (const auto& s : bare)
            floor.push_back(s.*row.field);
        const double a = median(ours);
        const double b = median(floor);
        char ratio[32] = "-";
        if (b > 0) std::snprintf(ratio, sizeof ratio, "%.2f", a / b);
        std::printf("| %-32s | %10.3f | %10.3f | %7s | %-7s |\n", row.name, a, b, ratio,
                    row.target);
    }
}

// The processor rows give their share of the hold's wall time, run by run.
void printLessonTable(const std::vector<LessonSample>& samples)
{
    struct Row {
        const char* name;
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
            shares.push_back(100.0 * s.*row.field / s.holdMilliseconds);
        }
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

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: measure TAVRIN BARE [RUNS] [IDLE_SECONDS] [LESSON_RUNS] "
                             "[UNIT_FILE]\n");
        return 2;
    }
    const int runs = argc > 3 ? std::stoi(argv[3]) : 20;
    const int idleSeconds = argc > 4 ? std::stoi(argv[4]) : 5;
    const int lessonRuns = argc > 5 ? std::stoi(argv[5]) : 5;
    const std::filesystem::path unitPath = argc > 6 ? argv[6] : VEK_DATA_DIR "/FR1.DAT";
    if (runs > 0) {
        const DrillRun place;  // a working directory with the usual Vek.dat
        std::vector<Sample> drill;
        std::vector<Sample> bare;
        for (int i = 0; i < runs; ++i) {
            // Interleaved, so that a busy moment of the machine hits both alike.
            drill.push_back(measure(argv[1], place.workDir.path(), idleSeconds));
            bare.push_back(measure(argv[2], place.workDir.path(), idleSeconds));
        }
        std::printf("medians of %d runs, %d s idle wait\n\n", runs, idleSeconds);
        printStartUpTable(drill, bare);
    }
    if (lessonRuns > 0) {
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
