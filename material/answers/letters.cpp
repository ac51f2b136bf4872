#include "material/answers/letters.hpp"

#include <array>
#include <cstddef>
#include <string_view>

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

using ByteTable = std::array<char, 256>;

constexpr std::size_t indexOf(char byte)
{
    return static_cast<unsigned char>(byte);
}

// The lookups are asked of every byte of an answer many times over: each is
// one table of the code page, made when the program is built.
constexpr ByteTable identity()
{
    ByteTable table{};
    for (std::size_t code = 0; code < table.size(); ++code)
        table[code] = static_cast<char>(code);
    return table;
}

constexpr ByteTable smallLetters = [] {
    ByteTable table = identity();
    for (char capital = 'A'; capital <= 'Z'; ++capital)
        table[indexOf(capital)] = static_cast<char>(capital - 'A' + 'a');
    for (const Capital& entry : capitals)
        table[indexOf(entry.capital)] = entry.small;
    return table;
}();

constexpr ByteTable plainCapitals = [] {
    ByteTable table = identity();
    for (const Capital& entry : capitals)
        if (entry.plain != '\0') table[indexOf(entry.capital)] = entry.plain;
    return table;
}();

constexpr ByteTable baseLetters = [] {
    ByteTable table{};
    for (char letter = 'a'; letter <= 'z'; ++letter)
        table[indexOf(letter)] = letter;
    for (const Accented& entry : plainOfAccented)
        table[indexOf(entry.accented)] = entry.plain;
    return table;
}();

constexpr std::string_view markers = "'`^&";

constexpr std::size_t markerRow(char marker)
{
    const std::size_t row = markers.find(marker);
    return row == std::string_view::npos ? markers.size() : row;
}

// For each marker, the letter each byte gives before it, or 0.
constexpr std::array<ByteTable, markers.size()> accentedLetters = [] {
    std::array<ByteTable, markers.size()> table{};
    for (const AccentCode& code : accentCodes)
        table[markerRow(code.marker)][indexOf(code.letter)] = code.accented;
    return table;
}();

}  // namespace

std::optional<char> accentedBy(char letter, char marker)
{
    const std::size_t row = markerRow(marker);
    if (row == markers.size()) return std::nullopt;
    const char accented = accentedLetters[row][indexOf(letter)];
    if (accented == '\0') return std::nullopt;
    return accented;
}

const AccentCode* codeOf(char accented)
{
    for (const AccentCode& code : accentCodes)
        if (code.accented == accented) return &code;
    return nullptr;
}

char plainCapital(char byte)
{
    return plainCapitals[indexOf(byte)];
}

char smallLetter(char byte)
{
    return smallLetters[indexOf(byte)];
}

char baseLetter(char byte)
{
    return baseLetters[indexOf(byte)];
}

}  // namespace vek
