/*
 * Settles which encoding an import file is in and hands its text to readExchangeText as UTF-8.
 * decodeImportBytes looks at the chosen encoding, then the byte order marks, then the pattern of
 * zero bytes, and last weighs a guess of Windows-1252. Text that needs no conversion is not
 * copied: asItIs tells readImportText to use the caller's bytes. Both converters count lines as
 * they go, so that a refusal can name the line.
 */
#include "material/exchange/text_encoding.hpp"

#include "console/cp437.hpp"
#include "console/utf8_text.hpp"
#include "material/exchange/exchange_reader.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vek {

namespace {

constexpr std::string_view saveAsUtf8 = ": save it as UTF-8";

ExchangeProblem wholeFile(std::string message)
{
    return ExchangeProblem{0, std::move(message) + std::string(saveAsUtf8)};
}

// A text in UTF-16 has a zero byte in every other place wherever it is plain
// ASCII, and in the other places almost never; a zero here and there is a
// damaged UTF-8 file, which the reader refuses at its line.
bool looksLikeUtf16(std::string_view bytes)
{
    // At most 4096 bytes are looked at, rounded down to an even number so that they form whole
    // pairs.
    const std::size_t sample = std::min<std::size_t>(bytes.size(), 4096) & ~std::size_t{1};
    std::size_t evenZeros = 0;
    std::size_t oddZeros = 0;
    for (std::size_t at = 0; at < sample; ++at)
        if (bytes[at] == '\0') ++(at % 2 == 0 ? evenZeros : oddZeros);
    const std::size_t pairs = sample / 2;
    // One side must have no zeros and the other a zero in at least half the pairs. "Hi" as 48 00
    // 69 00 has two odd zeros in two pairs and passes; a single zero in 100 bytes does not. Fewer
    // than two bytes make no pair and never pass.
    return pairs > 0 && std::min(evenZeros, oddZeros) == 0 &&
           std::max(evenZeros, oddZeros) * 2 >= pairs;
}

std::variant<DecodedText, ExchangeProblem> fromUtf16(std::string_view bytes, bool bigEndian)
{
    DecodedText text;
    text.convertedFrom = bigEndian ? "UTF-16BE" : "UTF-16LE";
    // With an even size ensured here, unitAt can read the second byte of each unit without passing
    // the end.
    if (bytes.size() % 2 != 0) return wholeFile("the file ends inside a UTF-16 character");
    const auto unitAt = [&](std::size_t at) {
        const auto first = static_cast<std::uint8_t>(bytes[at]);
        const auto second = static_cast<std::uint8_t>(bytes[at + 1]);
        return static_cast<char32_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    int line = 1;
    text.utf8.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size(); at += 2) {
        char32_t character = unitAt(at);
        if (character >= 0xD800 && character <= 0xDBFF && at + 2 < bytes.size()) {
            const char32_t low = unitAt(at + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Joins the two halves of a surrogate pair: D83D DE00 gives 10000 + F400 + 200 =
                // 1F600, in hexadecimal. The extra step of 2 passes over the low half.
                character = 0x10000 + ((character - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        // Pairs are joined by now, so a value still in this range is a high half without its low
        // one, or a low half that came first.
        if (character >= 0xD800 && character <= 0xDFFF)
            return ExchangeProblem{line, "half a UTF-16 character stands alone" +
                                             std::string(saveAsUtf8)};
        // Counted as the reader counts: CR LF, a lone CR, LF.
        if (character == U'\n' && !text.utf8.ends_with('\r')) ++line;
        // In CR LF the CR raises the count here, and the LF then finds it as the last byte written
        // and adds nothing.
        if (character == U'\r') ++line;
        text.utf8 += utf8Of(character);
    }
    return text;
}

// Windows-1252 where it differs from Latin-1: 0x80 to 0x9F; 0 for the five
// bytes it leaves undefined.
constexpr std::array<char16_t, 32> windows1252High = {
    u'\u20AC', 0,         u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', 0,         u'\u017D', 0,
    0,         u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', 0,         u'\u017E', u'\u0178'};

// A file holding a proper UTF-8 character beside bytes that are none is
// damaged UTF-8, not another encoding: read as Windows-1252 it would give
// "Ã©" for every é.
bool holdsUtf8Characters(std::string_view bytes)
{
    // Tries each byte that can lead a longer UTF-8 character, with the length it calls for. C3 A9
    // is a proper é and gives true; "été" in Windows-1252 is E9 74 E9, where E9 calls for three
    // bytes that do not fit together, and gives false.
    for (std::size_t at = 0; at + 1 < bytes.size(); ++at) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        if (lead < 0xC2 || lead > 0xF4) continue;
        const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (at + length <= bytes.size() && isUtf8(bytes.substr(at, length))) return true;
    }
    return false;
}

std::variant<DecodedText, ExchangeProblem> fromWindows1252(std::string_view bytes)
{
    DecodedText text;
    text.convertedFrom = "Windows-1252";
    // Bytes from 0x80 up grow to two or three in UTF-8; the extra eighth spares most regrowth when
    // accents are few.
    text.utf8.reserve(bytes.size() + bytes.size() / 8);
    int line = 1;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte == '\n' && (at == 0 || bytes[at - 1] != '\r')) ++line;
        if (byte == '\r') ++line;
        if (byte < 0x80) {
            text.utf8 += static_cast<char>(byte);
            continue;
        }
        // From 0xA0 up the byte is the code point itself, so E9 is U+00E9; below that the table
        // decides, so 0x80 is its first entry, the euro sign.
        const char32_t character = byte >= 0xA0 ? char32_t{byte} : windows1252High[byte - 0x80];
        if (character == 0) {
            constexpr std::string_view digits = "0123456789ABCDEF";
            return ExchangeProblem{
                line, std::string("the byte 0x") + digits[byte >> 4] + digits[byte & 0xF] +
                          " is neither UTF-8 nor Windows-1252 text" + std::string(saveAsUtf8)};
        }
        text.utf8 += utf8Of(character);
    }
    return text;
}

}  // namespace

std::variant<DecodedText, ExchangeProblem> decodeImportBytes(std::string_view bytes)
{
    return decodeImportBytes(bytes, TextChoices::Encoding::Guess);
}

std::variant<DecodedText, ExchangeProblem> decodeImportBytes(std::string_view bytes,
                                                             TextChoices::Encoding encoding)
{
    // An explicit choice of Windows-1252 comes before every test below, so no byte order mark is
    // looked for.
    if (encoding == TextChoices::Encoding::Windows1252) return fromWindows1252(bytes);
    // Must come before the UTF-16 tests, since FF FE 00 00 also starts with FF FE. The lengths are
    // given because a plain literal would end at its first zero byte.
    if (bytes.starts_with(std::string_view("\xFF\xFE\0\0", 4)) ||
        bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4)))
        return wholeFile("the file is UTF-32");
    // The mark is cut off here so that it does not become part of the first field.
    if (bytes.starts_with("\xFF\xFE")) return fromUtf16(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return fromUtf16(bytes.substr(2), true);
    if (looksLikeUtf16(bytes)) return wholeFile("the file is UTF-16 without a byte order mark");
    // What a French spreadsheet saves; a NUL is refused at its line by the
    // reader either way.
    if (encoding == TextChoices::Encoding::Guess && !isUtf8(bytes) &&
        bytes.find('\0') == std::string_view::npos && !holdsUtf8Characters(bytes))
        return fromWindows1252(bytes);
    // Whatever is left goes on unchanged, damaged UTF-8 included, so that the reader can refuse it
    // at its line.
    DecodedText asItIs;
    asItIs.asItIs = true;
    return asItIs;
}

std::variant<ExchangeTable, ExchangeProblem> readImportText(std::string_view bytes)
{
    return readImportText(bytes, TextChoices{});
}

std::variant<ExchangeTable, ExchangeProblem> readImportText(std::string_view bytes,
                                                            const TextChoices& choices)
{
    auto decoded = decodeImportBytes(bytes, choices.encoding);
    if (auto* problem = std::get_if<ExchangeProblem>(&decoded)) return std::move(*problem);
    const DecodedText& text = std::get<DecodedText>(decoded);
    // The view may point into decoded, which has to stay alive until the reader returns.
    auto reading = readExchangeText(text.asItIs ? bytes : std::string_view(text.utf8), choices);
    // The reader is not told of the conversion, so it is recorded afterwards, for readingNotes to
    // report.
    if (auto* table = std::get_if<ExchangeTable>(&reading))
        table->guessed.convertedFrom = text.convertedFrom;
    return reading;
}

}  // namespace vek
