// What speech costs, through the real engine: how long after a prompt is
// drawn its line reaches the speaker (the first line loads the engine and its
// voice, the others find it loaded), and the phonetic lines of 2,000 items as
// an import makes them. Each part runs in a process of its own, whose
// processor time and peak memory are printed beside its times.
// `cmake --build build --target speech_bench`, then build/bench/speech_bench.
#include "bench_doubles.hpp"
#include "console/clock.hpp"
#include "console/console.hpp"
#include "console/posix_file_system.hpp"
#include "console/speaker.hpp"
#include "console/speech_engine.hpp"
#include "console/terminal.hpp"
#include "material/exchange/phonetic_fill.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace vek;
using Steady = std::chrono::steady_clock;

double milliseconds(Steady::duration length)
{
    return std::chrono::duration<double, std::milli>(length).count();
}

// Made-up lines of everyday French, each an item's French line.
const std::vector<std::string> articles = {"le", "la", "un", "une", "mon", "ton"};
const std::vector<std::string> nouns = {"chien",  "maison", "pain",   "jour",  "vin",
                                        "chat",   "porte",  "table",  "livre", "jardin",
                                        "bateau", "route",  "fleuve", "lampe", "fromage"};
const std::vector<std::string> adjectives = {"blanc", "rouge", "petit", "grand",
                                             "vert",  "noir",  "joli",  "vieux"};

std::string itemLine(std::size_t n)
{
    return articles[n % articles.size()] + " " + nouns[(n / articles.size()) % nouns.size()] + " " +
           adjectives[(n / (articles.size() * nouns.size())) % adjectives.size()];
}

// The moment each prompt is shown, and the moment its line reaches the speaker.
class TimedTerminal : public Terminal {
  public:
    void show(const VirtualScreen&) override { shownAt = Steady::now(); }
    KeyEvent nextKey(const VirtualScreen&) override { return {KeyEvent::Kind::Enter, 0}; }
    void handOver() override {}
    void resumeAfterHandOver() override {}
    Steady::time_point shownAt;
};

class TimedSpeaker : public Speaker {
  public:
    void play(float, float) override {}
    bool playSamples(std::span<const std::int16_t> samples, unsigned,
                     const std::function<bool()>&) override
    {
        reachedAt = Steady::now();
        sampleCount = samples.size();
        return true;
    }
    Steady::time_point reachedAt;
    std::size_t sampleCount = 0;
};

int measureStart()
{
    TimedTerminal terminal;
    TimedSpeaker speaker;
    bench::NoPauses pauser;
    bench::NoLauncher launcher;
    PosixFileSystem files;
    WallClock clock;
    SpeechEngine speech;
    Console console({terminal, speaker, pauser, launcher, files, clock, &speech});
    std::vector<double> warm;
    double cold = 0;
    for (std::size_t n = 0; n < 41; ++n) {
        console.sayAtPrompt(itemLine(n * 7));
        console.lineInput();
        if (speaker.sampleCount == 0) {
            std::printf("speech start: the speech engine is not installed\n");
            return 1;
        }
        const double delay = milliseconds(speaker.reachedAt - terminal.shownAt);
        if (n == 0)
            cold = delay;
        else
            warm.push_back(delay);
    }
    std::sort(warm.begin(), warm.end());
    std::printf("speech start after the prompt is drawn: first line %.1f ms (loads the engine),\n"
                "  then median %.2f ms, worst %.2f ms of %zu lines (goal: 150 ms)\n",
                cold, warm[warm.size() / 2], warm.back(), warm.size());
    return 0;
}

int measureFill()
{
    // The engine's library and voice are loaded by the first line, inside the time.
    std::vector<ExchangeItem> items;
    for (std::size_t n = 0; n < 2000; ++n)
        items.push_back({static_cast<int>(n + 1), "english", itemLine(n), ""});
    SpeechEngine speech;
    const auto start = Steady::now();
    const PhoneticFill fill = fillPhoneticLines(speech, items);
    const double took = milliseconds(Steady::now() - start);
    if (fill.engineMissing) {
        std::printf("phonetic lines: the speech engine is not installed\n");
        return 1;
    }
    std::printf("phonetic lines of 2,000 items: %.0f ms, %zu made, %zu left empty (goal: 2 s)\n",
                took, fill.made, fill.leftEmpty);
    return 0;
}

// The part in a child, then its processor time and peak memory.
void runPart(const char* name, int (*part)())
{
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        const int status = part();
        std::fflush(stdout);
        _exit(status);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    std::printf("  %s: processor %.0f ms, peak memory %.1f MiB\n", name, cpu,
                static_cast<double>(usage.ru_maxrss) / 1024.0);
}

}  // namespace

int main()
{
    runPart("speech start", measureStart);
    runPart("phonetic lines", measureFill);
    return 0;
}
