/*
 * Plays the drill in a pseudo-terminal with speech switched on, once with a sound device that
 * records to a file and once with one that cannot be opened. Settings, unit and ALSA configuration
 * have to be in place before the session is built, since it starts from the run's launch data. The
 * first test then waits for samples before it types, and the second waits for the message on row
 * 25.
 */
#include "console/speech_engine.hpp"
#include "realterm/drill_run.hpp"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace vek::realterm {

namespace {

// A long first line, so that its speech lasts while the learner types.
std::string unitBytes()
{
    // The byte 8C is î in code page 437. The escape ends before the t because t is no hex digit.
    std::string bytes = "I would like a large glass of red wine\r\n"
                        "je voudrais un grand verre de vin rouge, s'il vous pla\x8Ct\r\n"
                        "zhuh voo-dray\r\n";
    // Three lines an item, as in item 1: 3 + 19 × 3 makes 60 lines, and item 2 reads la chose 2e,
    // 2f, 2p.
    for (int item = 2; item <= 20; ++item)
        for (const char* part : {"e", "f", "p"})
            bytes += "la chose " + std::to_string(item) + part + "\r\n";
    return bytes;
}

void useSoundDevice(DrillRun& run, const std::string& device)
{
    // The exclamation mark makes ALSA replace its default device instead of merging into it. The
    // closing brace is appended directly, so the device text must end with a newline.
    run.writeFile("asound.conf", "pcm.!default {\n" + device + "}\n");
    run.launch.environment.push_back(
        {"ALSA_CONFIG_PATH", (run.workDir.path() / "asound.conf").string()});
}

}  // namespace

TEST(Speech, TheQuestionIsSpokenOnTheMelodiesDeviceAndWhatIsTypedMeanwhileAnswersIt)
{
    if (!SpeechEngine().available()) GTEST_SKIP() << "the speech engine is not installed";
    DrillRun run;
    run.writeFile("Vek.dat", "7,0,0,33,\"F\"\r\n");
    run.writeFile("FR3.DAT", unitBytes());
    run.writeFile("Speech.dat", "on\r\n");
    const auto samples = run.workDir.path() / "samples.raw";
    // ALSA's file plugin writes what is played into samples.raw and hands it on to a null device,
    // so no sound card is needed.
    useSoundDevice(run, "    type file\n    slave.pcm { type null }\n    file \"" +
                            samples.string() + "\"\n    format \"raw\"\n");
    PtySession session(run.launch);
    ASSERT_TRUE(reachUnitPrompt(session));
    session.type("3\r");
    ASSERT_TRUE(session.waitForText(11, 1, "je voudrais un grand verre"));
    // The line reaches the device once the question is drawn.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::error_code unused;
    // With an error code, file_size returns the largest value for a file that does not exist yet.
    // That has to count as nothing played, just like a size of 0.
    while (std::filesystem::file_size(samples, unused) == static_cast<std::uintmax_t>(-1) ||
           std::filesystem::file_size(samples, unused) == 0) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "nothing was played";
        session.drain(std::chrono::milliseconds(10));
    }
    // Typed while the line may still be spoken: the keys stay, and answer.
    session.type("I would like a large glass of red wine\r");
    // The second question can only follow if the typed line was taken as input to the first.
    ASSERT_TRUE(session.waitForText(11, 1, "la chose 2f")) << session.rowText(24);
    session.type("x\r");
}

TEST(Speech, WithoutASoundDeviceTheDrillSaysSoOnceAndGoesOn)
{
    if (!SpeechEngine().available()) GTEST_SKIP() << "the speech engine is not installed";
    DrillRun run;
    run.writeFile("Vek.dat", "7,0,0,33,\"F\"\r\n");
    run.writeFile("FR3.DAT", unitBytes());
    run.writeFile("Speech.dat", "on\r\n");
    // A hardware card numbered 97 is not expected on any machine, so opening the device fails.
    useSoundDevice(run, "    type hw\n    card 97\n");
    PtySession session(run.launch);
    ASSERT_TRUE(reachUnitPrompt(session));
    session.type("3\r");
    ASSERT_TRUE(session.waitForText(25, 27, "No speech: no sound device."));
    session.type("I would like a large glass of red wine\r");
    ASSERT_TRUE(session.waitForText(11, 1, "la chose 2f"));
    // By the second question the message must be gone, not shown again.
    EXPECT_EQ(session.rowText(25).find("No speech"), std::string::npos);
    session.type("x\r");
}

}  // namespace vek::realterm
