// Text lists through `vek-tool import`, each in a process of its own: wall
// time, CPU time and peak resident size against 4x the file plus 16 MiB.
//   lines: 100,000 short lines of four fields (the most items a list holds)
//   long:  99,000 lines of about 160 bytes, a list of nearly 16 MB
//   cards: the same cards on one line each, a semicolon between them
//   table: a Markdown table of 100,000 rows
// The lists are too long for the units, so each is read, its columns found,
// its items made and refused at the plan: nothing is written.
// Usage: list_bench VEK-TOOL
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double cpuSeconds(const rusage& usage)
{
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

std::string lines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        text += "le mot " + n + "\tluh mO-" + n + "\tthe word " + n + "\tnoun\n";
    }
    return text;
}

std::string longLines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        std::string french = "le mot numero " + n + " pour la liste ";
        std::string english = "the word number " + n + " for the list ";
        french.resize(70, 'x');
        english.resize(70, 'y');
        text += french + "\tluh mO-" + n + "\t" + english + "\tnoun\n";
    }
    return text;
}

std::string cards(int lineCount, int perLine)
{
    std::string text;
    for (int line = 0; line < lineCount; ++line) {
        for (int card = 0; card < perLine; ++card) {
            const std::string n = std::to_string(line * perLine + card);
            text += (card == 0 ? "" : ";") + ("le mot " + n + "\tthe word " + n);
        }
        text += "\n";
    }
    return text;
}

std::string table(int rows)
{
    std::string text = "| French | English |\n|---|---|\n";
    for (int i = 0; i < rows; ++i)
        text += "| le mot " + std::to_string(i) + " | the word " + std::to_string(i) + " |\n";
    return text;
}

void measured(const std::string& tool, const fs::path& file)
{
    std::fflush(stdout);
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(file.parent_path().c_str()) != 0) _exit(127);
        // Its refusal and summary are no figures.
        if (std::freopen("/dev/null", "w", stdout) == nullptr ||
            std::freopen("/dev/null", "w", stderr) == nullptr)
            _exit(127);
        execl(tool.c_str(), tool.c_str(), "import", file.filename().c_str(), "1",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double size = static_cast<double>(fs::file_size(file)) / (1024.0 * 1024.0);
    const double peak = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::printf("%-6s %6.1f MiB: %.3f s wall, %.3f s CPU, peak %.1f MiB (goal %.1f), status %d\n",
                file.stem().c_str(), size, seconds, cpuSeconds(usage), peak, 4 * size + 16,
                WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: list_bench VEK-TOOL\n");
        return 2;
    }
    const std::string tool = fs::absolute(argv[1]).string();
    const fs::path folder =
        fs::temp_directory_path() / ("vek-list-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::vector<std::string> names = {"lines", "long", "cards", "table"};
    // The lists are made and written by a child that then ends: a measured
    // process forked from a parent that held them would start its peak there,
    // for the peak outlives exec.
    std::fflush(stdout);
    const pid_t writer = fork();
    if (writer == 0) {
        const std::vector<std::string> lists = {lines(100'000), longLines(99'000),
                                                cards(10'000, 10), table(100'000)};
        for (std::size_t i = 0; i < names.size(); ++i)
            std::ofstream(folder / (names[i] + ".txt"), std::ios::binary) << lists[i];
        _exit(0);
    }
    int status = 0;
    waitpid(writer, &status, 0);
    rusage own{};
    getrusage(RUSAGE_SELF, &own);
    std::printf("the measuring process: peak %.1f MiB, the floor of every figure below\n",
                static_cast<double>(own.ru_maxrss) / 1024.0);
    for (const std::string& name : names)
        measured(tool, folder / (name + ".txt"));
    fs::remove_all(folder);
    return 0;
}
