/*
 * Holds the third page of the guide, the vowels that are heard, as constant rows for showGuidePage
 * to print. Accented letters are single bytes, and guideLine counts bytes, so each takes one
 * column. The margin letters read downwards as NON SILENT.
 */
#include "drill/reference/guide_page.hpp"

#include <array>

namespace vek {

namespace {

// How the vowels sound when they are heard; \x82 e acute, \x8a e grave,
// \x88 e circumflex, \x83 a circumflex, \x93 o circumflex, \x96 u circumflex.
constexpr std::array<GuideRow, 20> vowelRows = {{
    {' ', 9, "a = a (a in cat) except for following:"},
    {'N', 9, "a = ah in the endings -as and -az: pas = pah, gaz = gahz."},
    {'O', 9, "a = ah for most speakers before a z sound: phrase, base, vase."},
    {'N', 9, "a = ah for many speakers before -tion or -ss: nation, classe."},
    {' ', 9, "\x83 = ah always: p\x83te = paht."},
    {'S', 9, "e = e (as in bet) when a consonant ends its syllable: mer, sel, bec."},
    {'I', 9, "\x8a and \x88 = e always: f\x88te", 38, "(for a mute e see the SILENT page)"},
    {'L', 9, "\x82 = A almost always: \x82t\x82 = AtA."},
    {'E', 9, "e = A in -er infinitive endings and before a mute d: pied = pyA,"},
    {'N', 16, "and before s in one-syllable words: les, mes, ces = lA, mA, sA."},
    {'T', 9, "e = uh when it ends a syllable inside a word (premier = pruhmyA),"},
    {' ', 16, "in one-syllable words such as me, te, le, de (muh, tuh, luh, duh)"},
    {' ', 16,
     "and after two consonants when one follows: vendredi = vah\xa4"
     "druhdE."},
    {' ', 9, "i and y = E (lit = lE), but y when another vowel follows: piano = pyanO."},
    {' ', 9, "\x93 = O always: c\x93te = kOt."},
    {' ', 9, "o = O before a z sound (rose = rOz) and as the last sound: mot = mO."},
    {' ', 9, "o = o (as in ought) otherwise: porte = port, bol = bol."},
    {' ', 9, "u and \x96 = E0, except together with other vowels, as follows:"},
    {' ', 9, "u = w before another vowel of the same syllable: lui = lwE, nuit = nwE."},
    {' ', 9, "eu and oeu = euh, said with the lips rounded: peu = peuh, soeur = seuhr."},
}};

// A hex escape takes in every hex digit after it, which is why the vendredi row is split into two
// literals: joined, the d of druhdE would become part of \xa4. The row with a note works by
// padding: its text ends at column 32 and the note starts at 38.
constexpr GuidePage page = {5, vowelRows,
                            "           Press ENTER for more or Enter R to Return to Program   "};

}  // namespace

const GuidePage& soundedVowelsPage()
{
    return page;
}

}  // namespace vek
