/*
 * Checks the stored tunes themselves, without playing them. Each melody is a row of pairs in which
 * a note and a one-tick silence take turns, followed by a pause length. The first test compares
 * totals and sets of values for all five melodies. The other two compare the notes one by one: the
 * openings of melodies 2 to 5 and the whole of melody 1.
 */
#include "drill/rewards/tune_table.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <set>
#include <vector>

namespace vek {
namespace {

// Summary of one melody. The pairs count both notes and gaps, so they are twice the notes. The
// rest notes are included in the notes.
struct Figures {
    int melody;
    int pairs;
    int notes;
    int restNotes;
    // Leaves out the 0 of the rest notes, while the note lengths below include theirs.
    std::set<int> frequencies;
    std::set<int> noteLengths;
    // Sums notes and gaps. For melody 1 that is 192 ticks of notes plus 32 gaps of one tick, 224
    // in all.
    int totalTicks;
    TonePair lastNote;
    int pauseSteps;
};

const Figures figures[] = {
    {1, 64, 32, 0, {294, 392, 440, 494, 523, 587, 659}, {3, 6, 12}, 224, {392, 12}, 2000},
    {2,
     92,
     46,
     3,
     {294, 349, 370, 392, 440, 466, 523, 587, 622},
     {6, 12, 18},
     424,
     {392, 12},
     3000},
    {3, 150, 75, 9, {294, 330, 349, 392, 440, 466, 523, 587}, {2, 5, 9}, 429, {294, 9}, 2000},
    {4,
     78,
     39,
     2,
     {330, 349, 392, 440, 466, 523, 587, 699},
     {3, 5, 6, 9, 14, 18},
     246,
     {349, 18},
     2000},
    {5,
     94,
     47,
     0,
     {330, 349, 392, 440, 494, 523, 587, 659, 699, 784},
     {5, 9, 14, 18},
     486,
     {523, 18},
     2000},
};

TEST(TuneTable, EveryMelodyHasItsFigures)
{
    for (const Figures& f : figures) {
        SCOPED_TRACE(f.melody);
        const Melody& melody = tuneTable(f.melody);
        const auto pairs = melody.pairs;
        ASSERT_EQ(std::ssize(pairs), f.pairs);
        // Upper limit on the size of a tune. The longest here has 150 pairs.
        EXPECT_LE(pairs.size(), 200u);

        std::vector<TonePair> notes;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            SCOPED_TRACE(i + 1);
            // Even positions counted from 0 hold the notes, odd ones the gaps. A pair lost or
            // added in the middle would shift the rest and fail here.
            if (i % 2 == 0) {
                notes.push_back(pairs[i]);
                EXPECT_GE(pairs[i].ticks, 1);
            } else {
                EXPECT_EQ(pairs[i], (TonePair{0, 1}));
            }
        }
        EXPECT_EQ(std::ssize(notes), f.notes);
        // Counts by frequency alone, so a rest note is found whatever its length.
        EXPECT_EQ(std::ranges::count(notes, 0, &TonePair::frequency), f.restNotes);

        std::set<int> frequencies;
        std::set<int> lengths;
        for (const TonePair& note : notes) {
            if (note.frequency != 0) frequencies.insert(note.frequency);
            lengths.insert(note.ticks);
        }
        EXPECT_EQ(frequencies, f.frequencies);
        EXPECT_EQ(lengths, f.noteLengths);

        // Runs over all pairs and not just the collected notes, as the total includes the gaps.
        const int total = std::accumulate(pairs.begin(), pairs.end(), 0,
                                          [](int sum, const TonePair& p) { return sum + p.ticks; });
        EXPECT_EQ(total, f.totalTicks);
        EXPECT_EQ(notes.back(), f.lastNote);
        EXPECT_EQ(melody.pauseSteps, f.pauseSteps);
    }
}

TEST(TuneTable, MelodiesBeginWithTheirStoredOpenings)
{
    struct Opening {
        int melody;
        std::vector<TonePair> pairs;
    };
    // Four notes with their gaps for each melody. Melody 1 is missing because the next test
    // compares it in full.
    const Opening openings[] = {
        {2, {{294, 6}, {0, 1}, {392, 18}, {0, 1}, {466, 12}, {0, 1}, {440, 6}, {0, 1}}},
        {3, {{294, 5}, {0, 1}, {392, 2}, {0, 1}, {392, 2}, {0, 1}, {392, 5}, {0, 1}}},
        {4, {{349, 6}, {0, 1}, {349, 5}, {0, 1}, {523, 6}, {0, 1}, {523, 3}, {0, 1}}},
        {5, {{392, 9}, {0, 1}, {523, 9}, {0, 1}, {523, 14}, {0, 1}, {659, 5}, {0, 1}}},
    };
    for (const Opening& opening : openings) {
        SCOPED_TRACE(opening.melody);
        const auto pairs = tuneTable(opening.melody).pairs;
        // Compares as many pairs as the opening has and ignores what follows. The stored tune must
        // be at least that long, here 8 pairs.
        EXPECT_TRUE(std::equal(opening.pairs.begin(), opening.pairs.end(), pairs.begin()));
    }
}

TEST(TuneTable, MelodyOneIsStoredNoteForNote)
{
    const std::vector<TonePair> notes = {
        {392, 6}, {440, 6}, {494, 6},  {392, 6}, {392, 6},  {440, 6},  {494, 6}, {392, 6},
        {494, 6}, {523, 6}, {587, 12}, {494, 6}, {523, 6},  {587, 12}, {587, 3}, {659, 3},
        {587, 3}, {523, 3}, {494, 6},  {392, 6}, {587, 3},  {659, 3},  {587, 3}, {523, 3},
        {494, 6}, {392, 6}, {392, 6},  {294, 6}, {392, 12}, {392, 6},  {294, 6}, {392, 12}};
    const auto pairs = tuneTable(1).pairs;
    // The list holds notes without gaps, so the table must be twice as long. This also keeps the
    // index in the loop within the table.
    ASSERT_EQ(pairs.size(), 2 * notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // Note i stands at position 2 * i: the third note, 494 for 6 ticks, is pair 4. The gaps
        // between are checked with the figures above.
        EXPECT_EQ(pairs[2 * i], notes[i]);
    }
}

}  // namespace
}  // namespace vek
