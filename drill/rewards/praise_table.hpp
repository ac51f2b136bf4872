#pragma once

#include <array>
#include <string_view>

namespace vek {

// A praise for the 40-column screen: one line, or two where the sentence does
// not fit; entry 6 is left to wrap onto the second row by itself.
struct PraiseEntry {
    std::string_view firstLine;
    std::string_view secondLine = {};
};

// Indexed by praise number - 1. Code page 437: \x87 is c cedilla, \x82 e acute,
// \x88 e circumflex.
inline constexpr std::array<PraiseEntry, 10> praiseTable = {{
    {"Oui!  C'est correct!  Bon!   Superbe!"},
    {"Oui!  Vos parents parlent fran\x87"
     "ais,",
     "             n'est-ce pas?"},
    {"Oui!  Bon!   Bravo!   Magnifique!  "},
    {"Oui!  Bon!   Vous \x88"
     "tes tr\x82"
     "s intelligent!"},
    {"Oui!  Bravo!  Etes-vous professeur? "},
    {"Oui!  Tous vos amis parlent fran\x87"
     "ais, oui?"},
    {"Oui!  Vous apprenez tr\x82"
     "s rapidement!"},
    {"Oui!  Merveilleux!   Excellent!   Bravo!"},
    {"Oui!  Vous habitez en France, ", "          n'est-ce pas?"},
    {"Oui!  Ne me dites pas que vous ", "         \x88"
                                        "tes \x82"
                                        "tudiant."},
}};

}  // namespace vek
