#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace vek {

// The local date and time of a moment, with the offset from UTC:
// 2026-12-21T14:03:09+01:00.
std::string localTimeText(std::time_t moment);

// Days from the date of one such text to the date of another, as calendars on
// the wall count them; nothing when either does not start with a date.
std::optional<int> daysBetween(std::string_view earlier, std::string_view later);

}  // namespace vek
