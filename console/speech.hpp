#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

// A spoken line as the engine made it: mono 16-bit samples at its own rate.
struct SpokenLine {
    std::vector<std::int16_t> samples;
    unsigned rate = 0;
};

// French text to sound and to IPA. The engine only makes samples; they are
// played through the speaker, as the melodies are. Texts are UTF-8.
class Speech {
  public:
    virtual ~Speech() = default;
    // Loads the engine on first use.
    virtual bool available() = 0;
    // Nothing when the engine cannot be had (its library or its French voice
    // is missing).
    virtual std::optional<SpokenLine> speak(std::string_view french) = 0;
    // The engine's IPA, as it writes it: stress marks and language tags in.
    virtual std::optional<std::string> ipa(std::string_view french) = 0;
};

// Where there is no engine at all (the pager, the tests that never speak).
class NoSpeech : public Speech {
  public:
    bool available() override { return false; }
    std::optional<SpokenLine> speak(std::string_view) override { return std::nullopt; }
    std::optional<std::string> ipa(std::string_view) override { return std::nullopt; }
};

// Said once on a free row, the first time speech cannot be heard.
inline constexpr std::string_view noSpeechEngineNotice =
    "No speech: the package libespeak-ng1 is not installed.";
inline constexpr std::string_view noSoundDeviceNotice = "No speech: no sound device.";

}  // namespace vek
