#pragma once

#include "cli/tool_output.hpp"
#include "material/counted_text.hpp"
#include "material/exchange/exchange_table.hpp"

#include <string>
#include <string_view>

namespace vek {

// The exit statuses every command gives.
inline constexpr int exitDone = 0;
inline constexpr int exitRefused = 1;  // problems found, or nothing done
inline constexpr int exitUsage = 2;
inline constexpr int exitInternal = 70;  // a fault of the program itself

// "words.txt:7: message", or "words.txt: message" for the file as a whole; a
// character that is the trouble is shown as itself too.
void reportProblem(const OutputStream& err, std::string_view fileName,
                   const ExchangeProblem& problem);

// Why a save fails, as the learner can mend it.
inline constexpr std::string_view writeFailureReason =
    "could not be written (a full or write-protected disk, or a read-only file)";

// What a reading of the log passed over: "vek next: 2 lines of progress.tsv could
// not be read and were left out".
std::string unreadLinesNote(std::string_view command, std::size_t lines);

}  // namespace vek
