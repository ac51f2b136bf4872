/*
 * Holds the second page of the guide, the rules for letters that are written but not spoken. It is
 * constant data that showGuidePage prints row by row. A rule that needs more than one row goes on
 * at column 11, two columns in from where rules start, so the rows must keep their order. The
 * margin letters read downwards as SILENT LETTERS and depend on that order too.
 */
#include "drill/reference/guide_page.hpp"

#include <array>

namespace vek {

namespace {

// Letters written but not heard; the examples are in the key's notation.
constexpr std::array<GuideRow, 21> silentRows = {{
    {' ', 9, "d is quite often mute in ..ied endings.  d = t in linking."},
    {'S', 9, "An e without accent is mute at the end of a word, unless it is the only"},
    {'I', 11, "vowel (le = luh), or two consonants precede it and one follows it."},
    {'L', 11, "A mute final e ends the nasal sound of an n or m before it: une = E0n."},
    {'E', 9, "Inside a word an e is often mute when a single consonant precedes it"},
    {'N', 11, "and a single consonant follows: samedi = samdE, acheter = ashtA."},
    {'T', 9, "e is also mute after g (mangeons = mah\xa4zho\xa4) and before a plural s."},
    {' ', 9, "ent is mute in the third person plural of verbs: ils parlent = El parl."},
    {'L', 9, "f is mute in a few words: clef = klA, nerf = ner, oeufs = euh."},
    {'E', 9, "l is mute in some words: gentil = zhah\xa4tE, persil, fusil, sourcil."},
    {'T', 9, "n and m are mute when the vowel before them is nasalized: bon = bo\xa4."},
    {'T', 9, "p is mute after m (champ), before t in sept = set, and in corps = kor."},
    {'E', 9, "r is mute in -er endings, which end in A (parler = parlA), except in"},
    {'R', 11, "mer, fer, hiver, cancer, amer, cuiller, enfer and Lucifer."},
    {'S', 9, "A final s is mute, except in as, bis, fils, atlas, gratis, lis,"},
    {' ', 11, "ours, jadis, vis, h\x82las, mars, autobus and a few others."},
    {' ', 9, "A final t is mute, except in est (east), net, but, mat, dot,"},
    {' ', 11, "brut, rapt, ouest, toast, tact, indult, transit, chut and some others."},
    {' ', 9, "u is usually mute after g: guerre = ger, guide = gEd."},
    {' ', 9, "A final x is mute in plurals and in deux, and in six and dix before"},
    {' ', 11, "a consonant; before a vowel or mute h it is said z: dix ans = dE zah\xa4."},
}};

// The array size has to match the rows listed. With too few, the rest would be filled with column
// 0, and guideLine would ask for a string of column - 1 spaces, a huge length once converted to an
// unsigned size.
constexpr GuidePage page = {5, silentRows,
                            "           Press ENTER for more or Enter R to Return to Program   "};

}  // namespace

const GuidePage& silentLettersPage()
{
    return page;
}

}  // namespace vek
