#include "console/stoppable_sleep.hpp"

#include "console/stop_request.hpp"

#include <algorithm>
#include <ctime>

namespace vek {

namespace {

// A signal that lands between the look at the flag and the sleep is seen at
// the end of this chunk at the latest.
constexpr std::chrono::milliseconds longestChunk{50};

}  // namespace

bool sleepUntilUnlessStopped(std::chrono::steady_clock::time_point deadline,
                             const std::function<void()>& meanwhile)
{
    using namespace std::chrono;
    for (bool woken = false;; woken = true) {
        if (woken && meanwhile) meanwhile();
        if (stopRequested()) return false;
        const auto now = steady_clock::now();
        if (now >= deadline) return true;
        const auto chunk = duration_cast<nanoseconds>(std::min<steady_clock::duration>(
            deadline - now, duration_cast<steady_clock::duration>(longestChunk)));
        const timespec wait{static_cast<std::time_t>(chunk.count() / 1'000'000'000),
                            static_cast<long>(chunk.count() % 1'000'000'000)};
        // Interrupted by a signal: the loop looks at the flag again.
        nanosleep(&wait, nullptr);
    }
}

}  // namespace vek
