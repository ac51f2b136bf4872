#pragma once

#include "console/library_loader.hpp"
#include "console/speech.hpp"

#include <memory>

namespace vek {

// The speech engine (espeak-ng) in synchronous mode: its samples come back
// through a callback, and the speaker plays them. The library and its French
// voice are loaded at the first line spoken or transcribed, never at start;
// where either is missing, every call gives nothing.
class SpeechEngine : public Speech {
  public:
    explicit SpeechEngine(LibraryLoader libraries = {});
    ~SpeechEngine() override;
    SpeechEngine(const SpeechEngine&) = delete;
    SpeechEngine& operator=(const SpeechEngine&) = delete;

    bool available() override;
    std::optional<SpokenLine> speak(std::string_view french) override;
    std::optional<std::string> ipa(std::string_view french) override;

    // Words a minute: slower than the engine's 175, at a learner's pace.
    static constexpr int learnerPace = 130;

  private:
    struct Engine;
    bool started();

    LibraryLoader libraries_;
    std::unique_ptr<Engine> engine_;
    bool tried_ = false;
};

}  // namespace vek
