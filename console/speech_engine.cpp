#include "console/speech_engine.hpp"

#include "console/stop_request.hpp"

#include <espeak-ng/speak_lib.h>

namespace vek {

namespace {

// The engine hands its samples over in pieces of about this length.
constexpr int bufferMilliseconds = 100;

extern "C" int collectSamples(short* samples, int count, espeak_EVENT* events)
{
    if (samples != nullptr && count > 0 && events != nullptr && events->user_data != nullptr) {
        auto& line = *static_cast<std::vector<std::int16_t>*>(events->user_data);
        line.insert(line.end(), samples, samples + count);
    }
    return 0;  // go on
}

}  // namespace

struct SpeechEngine::Engine {
    // Never terminated: in synchronous mode the engine's end waits for its own
    // thread for good, and the library stays in the process anyway.
    explicit Engine(LoadedLibrary opened) : library(std::move(opened)) {}

    bool bindAll()
    {
        return library.find("espeak_Initialize", initialize) &&
               library.find("espeak_SetSynthCallback", setSynthCallback) &&
               library.find("espeak_SetVoiceByName", setVoiceByName) &&
               library.find("espeak_SetParameter", setParameter) &&
               library.find("espeak_Synth", synth) &&
               library.find("espeak_TextToPhonemes", textToPhonemes);
    }

    LoadedLibrary library;
    decltype(&espeak_Initialize) initialize = nullptr;
    decltype(&espeak_SetSynthCallback) setSynthCallback = nullptr;
    decltype(&espeak_SetVoiceByName) setVoiceByName = nullptr;
    decltype(&espeak_SetParameter) setParameter = nullptr;
    decltype(&espeak_Synth) synth = nullptr;
    decltype(&espeak_TextToPhonemes) textToPhonemes = nullptr;
    int rate = 0;
};

SpeechEngine::SpeechEngine(LibraryLoader libraries) : libraries_(libraries) {}

SpeechEngine::~SpeechEngine() = default;

bool SpeechEngine::started()
{
    if (tried_) return engine_ != nullptr;
    tried_ = true;
    auto opened = libraries_.open(Library::Speech);
    if (!opened) return false;
    auto engine = std::make_unique<Engine>(std::move(*opened));
    if (!engine->bindAll()) return false;
    {
        // The engine starts a thread of its own even in synchronous mode: it
        // must never take a stop signal meant for the key loop.
        const BlockedStopSignals blocked;
        engine->rate = engine->initialize(AUDIO_OUTPUT_SYNCHRONOUS, bufferMilliseconds, nullptr,
                                          espeakINITIALIZE_DONT_EXIT);
    }
    if (engine->rate <= 0) return false;
    if (engine->setVoiceByName("fr") != EE_OK) return false;
    engine->setParameter(espeakRATE, learnerPace, 0);
    engine->setSynthCallback(collectSamples);
    engine_ = std::move(engine);
    return true;
}

bool SpeechEngine::available()
{
    return started();
}

std::optional<SpokenLine> SpeechEngine::speak(std::string_view french)
{
    if (!started()) return std::nullopt;
    SpokenLine line;
    line.rate = static_cast<unsigned>(engine_->rate);
    const std::string text(french);
    const espeak_ERROR result = engine_->synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                               espeakCHARS_UTF8, nullptr, &line.samples);
    if (result != EE_OK) line.samples.clear();
    return line;
}

std::optional<std::string> SpeechEngine::ipa(std::string_view french)
{
    if (!started()) return std::nullopt;
    const std::string text(french);
    const void* next = text.c_str();
    std::string transcription;
    // One clause a call; the engine moves the pointer on, to null at the end.
    while (next != nullptr) {
        const char* clause = engine_->textToPhonemes(&next, espeakCHARS_UTF8, espeakPHONEMES_IPA);
        if (clause == nullptr) break;
        if (!transcription.empty() && *clause != '\0') transcription += ' ';
        transcription += clause;
    }
    return transcription;
}

}  // namespace vek
