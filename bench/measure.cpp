// Runs a program in an 80 x 25 pseudo-terminal and measures what the learner
// waits for and what the machine pays: time to the title screen, bytes for the
// screen and for one echoed key, peak memory, processor time while idle.
#include "realterm/drill_run.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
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

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: measure TAVRIN BARE [RUNS] [IDLE_SECONDS]\n");
        return 2;
    }
    const int runs = argc > 3 ? std::stoi(argv[3]) : 20;
    const int idleSeconds = argc > 4 ? std::stoi(argv[4]) : 5;
    const DrillRun place;  // a working directory with the usual Vek.dat
    std::vector<Sample> drill;
    std::vector<Sample> bare;
    for (int i = 0; i < runs; ++i) {
        // Interleaved, so that a busy moment of the machine hits both alike.
        drill.push_back(measure(argv[1], place.workDir.path(), idleSeconds));
        bare.push_back(measure(argv[2], place.workDir.path(), idleSeconds));
    }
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
    std::printf("medians of %d runs, %d s idle wait\n\n", runs, idleSeconds);
    std::printf("| %-32s | %10s | %10s | %7s | %-7s |\n", "measure", "tavrin", "bare", "ratio",
                "target");
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(34, '-').c_str(), std::string(12, '-').c_str(),
                std::string(12, '-').c_str(), std::string(9, '-').c_str(),
                std::string(9, '-').c_str());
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
