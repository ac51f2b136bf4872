/*
 * Holds the text of the guide's last page as constant data and hands out a reference to it.
 * showGuidePage prints the rows and asks the prompt, and the guide ends after this page whatever
 * the reply. Rows that start at column 15 continue the rule above them.
 */
#include "drill/reference/guide_page.hpp"

#include <array>

namespace vek {

namespace {

// The consonants g to z; the last page of the guide.
constexpr std::array<GuideRow, 20> consonantRows = {{
    {' ', 9, "g = g when followed by a, o or u."},
    {' ', 9, "g = zh before e, i or y: genou = zhuhnU, gilet = zhEle."},
    {' ', 9, "g = k in linking (sang impur); gn = ny: montagne = mo\xa4tany."},
    {' ', 9, "j = zh always: jour = zhUr."},
    {' ', 9, "k = k, found only in words taken from other languages: kilo = kElO."},
    {' ', 9, "l = l unless mute or as follows:"},
    {' ', 9, "l = y in final -eil and -ail: soleil = soley, travail = travay."},
    {' ', 9, "ll = y in -ill (fille = fEy), but -ill = El in some words: ville = vEl."},
    {' ', 9, "m = m and n = n unless they nasalize the vowel before them,"},
    {' ', 15, "and are then mute; as a rule doubled (mm, nn) they do not nasalize"},
    {' ', 15, "and neither do they when a vowel follows: bonne = bon, ami = amE."},
    {' ', 9, "p = p unless mute; ph = f: photo = fotO."},
    {' ', 15, "unlike English, p is heard in the ps... combination: psychologie."},
    {' ', 9, "qu = k or kw: qui = kE, aquarium = akwaryom; r and rr = the key's r."},
    {' ', 9, "s = s unless mute; z between vowels (rose) and in liaison (les amis)."},
    {' ', 9, "t = t unless mute; in -tion, -tial, -tiel, -tieux and some -tier endings"},
    {' ', 9, "t = s (essentiel = esah\xa4syel); v = v; w = w, or v in some words (wagon)."},
    {' ', 9, "x = ks (taxi), but gz in an initial ex- before a vowel: exact = egzakt."},
    {' ', 9, "x = s in six and dix said alone, z in sixi\x8ame, deuxi\x8ame and in linking."},
    {' ', 9, "z = z unless mute: nez = nA, chez = shA."},
}};

// The 0 means no margin word, which holds only while every row has a blank margin: guideLine uses
// marginColumn - 1 as an index for any other letter, and 0 would put it out of range.
constexpr GuidePage page = {0, consonantRows,
                            "                 END          Press ENTER to Return to Program   "};

}  // namespace

const GuidePage& consonantsPage()
{
    // The page and the rows it views have static storage, so the reference stays valid for the
    // whole run.
    return page;
}

}  // namespace vek
