#include "material/answers/answer_matching.hpp"

#include "material/answers/letters.hpp"

#include <cstddef>
#include <vector>

namespace vek {

namespace {

constexpr char blank = ' ';

std::string withPlainCapitals(std::string_view text)
{
    std::string plain(text);
    for (char& byte : plain)
        byte = plainCapital(byte);
    return plain;
}

// Which bytes lie inside a pair of matching parentheses, the parentheses
// included. A parenthesis without its partner is ordinary text.
std::vector<bool> noteBytes(std::string_view text)
{
    std::vector<int> depthChange(text.size() + 1, 0);
    std::vector<std::size_t> opened;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(') {
            opened.push_back(i);
        } else if (text[i] == ')' && !opened.empty()) {
            ++depthChange[opened.back()];
            --depthChange[i + 1];
            opened.pop_back();
        }
    }
    std::vector<bool> inNote(text.size(), false);
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        depth += depthChange[i];
        inNote[i] = depth > 0;
    }
    return inNote;
}

}  // namespace

bool holdsNote(std::string_view text)
{
    for (const bool inNote : noteBytes(text))
        if (inNote) return true;
    return false;
}

std::string withoutNotes(std::string_view text)
{
    const std::vector<bool> inNote = noteBytes(text);
    std::string bare;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] != blank && !inNote[at]) {
            bare += text[at++];
            continue;
        }
        // A stretch of blanks and notes; without a note it is plain text.
        const std::size_t start = at;
        bool holdsANote = false;
        bool holdsABlank = false;
        while (at < text.size() && (text[at] == blank || inNote[at])) {
            holdsANote = holdsANote || inNote[at];
            holdsABlank = holdsABlank || !inNote[at];
            ++at;
        }
        if (!holdsANote)
            bare += text.substr(start, at - start);
        else if (holdsABlank && !bare.empty() && at < text.size())
            bare += blank;
    }
    return bare;
}

std::vector<std::string> notesOf(std::string_view text)
{
    const std::vector<bool> inNote = noteBytes(text);
    std::vector<std::string> notes;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!inNote[at]) continue;
        const std::size_t start = at;
        // Two notes side by side, "(a)(b)", are two: the first closes where its
        // parentheses balance.
        int depth = 0;
        while (at < text.size() && inNote[at]) {
            depth += text[at] == '(' ? 1 : text[at] == ')' ? -1 : 0;
            ++at;
            if (depth == 0) break;
        }
        notes.emplace_back(text.substr(start, at - start));
        --at;
    }
    return notes;
}

namespace {

// A note as a learner means it: letter case and doubled blanks do not count.
std::string noteMeaning(std::string_view note)
{
    std::string meaning;
    for (const char byte : note) {
        if (byte == blank && !meaning.empty() && meaning.back() == blank) continue;
        meaning += smallLetter(plainCapital(byte));
    }
    return meaning;
}

}  // namespace

bool contradictingNote(std::string_view normalised, std::string_view expected)
{
    std::vector<std::string> held = notesOf(expected);
    for (std::string& note : held)
        note = noteMeaning(note);
    for (const std::string& typed : notesOf(normalised)) {
        bool known = false;
        for (const std::string& note : held)
            known = known || note == noteMeaning(typed);
        if (!known) return true;
    }
    return false;
}

std::string normaliseAnswer(std::string_view typed)
{
    const std::size_t first = typed.find_first_not_of(blank);
    if (first == std::string_view::npos) return {};
    const std::string_view text = typed.substr(first, typed.find_last_not_of(blank) - first + 1);

    // One pass from the left: a marker turns the letter before it into its
    // accent and goes. A letter a code made takes no marker, so a marker after
    // it stays, as does a marker at the start.
    std::string normalised;
    normalised.reserve(text.size());
    for (const char each : text) {
        if (!normalised.empty()) {
            if (const auto accented = accentedBy(normalised.back(), each)) {
                normalised.back() = *accented;
                continue;
            }
        }
        normalised += each;
    }
    return normalised;
}

bool answersMatch(std::string_view normalised, std::string_view expected)
{
    // Folded here, not in the normalised text: the echo and the editor keep the
    // letters as typed, and a unit brought in from elsewhere may hold them too.
    const std::string typed = withPlainCapitals(normalised);
    const std::string wanted = withPlainCapitals(expected);
    if (!holdsNote(wanted)) return typed == wanted;
    const std::string bareWanted = withoutNotes(wanted);
    // An answer that is nothing but a note has to be typed as it stands.
    if (bareWanted.empty()) return typed == wanted;
    return withoutNotes(typed) == bareWanted;
}

}  // namespace vek
