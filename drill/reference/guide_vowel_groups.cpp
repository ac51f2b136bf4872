/*
 * Holds the fourth page of the guide, vowel groups and nasals followed by the first consonants,
 * which the next page carries on from g. The starting columns line up related rows: the exceptions
 * to "ai and ay" begin at column 19, right under its equals sign, and "en = a\xa4" at column 21,
 * under the en of the row above. Rewording a row can mean moving the one below.
 */
#include "drill/reference/guide_page.hpp"

#include <array>

namespace vek {

namespace {

// Vowels that go together, the nasals (\xa4), and the consonants b to f.
constexpr std::array<GuideRow, 20> groupRows = {{
    {' ', 9, "ai and ay = e as in bet except as follows:"},
    {' ', 19, "= A at the end of verb forms: j'ai = zhA, je parlerai."},
    {' ', 19, "= eyA in -ayer combinations: payer = peyA."},
    {' ', 9, "ei = e always: neige = nezh, seize = sez."},
    {' ', 9, "au and eau = O always: beau = bO, chaud = shO."},
    {' ', 9, "oi and oy = wa, sometimes wah (bois = bwah); oy before another vowel"},
    {' ', 24, "= way: voyage = vwayazh, moyen = mwaya\xa4."},
    {' ', 9, "ou = U, with or without accents (o\x97, go\x96t), unless a vowel follows;"},
    {' ', 17, "then ou = w: oui = wE, jouer = zhwA."},
    {' ', 9, "am, an, em, en = ah\xa4 (\xa4 means nasalized): temps = tah\xa4, except that"},
    {' ', 21, "en = a\xa4 in a number of common words such as bien = bya\xa4."},
    {' ', 9, "im, in, ym, yn, aim, ain, ein = a\xa4: vin = va\xa4, pain = pa\xa4."},
    {' ', 9, "um and un = uh\xa4: un = uh\xa4, brun = bruh\xa4, parfum = parfuh\xa4."},
    {' ', 9, "om and on = o\xa4: nom = no\xa4, bon = bo\xa4."},
    {' ', 9, "b = b, usually p before s: absent = apsah\xa4."},
    {' ', 9, "c = s before e or i: ceci = suhsE."},
    {' ', 9, "c = k before a, o or u: caf\x82 = kafA, cour = kUr."},
    {' ', 9, "ch = sh, occasionally k: chat = sha, but chorale = koral."},
    {' ', 9, "d = d unless mute; t in linking: grand ami = grah\xa4 tamE."},
    {' ', 9, "f = f unless mute; v in linking: neuf heures = neuh veuhr."},
}};

// No margin word here, so the column is 0 and the row margins stay blank. The 20 rows put the
// prompt on row 21.
constexpr GuidePage page = {0, groupRows,
                            "           Press ENTER for more or Enter R to Return to Program   "};

}  // namespace

const GuidePage& vowelGroupsPage()
{
    return page;
}

}  // namespace vek
