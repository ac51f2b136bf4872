/*
 * Judges one line at a time and keeps no state between calls. The searches stop at the first
 * offence and return its reason or position, or nothing. The answer check sets notes aside before
 * it looks for letter and marker pairs in what is left.
 */
#include "material/rules/line_rules.hpp"

#include "console/ascii.hpp"
#include "material/answers/answer_matching.hpp"

#include <string>

namespace vek {

namespace {

constexpr char blank = ' ';
constexpr unsigned char nasalMark = 164;

std::optional<std::string> plainMarkerPair(std::string_view text)
{
    // Starts at the second byte, since each test looks back one; a text of fewer than two bytes
    // gives nothing.
    for (std::size_t i = 1; i < text.size(); ++i)
        for (const AccentCode& code : accentCodes)
            if (text[i - 1] == code.letter && text[i] == code.marker)
                return "holds " + std::string{code.letter, code.marker} + " (typed, it gives " +
                       code.accented + ")";
    return std::nullopt;
}

bool isControl(unsigned char byte)
{
    return byte < 32 || byte == 127;
}

}  // namespace

std::optional<std::string> neverMatchedReason(std::string_view answer)
{
    // A note need not be typed; the rest of the answer is what must be.
    if (holdsNote(answer)) {
        const std::string bare = withoutNotes(answer);
        // A line that is only a note leaves nothing bare and is judged whole below.
        if (!bare.empty()) return plainMarkerPair(bare);
    }
    if (answer.find_first_not_of(blank) == std::string_view::npos) return "empty";
    // front and back need a line that is not empty, which the test above ensures.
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
        // At position 0 the NUL matches no letter, so a 0 or a nasal mark there is reported; E0
        // passes, e0 stops at 1.
        const char previous = i > 0 ? phonetic[i - 1] : '\0';
        if (isAsciiLetter(phonetic[i]) || isControl(byte)) continue;
        if (punctuation.find(static_cast<char>(byte)) != std::string_view::npos) continue;
        if (byte == '0' && previous == 'E') continue;
        if (byte == nasalMark && std::string_view("aeho").find(previous) != std::string_view::npos)
            continue;
        return i;
    }
    return std::nullopt;
}

}  // namespace vek
