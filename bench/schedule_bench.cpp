// The schedule on a long log: builds a folder of 60 units and a log of 100,000
// records (about 10 MB) in a fresh temporary folder, then measures, each in a
// process of its own, the work of the progress screen (the log read, the
// schedule, every row and the due line) and the commands vek next and vek
// progress: wall time and peak memory, best and worst of the runs.
// Usage: schedule_bench VEK-TOOL [RUNS] [--keep]   (--keep leaves the folder, and names it)
#include "console/posix_file_system.hpp"
#include "material/progress/local_time.hpp"
#include "material/progress/pass_log.hpp"
#include "material/progress/progress_folder.hpp"
#include "material/progress/progress_table.hpp"
#include "material/progress/review_choice.hpp"
#include "material/progress/schedule.hpp"

#include <algorithm>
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
constexpr std::size_t recordCount = 100000;

void writeFolder(const std::filesystem::path& folder)
{
    std::string unit;
    for (int line = 1; line <= 60; ++line)
        unit += "une ligne du mot num\x82ro " + std::to_string(line) + "\r\n";
    for (int number = 1; number <= unitCount; ++number)
        std::ofstream(folder / ("FR" + std::to_string(number) + ".DAT"), std::ios::binary) << unit;

    // Passes over three years, most of them missing a few words: a record is a
    // row of the log.
    std::string log = vek::passLogHeader();
    const std::time_t now = std::time(nullptr);
    std::size_t rows = 0;
    for (std::size_t pass = 0; rows < recordCount; ++pass) {
        vek::PassRecord record;
        const auto age = static_cast<std::time_t>((recordCount - rows) * 1000);
        record.time = vek::localTimeText(now - age);
        record.unitFile = "FR" + std::to_string(pass % unitCount + 1) + ".DAT";
        record.direction =
            pass % 3 ? vek::PassDirection::EnglishToFrench : vek::PassDirection::FrenchToEnglish;
        const int missed =
            static_cast<int>(std::min<std::size_t>(pass % 4, recordCount - rows - 1));
        record.score = 20 - missed;
        for (int item = 1; item <= missed; ++item)
            record.missed.push_back({item * 3,
                                     "le mot fran\x87"
                                     "ais " +
                                         std::to_string(item),
                                     "le mot fran\x87"
                                     "ais " +
                                         std::to_string(item),
                                     "le mot francais"});
        rows += static_cast<std::size_t>(std::max(missed, 1));
        log += vek::passLogRows(record);
    }
    std::ofstream(folder / std::string(vek::passLogName), std::ios::binary) << log;
    std::printf("log: %zu records, %.1f MB, %d units\n", rows,
                static_cast<double>(log.size()) / 1e6, unitCount);
}

// What the progress screen computes before it draws its first page.
int screenWork()
{
    vek::PosixFileSystem disk;
    const vek::CalendarDate today = vek::localDateOf(std::time(nullptr));
    const vek::FolderProgress progress =
        vek::readFolderProgress(disk, vek::missedItemsForReview(today));
    const std::time_t moment = std::time(nullptr);
    const std::string now = vek::localTimeText(moment);
    const vek::UnitSchedule schedule = vek::scheduleOf(progress.units, vek::localDateOf(moment));
    vek::UnitTitles titles(disk);
    std::size_t bytes = vek::dueTodayLine(schedule).size();
    for (const vek::UnitProgress& unit : progress.units)
        for (const std::string& row :
             vek::progressRows(unit, titles.of(unit.unitText), now, schedule))
            bytes += row.size();
    return bytes > 0 && progress.badLines == 0 ? 0 : 1;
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

void report(const char* name, int runs, const std::function<int()>& work)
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
    std::printf("%-22s %7.1f ms best %7.1f ms worst %6.1f MiB peak\n", name, fastest->milliseconds,
                slowest->milliseconds, peak);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: schedule_bench VEK-TOOL [RUNS]\n");
        return 2;
    }
    const std::string tool = std::filesystem::absolute(argv[1]).string();
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 11;
    char pattern[] = "/tmp/vek-schedule-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) return 1;
    const std::filesystem::path folder = made;
    std::filesystem::current_path(folder);
    writeFolder(folder);

    report("progress screen's work", runs, screenWork);
    for (const char* command : {"next", "progress"}) {
        const std::string name = std::string("vek ") + command;
        report(name.c_str(), runs, [&] {
            execl(tool.c_str(), tool.c_str(), command, static_cast<char*>(nullptr));
            return 127;
        });
    }
    std::filesystem::current_path("/");
    if (argc > 3 && std::string_view(argv[3]) == "--keep")
        std::printf("folder: %s\n", folder.c_str());
    else
        std::filesystem::remove_all(folder);
    return 0;
}
