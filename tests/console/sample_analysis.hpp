#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vek::test {

// A stretch of samples that is either silent (all zero) or sounding.
struct Stretch {
    std::size_t begin;
    std::size_t end;
    bool silent;
    std::size_t length() const { return end - begin; }
};

// Sound and silence in turn. Zeros fewer than shortestSilence in a row are part
// of the sound around them (a square wave passes zero on its edges).
inline std::vector<Stretch> soundAndSilence(std::span<const std::int16_t> samples,
                                            std::size_t shortestSilence)
{
    std::vector<Stretch> stretches;
    auto add = [&](std::size_t begin, std::size_t end, bool silent) {
        if (begin == end) return;
        if (!stretches.empty() && stretches.back().silent == silent)
            stretches.back().end = end;
        else
            stretches.push_back({begin, end, silent});
    };
    std::size_t soundBegin = 0;
    std::size_t i = 0;
    while (i < samples.size()) {
        if (samples[i] != 0) {
            ++i;
            continue;
        }
        std::size_t zerosEnd = i;
        while (zerosEnd < samples.size() && samples[zerosEnd] == 0)
            ++zerosEnd;
        if (zerosEnd - i >= shortestSilence) {
            add(soundBegin, i, false);
            add(i, zerosEnd, true);
            soundBegin = zerosEnd;
        }
        i = zerosEnd;
    }
    add(soundBegin, samples.size(), false);
    return stretches;
}

// Times at which the wave changes sign, in samples, between neighbours.
inline std::vector<double> signChanges(std::span<const std::int16_t> samples)
{
    std::vector<double> changes;
    std::size_t last = samples.size();  // the last sample that was not zero
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] == 0) continue;
        if (last != samples.size() && (samples[last] > 0) != (samples[i] > 0)) {
            const double a = samples[last];
            const double b = samples[i];
            changes.push_back(static_cast<double>(last) +
                              static_cast<double>(i - last) * a / (a - b));
        }
        last = i;
    }
    return changes;
}

// Two sign changes a period; 0 when there are too few to tell.
inline double frequencyOf(std::span<const std::int16_t> samples, unsigned rate)
{
    const auto changes = signChanges(samples);
    if (changes.size() < 3) return 0;
    const double periods = static_cast<double>(changes.size() - 1) / 2.0;
    return periods * rate / (changes.back() - changes.front());
}

}  // namespace vek::test
