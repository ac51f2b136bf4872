/*
 * Runs the speech engine on a short word and judges the samples by length and loudness, since
 * their exact values are the engine's own. The spoken test is skipped where no engine is
 * installed; the other takes the library away, so it runs anywhere.
 */
#include "console/speech_engine.hpp"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace vek {
namespace {

TEST(SpeechEngine, BonjourIsSpokenAsSoundOfAPlausibleLengthAtALearnersPace)
{
    SpeechEngine engine;
    if (!engine.available()) GTEST_SKIP() << "the speech engine is not installed";
    const auto spoken = engine.speak("bonjour");
    ASSERT_TRUE(spoken.has_value());
    ASSERT_GT(spoken->rate, 8000u);
    const double seconds = static_cast<double>(spoken->samples.size()) / spoken->rate;
    EXPECT_GT(seconds, 0.3);
    EXPECT_LT(seconds, 2.0);
    int loudest = 0;
    // Silence of the right length would pass the bounds above, so the peak has to show real sound.
    for (const std::int16_t sample : spoken->samples)
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    EXPECT_GT(loudest, 2000);
    // Slower than the engine's own pace: a longer line takes longer still.
    const auto longer = engine.speak("bonjour bonjour bonjour");
    ASSERT_TRUE(longer.has_value());
    EXPECT_GT(longer->samples.size(), 2 * spoken->samples.size());
}

TEST(SpeechEngine, WithoutTheLibraryNothingIsSpokenOrTranscribed)
{
    // Each call must report an empty result here, not fail some other way.
    SpeechEngine engine(LibraryLoader::without({Library::Speech}));
    EXPECT_FALSE(engine.available());
    EXPECT_FALSE(engine.speak("bonjour").has_value());
    EXPECT_FALSE(engine.ipa("bonjour").has_value());
}

}  // namespace
}  // namespace vek
