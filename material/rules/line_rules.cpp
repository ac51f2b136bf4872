#include "material/rules/line_rules.hpp"

#include <array>
#include <string>
#include <vector>

namespace vek {

namespace {

constexpr char blank = ' ';
constexpr unsigned char nasalMark = 164;

struct MarkerPair {
    char letter;
    char marker;
    std::string_view accented;  // the letter typing the pair gives, in code page 437
};

constexpr std::array<MarkerPair, 10> markerPairs = {{
    {'e', '\'', "\x82"},
    {'a', '`', "\x85"},
    {'e', '`', "\x8a"},
    {'u', '`', "\x97"},
    {'a', '^', "\x83"},
    {'e', '^', "\x88"},
    {'i', '^', "\x8c"},
    {'o', '^', "\x93"},
    {'u', '^', "\x96"},
    {'c', '&', "\x87"},
}};

// The bytes outside notes in matching parentheses, blank runs made one and the
// ends trimmed: what an answer holding a note is compared by.
std::string withoutNotes(std::string_view text, bool& heldNote)
{
    std::vector<bool> inNote(text.size(), false);
    std::vector<std::size_t> opened;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(') {
            opened.push_back(i);
        } else if (text[i] == ')' && !opened.empty()) {
            for (std::size_t j = opened.back(); j <= i; ++j)
                inNote[j] = true;
            opened.pop_back();
        }
    }
    heldNote = false;
    std::string bare;
    bool blankPending = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (inNote[i]) {
            heldNote = true;
            continue;
        }
        if (text[i] == blank) {
            blankPending = !bare.empty();
            continue;
        }
        if (blankPending) bare += blank;
        blankPending = false;
        bare += text[i];
    }
    return bare;
}

std::optional<std::string> plainMarkerPair(std::string_view text)
{
    for (std::size_t i = 1; i < text.size(); ++i)
        for (const MarkerPair& pair : markerPairs)
            if (text[i - 1] == pair.letter && text[i] == pair.marker)
                return "holds " + std::string{pair.letter, pair.marker} + " (typed, it gives " +
                       std::string(pair.accented) + ")";
    return std::nullopt;
}

bool isLetter(unsigned char byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

bool isControl(unsigned char byte)
{
    return byte < 32 || byte == 127;
}

}  // namespace

std::optional<std::string> neverMatchedReason(std::string_view answer)
{
    bool heldNote = false;
    const std::string bare = withoutNotes(answer, heldNote);
    if (heldNote && !bare.empty()) return plainMarkerPair(bare);
    if (answer.find_first_not_of(blank) == std::string_view::npos) return "empty";
    if (answer.front() == blank || answer.back() == blank) return "a blank at an end";
    return plainMarkerPair(answer);
}

bool wrapsOnQuestionScreen(std::string_view line)
{
    return line.size() > questionScreenWidth;
}

std::optional<std::size_t> firstControlByte(std::string_view line)
{
    for (std::size_t i = 0; i < line.size(); ++i)
        if (isControl(static_cast<unsigned char>(line[i]))) return i;
    return std::nullopt;
}

std::optional<std::size_t> firstSignOutsideKey(std::string_view phonetic)
{
    constexpr std::string_view punctuation = " -',.?!()";
    for (std::size_t i = 0; i < phonetic.size(); ++i) {
        const auto byte = static_cast<unsigned char>(phonetic[i]);
        const char previous = i > 0 ? phonetic[i - 1] : '\0';
        if (isLetter(byte) || isControl(byte)) continue;
        if (punctuation.find(static_cast<char>(byte)) != std::string_view::npos) continue;
        if (byte == '0' && previous == 'E') continue;
        if (byte == nasalMark && std::string_view("aeho").find(previous) != std::string_view::npos)
            continue;
        return i;
    }
    return std::nullopt;
}

}  // namespace vek
