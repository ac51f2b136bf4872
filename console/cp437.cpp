/*
 * Converts between code page 437 bytes, Unicode characters and UTF-8, from constant tables and
 * without any changing state. Going to Unicode is a table lookup; coming back searches that same
 * mapping byte by byte, so the two directions cannot disagree. Folding tries its own list of
 * replacements first, then the reverse search, and turns down results that are control codes.
 */
#include "console/cp437.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace vek {

namespace {

// Indexed by the byte itself. Entry 0 is a blank, so a zero byte shows as nothing.
constexpr std::array<char32_t, 32> lowGlyphs = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};

// Indexed by the byte less 128: byte 130 is entry 2, U+00E9.
constexpr std::array<char32_t, 128> highGlyphs = {
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0'};

// One character and the plain text that stands for it, which may be longer, as "..." is. The view
// points at a string literal, so it stays valid for the whole run.
struct Fold {
    char32_t character;
    std::string_view written;
};

// Capitals carry no accents in the material, so a capital the code page lacks is
// its plain letter; the lower case French letters are all in the code page. The
// glyphs of the control codes (the last ones here) would ring, tab or end the
// line as bytes of a unit file: a plain sign where there is one, else nothing.
constexpr std::array<Fold, 64> folds = {{
    {U'\u00A0', " "},  {U'\u2000', " "},  {U'\u2001', " "},   {U'\u2002', " "},   {U'\u2003', " "},
    {U'\u2004', " "},  {U'\u2005', " "},  {U'\u2006', " "},   {U'\u2007', " "},   {U'\u2008', " "},
    {U'\u2009', " "},  {U'\u200A', " "},  {U'\u202F', " "},   {U'\u205F', " "},   {U'\u02BC', "'"},
    {U'\u2018', "'"},  {U'\u2019', "'"},  {U'\u201A', "'"},   {U'\u201B', "'"},   {U'\u2032', "'"},
    {U'\u201C', "\""}, {U'\u201D', "\""}, {U'\u201E', "\""},  {U'\u201F', "\""},  {U'\u2033', "\""},
    {U'\u2010', "-"},  {U'\u2011', "-"},  {U'\u2012', "-"},   {U'\u2013', "-"},   {U'\u2014', "-"},
    {U'\u2015', "-"},  {U'\u2212', "-"},  {U'\u2026', "..."}, {U'\u0153', "oe"},  {U'\u0152', "OE"},
    {U'\u00C0', "A"},  {U'\u00C1', "A"},  {U'\u00C2', "A"},   {U'\u00C3', "A"},   {U'\u00C8', "E"},
    {U'\u00CA', "E"},  {U'\u00CB', "E"},  {U'\u00CC', "I"},   {U'\u00CD', "I"},   {U'\u00CE', "I"},
    {U'\u00CF', "I"},  {U'\u00D2', "O"},  {U'\u00D3', "O"},   {U'\u00D4', "O"},   {U'\u00D5', "O"},
    {U'\u00D9', "U"},  {U'\u00DA', "U"},  {U'\u00DB', "U"},   {U'\u00DD', "Y"},   {U'\u0178', "Y"},
    {U'\u1E9E', "SS"}, {U'\u2022', "*"},  {U'\u25CB', "o"},   {U'\u25BA', ">"},   {U'\u25C4', "<"},
    {U'\u203C', "!!"}, {U'\u2192', "->"}, {U'\u2190', "<-"},  {U'\u2194', "<->"},
}};

}  // namespace

// Defined for every byte. Codes 32 to 126 are the same in Unicode; 127 lies between the two tables
// and has its glyph given here.
char32_t cp437ToUnicode(std::uint8_t byte)
{
    if (byte < 32) return lowGlyphs[byte];
    if (byte == 127) return U'\u2302';
    if (byte < 128) return byte;
    return highGlyphs[byte - 128];
}

// Printable ASCII is answered at once, and other characters by the first byte whose glyph matches:
// U+2190 gives 27. A control character such as U+001B matches no glyph and gives nothing.
std::optional<std::uint8_t> unicodeToCp437(char32_t character)
{
    if (character >= 32 && character < 127) return static_cast<std::uint8_t>(character);
    // Starts at 1 because byte 0 shows as a blank, which must come back as 32.
    for (int byte = 1; byte < 256; ++byte)
        if (byte != 32 && cp437ToUnicode(static_cast<std::uint8_t>(byte)) == character)
            return static_cast<std::uint8_t>(byte);
    return std::nullopt;
}

// The list must be asked before the code page. U+00A0 would otherwise become byte 255 instead of a
// blank, and U+2022 would become control code 7 instead of a star.
std::optional<std::string> foldToCp437(char32_t character)
{
    const auto fold = std::find_if(folds.begin(), folds.end(),
                                   [character](const Fold& f) { return f.character == character; });
    if (fold != folds.end()) return std::string(fold->written);
    const auto byte = unicodeToCp437(character);
    // Glyphs of control codes that have no plain form in the list end here: U+2665 is found as
    // byte 3 and refused.
    if (!byte || *byte < 32 || *byte == 127) return std::nullopt;
    return std::string(1, static_cast<char>(*byte));
}

// Picks one to four bytes by the size of the number. The first byte carries the length mark and
// the top bits, and each later one six more bits. U+00E9 gives C3 A9: 0xC0 | 3, then 0x80 | 0x29.
// The character is expected to be a valid one; surrogates are not looked for.
std::string utf8Of(char32_t character)
{
    const auto c = static_cast<std::uint32_t>(character);
    // Takes the six bits that start at the given shift, so the calls run from the highest shift
    // down to 0. For U+2500, shift 6 gives 94 and shift 0 gives 80, after a first byte of E2.
    const auto continuation = [c](int shift) {
        return static_cast<char>(0x80 | ((c >> shift) & 0x3F));
    };
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    if (c < 0x800) return {static_cast<char>(0xC0 | (c >> 6)), continuation(0)};
    if (c < 0x10000) return {static_cast<char>(0xE0 | (c >> 12)), continuation(6), continuation(0)};
    return {static_cast<char>(0xF0 | (c >> 18)), continuation(12), continuation(6),
            continuation(0)};
}

}  // namespace vek
