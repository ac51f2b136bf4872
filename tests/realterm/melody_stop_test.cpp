#include "realterm/drill_run.hpp"

#include <csignal>
#include <gtest/gtest.h>
#include <string>

namespace vek::realterm {

namespace {

// One-letter answers, none of them a letter the prompts take for a command (m, r, s, x).
constexpr std::string_view answers = "abcdefghijklnopqtuvw";

std::string question(std::size_t item)
{
    return "question " + std::to_string(item + 1);
}

std::string unitBytes()
{
    std::string bytes;
    for (std::size_t item = 0; item < answers.size(); ++item)
        bytes += question(item) + "\r\n" + answers[item] + "\r\np\r\n";
    return bytes;
}

}  // namespace

TEST(MelodyStop, SigtermInTheMiddleOfAMelodyEndsAsXWithinASecond)
{
    DrillRun run;
    // Rewards that do not wait, and a sound system with no device to play on.
    run.writeFile("Vek.dat", "7,0,0,33,\"E\"\r\n");
    run.writeFile("FR1.DAT", unitBytes());
    run.writeFile("asound.conf", "pcm.quiet { type null }\n");
    run.launch.environment.push_back(
        {"ALSA_CONFIG_PATH", (run.workDir.path() / "asound.conf").string()});
    PtySession session(run.launch);
    ASSERT_TRUE(reachUnitPrompt(session));
    session.type("1\r");
    for (std::size_t item = 0; item < answers.size(); ++item) {
        SCOPED_TRACE(question(item));
        ASSERT_TRUE(session.waitForText(11, 1, question(item) + " "));
        session.type(std::string(1, answers[item]) + "\r");
    }
    ASSERT_TRUE(session.waitForText(10, 16, "Il y a une s\xc3\xa9r\xc3\xa9nade"));
    EXPECT_NE(session.rowText(10).find("Votre marque est  20 "), std::string::npos)
        << session.rowText(10);
    session.type("\r");
    ASSERT_TRUE(session.waitForText(
        16, 1, "               Bon!  Votre progr\xc3\xa9s vous gagne une s\xc3\xa9r\xc3\xa9nade"));
    ASSERT_TRUE(session.waitForText(
        18, 1, "               Press ENTER to Continue or Enter S to Skip the music  ? "))
        << session.rowText(18);

    const std::size_t takenBefore = session.bytesTakenIn();
    const std::size_t shownBefore = session.bytesRead();
    session.type("\r");
    ASSERT_TRUE(session.waitUntil(
        [&] { return session.bytesTakenIn() > takenBefore && blockedInSleep(session.pid()); }));
    session.sendSignal(SIGTERM);
    expectEndsAsX(session, 1s);
    // The signal came while the melody played, not after it had led back to the menu.
    EXPECT_EQ(session.output().find("VELTORING FRENCH", shownBefore), std::string::npos);
}

}  // namespace vek::realterm
