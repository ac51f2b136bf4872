/*
 * Pins which names isDrillFileName takes for the drill's own, in either letter case and with a
 * folder in front.
 */
#include "material/file_names.hpp"

#include <gtest/gtest.h>

namespace vek {
namespace {

TEST(DrillFileName, EveryNameTheDrillUsesInAnyCase)
{
    // Between FR and .DAT there may be digits, another letter or nothing.
    for (const std::string_view name :
         {"FR2.DAT",      "FR77.DAT",        "fr1.dat",     "Fr03.Dat",   "FR.DAT",     "FRx.DAT",
          "set1.FRN",     "SET2.frn",        "Vek.dat",     "VEK.DAT",    "GO.DAT",     "go.dat",
          "progress.tsv", "PROGRESS.TSV",    "Coach.dat",   "Speech.dat", "SPEECH.DAT", "coach.DAT",
          ".vek-abc123",  "/home/u/FR2.DAT", "~/x/set1.FRN"})
        EXPECT_TRUE(isDrillFileName(name)) << name;
    // Near misses: the ending must come last, and a folder called FR2.DAT does not count.
    for (const std::string_view name :
         {"unit21.txt", "FR2.DAT.txt", "FR2.TXT", "words.DAT", "set1.txt", "Vek.dat.bak",
          "/home/FR2.DAT/unit.txt", "GO.DAT2", ".vek-abc"})
        EXPECT_FALSE(isDrillFileName(name)) << name;
}

}  // namespace
}  // namespace vek
