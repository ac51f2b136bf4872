#include "drill/rewards/tune_table.hpp"

#include <array>
#include <cstddef>
#include <stdexcept>

namespace vek {

namespace {

// Every note is stored followed by a one-tick rest, so repeated notes are
// heard as separate strokes on the speaker. The notes are listed a bar or a
// phrase to a line; a rest inside a melody is a longer silence.

// Equal-tempered pitches on A = 440 Hz, in whole hertz.
constexpr int rest = 0;
constexpr int d4 = 294;
constexpr int e4 = 330;
constexpr int f4 = 349;
constexpr int fSharp4 = 370;
constexpr int g4 = 392;
constexpr int a4 = 440;
constexpr int bFlat4 = 466;
constexpr int b4 = 494;
constexpr int c5 = 523;
constexpr int d5 = 587;
constexpr int eFlat5 = 622;
constexpr int e5 = 659;
constexpr int f5 = 699;
constexpr int g5 = 784;

constexpr TonePair shortRest{rest, 1};

template <std::size_t noteCount>
constexpr std::array<TonePair, 2 * noteCount> withShortRests(const TonePair (&notes)[noteCount])
{
    std::array<TonePair, 2 * noteCount> pairs{};
    for (std::size_t i = 0; i < noteCount; ++i) {
        pairs[2 * i] = notes[i];
        pairs[2 * i + 1] = shortRest;
    }
    return pairs;
}

// One bar or phrase to a line reads better than the columns a formatter makes.
// clang-format off

// "Frère Jacques" in G, as a round's single voice.
constexpr TonePair melody1Notes[] = {
    {g4, 6}, {a4, 6}, {b4, 6}, {g4, 6},
    {g4, 6}, {a4, 6}, {b4, 6}, {g4, 6},
    {b4, 6}, {c5, 6}, {d5, 12},
    {b4, 6}, {c5, 6}, {d5, 12},
    {d5, 3}, {e5, 3}, {d5, 3}, {c5, 3}, {b4, 6}, {g4, 6},
    {d5, 3}, {e5, 3}, {d5, 3}, {c5, 3}, {b4, 6}, {g4, 6},
    {g4, 6}, {d4, 6}, {g4, 12},
    {g4, 6}, {d4, 6}, {g4, 12},
};

// A siciliana in G minor, 6/8 (an eighth is 6 ticks): the first strain rises
// to the dominant twice, the opening comes back and closes after a breath.
constexpr TonePair melody2Notes[] = {
    {d4, 6},
    {g4, 18}, {bFlat4, 12}, {a4, 6},
    {g4, 6}, {a4, 6}, {bFlat4, 6}, {c5, 6}, {bFlat4, 6}, {a4, 6},
    {bFlat4, 12}, {a4, 6}, {g4, 6}, {f4, 6}, {g4, 6},
    {a4, 18}, {rest, 12}, {d4, 6},
    {g4, 6}, {a4, 6}, {bFlat4, 6}, {d5, 12}, {d5, 6},
    {eFlat5, 12}, {d5, 6}, {c5, 6}, {bFlat4, 6}, {a4, 6},
    {c5, 6}, {bFlat4, 6}, {a4, 6}, {g4, 6}, {fSharp4, 6}, {g4, 6},
    {a4, 18}, {rest, 12}, {d4, 6},
    {g4, 18}, {bFlat4, 12}, {a4, 6},
    {g4, 6}, {bFlat4, 6}, {a4, 6}, {fSharp4, 12}, {rest, 6},
    {g4, 12},
};

// A march in D minor, one phrase to a line: four phrases on the figure short,
// two quick, long; a middle strain in F and back; a breath after each phrase.
constexpr TonePair melody3Notes[] = {
    {d4, 5}, {g4, 2}, {g4, 2}, {g4, 5}, {a4, 5}, {bFlat4, 5}, {a4, 9}, {rest, 5},
    {a4, 5}, {d5, 2}, {d5, 2}, {d5, 5}, {c5, 5}, {bFlat4, 5}, {a4, 9}, {rest, 5},
    {d5, 5}, {c5, 2}, {bFlat4, 2}, {a4, 5}, {g4, 5}, {f4, 5}, {e4, 9}, {rest, 5},
    {f4, 5}, {e4, 2}, {d4, 2}, {e4, 5}, {f4, 5}, {e4, 5}, {d4, 9}, {rest, 5},
    {c5, 5}, {c5, 5}, {a4, 5}, {f4, 5}, {rest, 5},
    {g4, 2}, {a4, 2}, {bFlat4, 2}, {g4, 5}, {a4, 5}, {f4, 5}, {e4, 5}, {f4, 9}, {rest, 5},
    {d5, 5}, {d5, 5}, {bFlat4, 5}, {g4, 5}, {rest, 5},
    {a4, 2}, {bFlat4, 2}, {c5, 2}, {d5, 2}, {c5, 5}, {a4, 5}, {bFlat4, 9}, {a4, 9}, {rest, 5},
    {d4, 5}, {g4, 2}, {g4, 2}, {g4, 5}, {a4, 5}, {bFlat4, 5}, {a4, 9}, {rest, 5},
    {f4, 5}, {e4, 2}, {d4, 2}, {e4, 5}, {f4, 5}, {e4, 5}, {d4, 9},
};

// "Ah ! vous dirai-je, maman" in F, one phrase to a line: the theme, the
// middle phrase, and the theme again with a leap to the high F and a turn
// into the last note.
constexpr TonePair melody4Notes[] = {
    {f4, 6}, {f4, 5}, {c5, 6}, {c5, 3}, {d5, 5}, {d5, 5}, {c5, 9},
    {bFlat4, 5}, {bFlat4, 5}, {a4, 5}, {a4, 5}, {g4, 5}, {g4, 5}, {f4, 9},
    {rest, 5},
    {c5, 5}, {c5, 3}, {bFlat4, 5}, {bFlat4, 3}, {a4, 5}, {a4, 3}, {g4, 9},
    {rest, 3},
    {f4, 5}, {f4, 3}, {c5, 5}, {c5, 3}, {d5, 5}, {d5, 3}, {f5, 14}, {c5, 5},
    {bFlat4, 5}, {bFlat4, 3}, {a4, 5}, {a4, 3}, {g4, 5}, {g4, 3}, {e4, 3}, {f4, 18},
};

// A waltz in C (a quarter is 9 ticks), sixteen bars after its upbeat.
constexpr TonePair melody5Notes[] = {
    {g4, 9},
    {c5, 9}, {c5, 14}, {e5, 5},
    {g5, 9}, {e5, 9}, {c5, 9},
    {d5, 14}, {e5, 5}, {f5, 9},
    {e5, 9}, {d5, 9}, {b4, 9},
    {c5, 9}, {c5, 14}, {e5, 5},
    {g5, 9}, {f5, 9}, {e5, 9},
    {d5, 14}, {c5, 5}, {b4, 9},
    {c5, 9}, {g4, 9}, {g4, 9},
    {a4, 9}, {a4, 14}, {c5, 5},
    {f5, 9}, {e5, 9}, {d5, 9},
    {e5, 9}, {d5, 9}, {c5, 9},
    {b4, 9}, {a4, 9}, {g4, 9},
    {f4, 9}, {e4, 14}, {g4, 5},
    {c5, 9}, {e5, 9}, {g5, 9},
    {f5, 14}, {d5, 5}, {b4, 9},
    {c5, 18},
};

// clang-format on

constexpr auto melody1 = withShortRests(melody1Notes);
constexpr auto melody2 = withShortRests(melody2Notes);
constexpr auto melody3 = withShortRests(melody3Notes);
constexpr auto melody4 = withShortRests(melody4Notes);
constexpr auto melody5 = withShortRests(melody5Notes);

constexpr std::array<Melody, melodyCount> melodies = {{
    {melody1, 2000},
    {melody2, 3000},
    {melody3, 2000},
    {melody4, 2000},
    {melody5, 2000},
}};

}  // namespace

const Melody& tuneTable(int melody)
{
    if (melody < 1 || melody > melodyCount) throw std::out_of_range("no such melody");
    return melodies[static_cast<std::size_t>(melody - 1)];
}

}  // namespace vek
