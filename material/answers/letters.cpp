#include "material/answers/letters.hpp"

#include "console/ascii.hpp"

#include <array>

namespace vek {

namespace {

// Code page 437's accented capitals: their small letters, and the plain
// capital the matcher takes each for (none for Æ, which is no accented A). The
// material has no accented capitals, but a keyboard gives these.
struct Capital {
    char capital;
    char small;
    char plain;
};
constexpr std::array<Capital, 8> capitals = {{
    {'\x80', '\x87', 'C'},   // Ç
    {'\x8e', '\x84', 'A'},   // Ä
    {'\x8f', '\x86', 'A'},   // Å
    {'\x90', '\x82', 'E'},   // É
    {'\x92', '\x91', '\0'},  // Æ
    {'\x99', '\x94', 'O'},   // Ö
    {'\x9a', '\x81', 'U'},   // Ü
    {'\xa5', '\xa4', 'N'},   // Ñ
}};

struct Accented {
    char accented;
    char plain;
};
constexpr std::array<Accented, 24> plainOfAccented = {{
    {'\x81', 'u'}, {'\x82', 'e'}, {'\x83', 'a'}, {'\x84', 'a'}, {'\x85', 'a'}, {'\x86', 'a'},
    {'\x87', 'c'}, {'\x88', 'e'}, {'\x89', 'e'}, {'\x8a', 'e'}, {'\x8b', 'i'}, {'\x8c', 'i'},
    {'\x8d', 'i'}, {'\x93', 'o'}, {'\x94', 'o'}, {'\x95', 'o'}, {'\x96', 'u'}, {'\x97', 'u'},
    {'\x98', 'y'}, {'\xa0', 'a'}, {'\xa1', 'i'}, {'\xa2', 'o'}, {'\xa3', 'u'}, {'\xa4', 'n'},
}};

const Capital* capitalEntry(char byte)
{
    for (const Capital& entry : capitals)
        if (entry.capital == byte) return &entry;
    return nullptr;
}

}  // namespace

std::optional<char> accentedBy(char letter, char marker)
{
    for (const AccentCode& code : accentCodes)
        if (code.letter == letter && code.marker == marker) return code.accented;
    return std::nullopt;
}

const AccentCode* codeOf(char accented)
{
    for (const AccentCode& code : accentCodes)
        if (code.accented == accented) return &code;
    return nullptr;
}

char plainCapital(char byte)
{
    const Capital* entry = capitalEntry(byte);
    return entry != nullptr && entry->plain != '\0' ? entry->plain : byte;
}

char smallLetter(char byte)
{
    const Capital* entry = capitalEntry(byte);
    return entry != nullptr ? entry->small : lowerAscii(byte);
}

char baseLetter(char byte)
{
    if (byte >= 'a' && byte <= 'z') return byte;
    for (const Accented& entry : plainOfAccented)
        if (entry.accented == byte) return entry.plain;
    return '\0';
}

}  // namespace vek
