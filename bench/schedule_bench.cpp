// The schedule on long logs: builds, in a fresh temporary folder, 60 units and
// a log of passes written as the drill writes it (about 2.8 rows a pass), once
// with 100,000 passes (about 19 MB) and once with 1,000,000 (about 190 MB).
// For each it measures, each run in a process of its own, the work of the
// progress screen (the log read once, the schedule, every row, the due line
// and a unit's page) and the commands vek next, vek progress and vek progress
// UNIT: wall time and peak memory, best and worst of the runs, and the coach's
// unit prompt read once and shown again. With --callgrind, the instructions of
// the screen's work, vek next and vek progress on the short log are counted.
// Usage: schedule_bench VEK-TOOL [RUNS] [--callgrind] [--keep]
#include "console/clock.hpp"
#include "console/posix_file_system.hpp"
#include "material/progress/local_time.hpp"
#include "material/progress/pass_log.hpp"
#include "material/progress/progress_folder.hpp"
#include "material/progress/progress_table.hpp"
#include "material/progress/review_choice.hpp"
#include "material/progress/schedule.hpp"
#include "material/progress/schedule_cache.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int unitCount = 60;
// Items missed in ten passes in a row: 28 rows.
constexpr std::array<int, 10> missedInTurn = {0, 1, 2, 3, 4, 5, 3, 4, 2, 3};
constexpr std::array<const char*, 5> words = {"le chat", "la maison", "un arbre", "le pain",
                                              "une rue"};

void writeUnits(const std::filesystem::path& folder)
{
    std::string unit;
    for (int line = 1; line <= 60; ++line)
        unit += "une ligne du mot num\x82ro " + std::to_string(line) + "\r\n";
    for (int number = 1; number <= unitCount; ++number)
        std::ofstream(folder / ("FR" + std::to_string(number) + ".DAT"), std::ios::binary) << unit;
}

// Passes over three years up to now, written a pass at a time as the drill
// appends them.
void writeLog(const std::filesystem::path& folder, std::size_t passCount, std::time_t now)
{
    std::ofstream log(folder / std::string(vek::passLogName), std::ios::binary | std::ios::trunc);
    log << vek::passLogHeader();
    const std::time_t span = 3 * 365 * 86400;
    std::size_t rows = 0;
    std::size_t bytes = 0;
    for (std::size_t pass = 0; pass < passCount; ++pass) {
        vek::PassRecord record;
        const auto age = static_cast<std::time_t>(static_cast<double>(span) *
                                                  static_cast<double>(passCount - pass) /
                                                  static_cast<double>(passCount));
        record.time = vek::localTimeText(now - age);
        record.unitFile = "FR" + std::to_string(pass % unitCount + 1) + ".DAT";
        record.direction =
            pass % 3 ? vek::PassDirection::EnglishToFrench : vek::PassDirection::FrenchToEnglish;
        const int missed = missedInTurn[pass % missedInTurn.size()];
        record.score = 20 - missed;
        for (int item = 1; item <= missed; ++item) {
            const char* word = words[static_cast<std::size_t>(item) % words.size()];
            record.missed.push_back({item * 3, word, word, "le chien"});
        }
        const std::string written = vek::passLogRows(record);
        rows += static_cast<std::size_t>(std::max(missed, 1));
        bytes += written.size();
        log << written;
    }
    std::printf("\nlog: %zu passes, %zu rows (%.2f a pass), %.1f MB, %d units\n", passCount, rows,
                static_cast<double>(rows) / static_cast<double>(passCount),
                static_cast<double>(bytes) / 1e6, unitCount);
}

// What the progress screen computes before it draws its first page, then a
// unit's page: the log is read once.
int screenWork()
{
    vek::PosixFileSystem disk;
    const vek::WallClock clock;
    const std::time_t moment = clock.now();
    const vek::CalendarDate today = vek::localDateOf(moment);
    const vek::FolderProgress progress =
        vek::readFolderProgress(disk, today, vek::missedItemsForReview(today));
    const std::string now = vek::localTimeText(moment);
    const vek::UnitSchedule schedule = vek::scheduleOf(progress.units, today);
    vek::UnitTitles titles(disk);
    std::size_t bytes = vek::dueTodayLine(schedule).size();
    for (const vek::UnitProgress& unit : progress.units)
        for (const std::string& row :
             vek::progressRows(unit, titles.of(unit.unitText), now, schedule))
            bytes += row.size();
    const vek::UnitProgress unit = vek::unitNamed(progress, "7");
    for (const std::string& figures : vek::unitFigures(unit, now))
        bytes += figures.size();
    bytes += unit.missed.size();
    return bytes > 0 && progress.badLines == 0 ? 0 : 1;
}

