#pragma once

#include <chrono>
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

// A day of the calendar, whatever its time zone.
using CalendarDate = std::chrono::sys_days;

// The date such a text starts with: the day the clock showed where it was
// written, whatever the offset.
std::optional<CalendarDate> calendarDateOf(std::string_view localTime);

// The same for texts that come day after day, as a log's do: the last day read
// is kept, and most texts begin with it.
class CalendarDates {
  public:
    std::optional<CalendarDate> of(std::string_view localTime);

  private:
    std::string lastDay_;  // the ten characters of the last date read
    std::optional<CalendarDate> date_;
};

// The date the local clock shows at that moment, by the time zone's rules (TZ).
CalendarDate localDateOf(std::time_t moment);

// 2026-05-03.
std::string dateText(CalendarDate date);

}  // namespace vek
