#include "material/exchange/text_encoding.hpp"

#include "console/cp437.hpp"
#include "material/exchange/exchange_reader.hpp"

#include <algorithm>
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
    const std::size_t sample = std::min<std::size_t>(bytes.size(), 4096) & ~std::size_t{1};
    std::size_t evenZeros = 0;
    std::size_t oddZeros = 0;
    for (std::size_t at = 0; at < sample; ++at)
        if (bytes[at] == '\0') ++(at % 2 == 0 ? evenZeros : oddZeros);
    const std::size_t pairs = sample / 2;
    return pairs > 0 && std::min(evenZeros, oddZeros) == 0 &&
           std::max(evenZeros, oddZeros) * 2 >= pairs;
}

std::variant<DecodedText, ExchangeProblem> fromUtf16(std::string_view bytes, bool bigEndian)
{
    DecodedText text;
    text.convertedFrom = bigEndian ? "UTF-16BE" : "UTF-16LE";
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
                character = 0x10000 + ((character - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        if (character >= 0xD800 && character <= 0xDFFF)
            return ExchangeProblem{line, "half a UTF-16 character stands alone" +
                                             std::string(saveAsUtf8)};
        // Counted as the reader counts: CR LF, a lone CR, LF.
        if (character == U'\n' && !text.utf8.ends_with('\r')) ++line;
        if (character == U'\r') ++line;
        text.utf8 += utf8Of(character);
    }
    return text;
}

}  // namespace

std::variant<DecodedText, ExchangeProblem> decodeImportBytes(std::string_view bytes)
{
    if (bytes.starts_with(std::string_view("\xFF\xFE\0\0", 4)) ||
        bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4)))
        return wholeFile("the file is UTF-32");
    if (bytes.starts_with("\xFF\xFE")) return fromUtf16(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return fromUtf16(bytes.substr(2), true);
    if (looksLikeUtf16(bytes)) return wholeFile("the file is UTF-16 without a byte order mark");
    return DecodedText{std::string(bytes), {}};
}

std::variant<ExchangeTable, ExchangeProblem> readImportText(std::string_view bytes)
{
    auto decoded = decodeImportBytes(bytes);
    if (auto* problem = std::get_if<ExchangeProblem>(&decoded)) return std::move(*problem);
    const DecodedText& text = std::get<DecodedText>(decoded);
    auto reading = readExchangeText(text.utf8);
    if (auto* table = std::get_if<ExchangeTable>(&reading))
        table->guessed.convertedFrom = text.convertedFrom;
    return reading;
}

}  // namespace vek
