#include "console/square_wave.hpp"

#include "console/speaker.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace vek {

namespace {

// A tone longer than a day is a mistake in the data; play a day of it.
constexpr double longestToneTicks = 24.0 * 3600.0 * ticksPerSecond;

// The few functions of libm the sound needs, written out: the programs need not
// load libm (and run its start-up) for them.

// sin(x * pi / 2) for x from 0 to 1, by its series: exact to 1e-12 there.
double quarterSine(double x)
{
    const double angle = x * std::numbers::pi / 2.0;
    const double square = angle * angle;
    double term = angle;
    double sum = angle;
    for (int n = 1; n <= 8; ++n) {
        term *= -square / static_cast<double>((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

// The nearest whole number, halves away from zero.
std::int64_t roundedAway(double value)
{
    auto whole = static_cast<std::int64_t>(value);
    const double fraction = value - static_cast<double>(whole);
    if (fraction >= 0.5)
        ++whole;
    else if (fraction <= -0.5)
        --whole;
    return whole;
}

bool audible(float frequency)
{
    return frequency >= 1.0f && frequency < static_cast<float>(SquareWave::rate) / 2.0f;
}

// Smooths the square's edges over one sample, so the high harmonics that a
// plain square folds back below the pitch do not buzz.
double edgeCorrection(double phase, double step)
{
    if (phase < step) {
        const double x = phase / step;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - step) {
        const double x = (phase - 1.0) / step;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

double rampGain(double framesFromEdge)
{
    const double x = framesFromEdge / SquareWave::rampFrames;
    if (x >= 1.0) return 1.0;
    const double s = quarterSine(x);
    return s * s;
}

}  // namespace

void SquareWave::beginTone(float frequency, float ticks)
{
    clockTicks_ += ticks > 0.0f ? std::min<double>(ticks, longestToneTicks) : 0.0;
    const auto toneEnd = roundedAway(clockTicks_ / ticksPerSecond * rate);
    const std::int64_t frames = std::max<std::int64_t>(toneEnd - clockFrames_, 0);
    clockFrames_ += frames;
    if (frames == 0) return;  // too short to reach the next sample: nothing changes
    const bool sounding = audible(frequency);
    releaseTail(/*fadeOut=*/!sounding);

    const Segment tone{sounding ? static_cast<double>(frequency) : 0.0,
                       frames,
                       0,
                       frames,
                       sounding && !lastSounding_,
                       false};
    lastSounding_ = sounding;
    if (!sounding) {
        ready_.push_back(tone);
        return;
    }
    const std::int64_t held = std::min<std::int64_t>(rampFrames, frames);
    Segment front = tone;
    front.end = frames - held;
    ready_.push_back(front);
    tail_ = tone;
    tail_.next = frames - held;
    holdingTail_ = true;
}

void SquareWave::endMelody()
{
    releaseTail(/*fadeOut=*/true);
    lastSounding_ = false;
    clockTicks_ = 0;
    clockFrames_ = 0;
}

void SquareWave::reset()
{
    ready_.clear();
    holdingTail_ = false;
    endMelody();
}

void SquareWave::releaseTail(bool fadeOut)
{
    if (!holdingTail_) return;
    tail_.fadeOut = fadeOut;
    ready_.push_back(tail_);
    holdingTail_ = false;
}

std::size_t SquareWave::render(std::span<std::int16_t> out)
{
    std::size_t filled = 0;
    while (filled < out.size() && !ready_.empty()) {
        Segment& segment = ready_.front();
        while (filled < out.size() && segment.next < segment.end)
            out[filled++] = sampleAt(segment, segment.next++);
        if (segment.next == segment.end) ready_.pop_front();
    }
    return filled;
}

std::int64_t SquareWave::framesLeft() const
{
    std::int64_t frames = holdingTail_ ? tail_.end - tail_.next : 0;
    for (const Segment& segment : ready_)
        frames += segment.end - segment.next;
    return frames;
}

std::int16_t SquareWave::sampleAt(const Segment& segment, std::int64_t frame)
{
    if (segment.frequency == 0.0) return 0;
    const double step = segment.frequency / rate;
    double value = phase_ < 0.5 ? 1.0 : -1.0;
    value += edgeCorrection(phase_, step);
    value -= edgeCorrection(phase_ < 0.5 ? phase_ + 0.5 : phase_ - 0.5, step);
    phase_ += step;
    if (phase_ >= 1.0) phase_ -= 1.0;

    double gain = 1.0;
    if (segment.fadeIn) gain = std::min(gain, rampGain(static_cast<double>(frame) + 0.5));
    if (segment.fadeOut)
        gain = std::min(gain, rampGain(static_cast<double>(segment.toneFrames - frame) - 0.5));
    return static_cast<std::int16_t>(roundedAway(value * gain * amplitude));
}

}  // namespace vek
