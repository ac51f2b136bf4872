#pragma once

#include <string>
#include <vector>

namespace vek {

// Dictation: the French heard, typed back (D in the log).
enum class PassDirection { EnglishToFrench, FrenchToEnglish, Dictation };

// An item that scored nothing in its pass. Texts are code page 437.
struct MissedItem {
    int itemNumber = 0;    // 1 to 20
    std::string french;    // the item's French line, whatever the direction
    std::string expected;  // the answer the drill wanted
    std::string typed;     // the last answer, normalised; empty when none was typed
    bool operator==(const MissedItem&) const = default;
};

// One complete pass through a unit, as the log keeps it.
struct PassRecord {
    std::string time;      // local, ISO 8601 with its offset: 2026-12-21T14:03:09+01:00
    std::string unitFile;  // the unit file's name as it was found on disk
    PassDirection direction = PassDirection::EnglishToFrench;
    int score = 0;  // 0 to 20
    std::vector<MissedItem> missed;
    bool operator==(const PassRecord&) const = default;
};

}  // namespace vek
