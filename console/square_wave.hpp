#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>

namespace vek {

// The samples of a melody's tones: a square wave, as the old speaker made,
// whose phase runs on from one tone to the next, faded in and out over about a
// millisecond where it meets silence so that nothing clicks. Tone ends are
// counted on the melody's own clock, so fractional ticks add up to the sample
// and a long melody does not drift.
class SquareWave {
  public:
    static constexpr unsigned rate = 48000;
    static constexpr int rampFrames = rate / 1000;
    static constexpr double amplitude = 6000;  // of 32767: loud enough, not harsh

    // The last millisecond of a sounding tone is held back until the next tone
    // (or the end of the melody) says whether it fades out.
    void beginTone(float frequency, float ticks);
    void endMelody();
    // Fills the front of out; 0 when nothing more is ready.
    std::size_t render(std::span<std::int16_t> out);
    // Frames of the tones begun that render has not given yet.
    std::int64_t framesLeft() const;
    // Forgets the tones begun and starts the clock of a new melody.
    void reset();

  private:
    struct Segment {
        double frequency;  // 0: silence
        std::int64_t toneFrames;
        std::int64_t next;
        std::int64_t end;
        bool fadeIn;
        bool fadeOut;
    };
    void releaseTail(bool fadeOut);
    std::int16_t sampleAt(const Segment& segment, std::int64_t frame);

    std::deque<Segment> ready_;
    Segment tail_{};
    bool holdingTail_ = false;
    bool lastSounding_ = false;
    double clockTicks_ = 0;
    std::int64_t clockFrames_ = 0;
    double phase_ = 0;  // 0 to 1: the first half of a period is high
};

}  // namespace vek
