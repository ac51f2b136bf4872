/*
 * Holds the first page of the guide, the notation that the examples on the later pages are written
 * in. The rows are constant data, printed by showGuidePage; a reply of R or r then ends the guide
 * and other text leads on to the next page.
 */
#include "drill/reference/guide_page.hpp"

#include <array>

namespace vek {

namespace {

// The key to the phonetic lines of the units; \xa4 is the nasal mark.
constexpr std::array<GuideRow, 19> keyRows = {{
    {' ', 9, "LEARN THESE KEYS WELL!"},
    {' ', 9, "A, E, I, O, U = the A, E, I, O, U in the ENGLISH Alphabet."},
    {'P', 9, "a = a as in cat."},
    {'H', 9, "ah = ah as in ah ha with mouth open.", 53, "Do NOT trail sounds!"},
    {'O', 9, "e = e as in bet.", 53, "Make them SHORT & clean!"},
    {'N', 9, "uh = e as in the."},
    {'E', 9, "euh = u = between uh and E0  (~u in fur)"},
    // The bar stands beside the new sounds, E0 to uh\xa4.
    {'T', 9, "E0 = E with mouth in O position (a U sound).", 59, "| PRACTICE"},
    {'I', 9, "e\xa4 = e nazalized", 59, "|  THESE"},
    {'C', 9, "a\xa4 = the a in rang without the ng and nasalized.", 59, "|"},
    {' ', 9, "ah\xa4 = ah nazalized.", 59, "|"},
    {'G', 9, "o\xa4 = the o in long without the ng and nasalized.", 59, "|   NEW"},
    {'U', 9, "uh\xa4 = UH with mouth rounded and nazalized.", 59, "|  SOUNDS"},
    {'I', 9, "zh = the 2nd g in garage."},
    {'D', 9, "o = the o in ought, mouth rounded."},
    {'E', 9, "r is made in back of throat, a bit like gargling."},
    {' ', 9, "y = y in yet when preceeding another vowel, otherwise y = E."},
    {' ', 9, "Make the other sounds as you would in English. Note: Even a short"},
    {' ', 9, "travel tape is invaluable to learn the correct sounds at the start."},
}};

// Margin letters go in column 4, left of the texts at column 9, and read downwards as PHONETIC
// GUIDE. The notes on the right are padded into line: "e = e as in bet." ends at column 24, and
// spaces up to column 52 put its note at 53.
constexpr GuidePage page = {4, keyRows,
                            "             Press ENTER for more or Enter R to Return to Program   "};

}  // namespace

const GuidePage& phoneticKeyPage()
{
    return page;
}

}  // namespace vek
