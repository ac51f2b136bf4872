// Times what the coach adds to a wrong answer on the longest line the keyboard
// takes (255 characters): the slip classifier (which spells the keys), the
// marks of the echo and the line it writes, against a 255-character expected
// answer. Prints the mean
// the median and the worst of many runs in microseconds for several kinds of line.
// `cmake --build build --target coach_bench`, then build/bench/coach_bench.
#include "drill/lesson/coach_line.hpp"
#include "material/answers/slip_classifier.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Line {
    const char* label;
    std::string typed;
    std::string expected;
};

// Words with accents, repeated to the length: the speller has work on every word.
std::string accentedLine(std::size_t length)
{
    const std::string word = "l'\x82l\x8ave ";
    std::string line;
    while (line.size() < length)
        line += word;
    line.resize(length);
    if (line.back() == ' ') line.back() = 'e';
    return line;
}

std::string typedWithoutAccents(std::string text)
{
    for (char& c : text) {
        if (c == '\x82' || c == '\x8a') c = 'e';
    }
    return text;
}

}  // namespace

int main()
{
    const std::string expected = accentedLine(255);
    std::string shuffled = typedWithoutAccents(expected);
    std::reverse(shuffled.begin(), shuffled.end());
    const std::vector<Line> lines = {
        {"accents missing", typedWithoutAccents(expected), expected},
        {"one letter wrong",
         [&] {
             std::string t = expected;
             t[128] = 'z';
             return t;
         }(),
         expected},
        {"nothing alike", std::string(255, 'q'), expected},
        {"reversed", shuffled, expected},
    };
    constexpr int runs = 2000;
    std::printf("%-18s %10s %10s %10s\n", "255 characters", "mean us", "median us", "worst us");
    for (const Line& line : lines) {
        const std::string& wanted = line.expected.empty() ? expected : line.expected;
        std::vector<double> times;
        std::size_t sink = 0;
        for (int run = 0; run < runs; ++run) {
            const auto start = Clock::now();
            const vek::Slip slip = vek::classifySlip(
                {line.typed, wanted, "the question", vek::AnswerLanguage::French});
            const vek::EchoMarks marks = vek::echoMarks(line.typed, wanted);
            const std::string said = vek::coachLine(slip, 79);
            const auto stop = Clock::now();
            sink += slip.spelled.keys.size() + marks.differs.size() + said.size();
            const double micro = std::chrono::duration<double, std::micro>(stop - start).count();
            times.push_back(micro);
        }
        std::sort(times.begin(), times.end());
        double total = 0;
        for (const double each : times)
            total += each;
        std::printf("%-18s %10.1f %10.1f %10.1f   (%zu)\n", line.label, total / runs,
                    times[times.size() / 2], times.back(), sink / runs);
    }
}
