#include "material/exchange/exchange_items.hpp"
#include "material/exchange/ipa_respelling.hpp"
#include "material/rules/line_rules.hpp"

#include <gtest/gtest.h>
#include <string>

namespace vek {
namespace {

struct Respelling {
    const char* ipa;    // UTF-8
    const char* guide;  // UTF-8, \xC3\xB1 the nasal mark
};

// Each sound of French IPA alone, and the letters of the guide's key it must
// come out as: the key's own groups first, then the nearest choices.
constexpr Respelling symbols[] = {
    {"a", "a"},
    {"\xC9\x91", "ah"},  // ɑ
    {"\xC9\x9B", "e"},   // ɛ
    {"\xC9\x99", "uh"},  // ə
    {"\xC9\x94", "o"},   // ɔ
    {"e", "A"},
    {"i", "E"},
    {"o", "O"},
    {"u", "U"},
    {"y", "E0"},
    {"\xC3\xB8", "euh"},                 // ø
    {"\xC5\x93", "euh"},                 // œ
    {"\xC9\x9B\xCC\x83", "a\xC3\xB1"},   // ɛ̃
    {"\xC9\x91\xCC\x83", "ah\xC3\xB1"},  // ɑ̃
    {"\xC9\x94\xCC\x83", "o\xC3\xB1"},   // ɔ̃
    {"\xC5\x93\xCC\x83", "uh\xC3\xB1"},  // œ̃
    {"\xC3\xA3", "ah\xC3\xB1"},          // ã
    {"\xC3\xB5", "o\xC3\xB1"},           // õ
    {"e\xCC\x83", "e\xC3\xB1"},          // ẽ
    {"\xCA\x92", "zh"},                  // ʒ
    {"\xCA\x83", "sh"},                  // ʃ
    {"\xC9\xB2", "ny"},                  // ɲ
    {"\xC5\x8B", "ng"},                  // ŋ
    {"\xCA\x81", "r"},                   // ʁ
    {"\xCA\x80", "r"},                   // ʀ
    {"j", "y"},
    {"w", "w"},
    {"\xC9\xA5", "w"},   // ɥ
    {"\xC9\xA1", "g"},   // ɡ
    {"\xC9\xAA", "E"},   // ɪ
    {"\xCA\x8A", "U"},   // ʊ
    {"\xC9\x90", "uh"},  // ɐ
    {"\xC3\xA6", "a"},   // æ
    {"\xCE\xB8", "th"},  // θ
    {"p", "p"},
    {"b", "b"},
    {"t", "t"},
    {"d", "d"},
    {"k", "k"},
    {"g", "g"},
    {"f", "f"},
    {"v", "v"},
    {"s", "s"},
    {"z", "z"},
    {"m", "m"},
    {"n", "n"},
    {"l", "l"},
    {"h", "h"},
};

TEST(IpaRespelling, EachSymbolBecomesTheGuidesLetters)
{
    for (const Respelling& symbol : symbols) {
        SCOPED_TRACE(symbol.ipa);
        EXPECT_EQ(respelledIpa(symbol.ipa), std::string(symbol.guide));
    }
}

TEST(IpaRespelling, EveryRespellingKeepsToTheGuidesKey)
{
    for (const IpaSymbol& symbol : ipaTable()) {
        const auto line = shownInCodePage(std::string(symbol.guide));
        EXPECT_EQ(firstSignOutsideKey(line), std::nullopt) << line;
        EXPECT_EQ(line.find('?'), std::string::npos) << line;
    }
}

// Words of the bundled units' kind, as a dictionary writes them, to the
// respellings those units give.
constexpr Respelling words[] = {
    {"/b\xC9\x94\xCC\x83\xCA\x92u\xCA\x81/", "bo\xC3\xB1-zhUr"},  // bonjour
    {"[b\xC9\x94\xCC\x83swa\xCA\x81]", "bo\xC3\xB1-swar"},        // bonsoir
    {"b\xC9\x94n n\xC9\xA5i", "bon nwE"},                         // bonne nuit
    {"o \xCA\x81\xC9\x99vwa\xCA\x81", "O ruh-vwar"},              // au revoir
    {"l\xC5\x93\xCC\x83"
     "di",
     "luh\xC3\xB1-dE"},  // lundi
    {"m\xC9\x9B\xCA\x81k\xCA\x81\xC9\x99"
     "di",
     "mer-kruh-dE"},  // mercredi
    {"\xCA\x92\xC3\xB8"
     "di",
     "zheuh-dE"},                                 // jeudi
    {"l\xC9\x99 \xCA\x92u\xCA\x81", "luh zhUr"},  // le jour
    {"la s\xC9\x99m\xC9\x9Bn", "la suh-men"},     // la semaine
    {"/lane/", "la-nA"},                          // l'année
    {"o\xCA\x92u\xCA\x81"
     "d\xC9\xA5i",
     "O-zhUr-dwE"},                                        // aujourd'hui
    {"\xCB\x88pa\xCA\x81.k\xC9\xAA\xC5\x8B", "par-kEng"},  // parking, marked
    {"\xCA\x81"
     "e\xC9\x9Bl",
     "rA-el"},  // réel: two vowels
    {"p\xC9\x99"
     "ti(t)",
     "puh-tE(t)"},                        // petit(e)
    {"v\xC9\x9B\xCC\x83", "va\xC3\xB1"},  // vin
    {"\xC9\x91\xCC\x83"
     "f\xC9\x91\xCC\x83",
     "ah\xC3\xB1-fah\xC3\xB1"},  // enfant
    {"pa\xCB\x90t", "pat"},      // pâte, long a
    {"ta\xC9\xA1zi", "tag-zE"},
    // Marks are hints: the rule still parts what they leave whole.
    {"/\xC9\x9Bksky\xCB\x88ze/", "eks-kE0-zA"},  // excusez
    // Only a stop or f/v opens a syllable before a liquid.
    {"bul\xC9\x91\xCC\x83\xCA\x92\xCA\x81i", "bU-lah\xC3\xB1zh-rE"},  // boulangerie
    {"t\xCA\x81wa", "trwa"},                                          // trois
    {"/\xC9\x91\xCC\x83tr\xC9\x99/", "ah\xC3\xB1-truh"},              // entre
    // A speech engine's stress mark right before the vowel parts nothing.
    {"b\xC9\x94\xCC\x83\xCA\x92\xCB\x88u\xCB\x90\xCA\x81", "bo\xC3\xB1-zhUr"},
    {"\xCB\x88pa\xCA\x81l\xC9\x99", "par-luh"},  // parle: no mark inside
    {"/\xCA\x83"
     "at/, /\xCA\x83"
     "a/",
     "shat sha"},  // two forms
};

TEST(IpaRespelling, WordsArePartedIntoSyllablesAsTheUnitsWriteThem)
{
    for (const Respelling& word : words) {
        SCOPED_TRACE(word.ipa);
        EXPECT_EQ(respelledIpa(word.ipa), std::string(word.guide));
        EXPECT_TRUE(looksLikeIpa(word.ipa));
    }
}

TEST(IpaRespelling, OnlyIpaIsTakenForIpa)
{
    for (const char* guide : {"boñ-zhUr", "luh zhUr", "mar-dE", "wE", ""})
        EXPECT_FALSE(looksLikeIpa(guide)) << guide;
    // A sign the table has not got leaves the field as it was.
    for (const char* unknown : {"\xCA\x92"
                                "A",
                                "b\xC9\x94\xCC\x83"
                                "7",
                                "\xCA\x92\xE2\x80\xA0"})
        EXPECT_EQ(respelledIpa(unknown), std::nullopt) << unknown;
}

}  // namespace
}  // namespace vek