// The coach's unit prompt: its first showing reads the log, the next ones,
// after each pass, find it as it was.
void reportUnitPrompt()
{
    vek::PosixFileSystem disk;
    const vek::WallClock clock;
    const vek::CalendarDate today = vek::localDateOf(clock.now());
    vek::ScheduleCache cache;
    const auto start = std::chrono::steady_clock::now();
    cache.today(disk, today);
    const auto first = std::chrono::steady_clock::now();
    cache.today(disk, today);
    const auto again = std::chrono::steady_clock::now();
    std::printf("%-24s %8.1f ms first  %8.3f ms shown again\n", "unit prompt's due row",
                std::chrono::duration<double, std::milli>(first - start).count(),
                std::chrono::duration<double, std::milli>(again - first).count());
}

struct Measure {
    double milliseconds;
    double mebibytes;
};

Measure measured(const std::function<int()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        _exit(work());
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::printf("  (exit status %d)\n", status);
    return {std::chrono::duration<double, std::milli>(end - start).count(),
            static_cast<double>(usage.ru_maxrss) / 1024.0};
}

void report(const std::string& name, int runs, const std::function<int()>& work)
{
    std::vector<Measure> all;
    for (int run = 0; run < runs; ++run)
        all.push_back(measured(work));
    const auto [fastest, slowest] =
        std::minmax_element(all.begin(), all.end(), [](const Measure& a, const Measure& b) {
            return a.milliseconds < b.milliseconds;
        });
    double peak = 0;
    for (const Measure& m : all)
        peak = std::max(peak, m.mebibytes);
    std::printf("%-24s %8.1f ms best %8.1f ms worst %6.1f MiB peak\n", name.c_str(),
                fastest->milliseconds, slowest->milliseconds, peak);
}

std::function<int()> command(const std::string& tool, std::vector<std::string> arguments)
{
    return [tool, arguments] {
        std::vector<char*> argv = {const_cast<char*>(tool.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(tool.c_str(), argv.data());
        return 127;
    };
}

// The instructions callgrind counts from exec to exit.
void countInstructions(const std::string& tool, const std::string& arguments,
                       const std::string& label)
{
    const std::string line = "valgrind --tool=callgrind --callgrind-out-file=/dev/null " + tool +
                             " " + arguments + " 2>&1 >/dev/null | sed -n 's/.*Collected : //p'";
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return;
    char count[64] = "";
    if (!std::fgets(count, sizeof count, pipe)) std::snprintf(count, sizeof count, "(none)\n");
    pclose(pipe);
    std::printf("%-24s %s", ("callgrind " + label).c_str(), count);
}

}  // namespace

int main(int argc, char** argv)
{
    // The screen's work alone, in the current folder: what callgrind counts.
    if (argc == 2 && std::string_view(argv[1]) == "--screen-work") return screenWork();
    if (argc < 2) {
        std::fprintf(stderr, "usage: schedule_bench VEK-TOOL [RUNS] [--callgrind] [--keep]\n");
        return 2;
    }
    const std::string tool = std::filesystem::absolute(argv[1]).string();
    const std::string self = std::filesystem::absolute(argv[0]).string();
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    bool callgrind = false;
    bool keep = false;
    for (int i = 3; i < argc; ++i) {
        callgrind = callgrind || std::string_view(argv[i]) == "--callgrind";
        keep = keep || std::string_view(argv[i]) == "--keep";
    }
    char pattern[] = "/tmp/vek-schedule-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) return 1;
    const std::filesystem::path folder = made;
    std::filesystem::current_path(folder);
    writeUnits(folder);
    const vek::WallClock clock;

    for (const std::size_t passes : {std::size_t{100000}, std::size_t{1000000}}) {
        writeLog(folder, passes, clock.now());
        report("progress screen's work", runs, screenWork);
        report("vek next", runs, command(tool, {"next"}));
        report("vek progress", runs, command(tool, {"progress"}));
        report("vek progress 7", runs, command(tool, {"progress", "7"}));
        reportUnitPrompt();
        if (callgrind && passes == 100000) {
            countInstructions(self, "--screen-work", "progress screen");
            countInstructions(tool, "next", "vek next");
            countInstructions(tool, "progress", "vek progress");
        }
    }
    std::filesystem::current_path("/");
    if (keep)
        std::printf("folder: %s\n", folder.c_str());
    else
        std::filesystem::remove_all(folder);
    return 0;
}
