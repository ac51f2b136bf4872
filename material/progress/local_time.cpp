/*
 * Turns moments into local date texts and such texts back into calendar days. Parsing reads just
 * the first ten characters, so a full time text and a bare date give the same day; the day count
 * and the cached reader both rest on that parser.
 */
#include "material/progress/local_time.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace vek {

std::optional<CalendarDate> calendarDateOf(std::string_view text)
{
    // YYYY-MM-DD, digits only.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int parts[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (std::size_t i = 0; i < lengths[p]; ++i) {
            const char c = text[starts[p] + i];
            if (c < '0' || c > '9') return std::nullopt;
            // Digit by digit, 2026 grows as 2, 20, 202, 2026.
            parts[p] = parts[p] * 10 + (c - '0');
        }
    const std::chrono::year_month_day date{std::chrono::year(parts[0]),
                                           std::chrono::month(static_cast<unsigned>(parts[1])),
                                           std::chrono::day(static_cast<unsigned>(parts[2]))};
    // The conversion below would carry a day past the month's end into the next month: 2026-02-30
    // would become 2 March.
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days(date);
}

std::optional<CalendarDate> CalendarDates::of(std::string_view localTime)
{
    constexpr std::size_t dayLength = 10;
    if (localTime.size() < dayLength) return std::nullopt;
    const std::string_view day = localTime.substr(0, dayLength);
    // A failed parse is kept too, so a repeated bad text gives nothing again without a second
    // reading. A text that is too short returns earlier and leaves the kept day alone.
    if (day != lastDay_) {
        date_ = calendarDateOf(day);
        lastDay_.assign(day);
    }
    return date_;
}

std::string localTimeText(std::time_t moment)
{
    std::tm local{};
    localtime_r(&moment, &local);
    const long offset = local.tm_gmtoff;
    const long minutes = std::labs(offset) / 60;
    char text[80];
    // The sign comes from the offset itself, as minutes has lost it: -12600 seconds gives 210
    // minutes, written -03:30.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return text;
}

std::optional<int> daysBetween(std::string_view earlier, std::string_view later)
{
    const auto from = calendarDateOf(earlier);
    const auto to = calendarDateOf(later);
    if (!from || !to) return std::nullopt;
    // Clock times play no part: 23:59 to 00:01 the next day is 1. The count is negative when the
    // second date comes first.
    return static_cast<int>((*to - *from).count());
}

}  // namespace vek

namespace vek {

CalendarDate localDateOf(std::time_t moment)
{
    std::tm local{};
    localtime_r(&moment, &local);
    // tm counts years from 1900 and months from 0, so December 2026 arrives as 126 and 11.
    return std::chrono::sys_days(
        std::chrono::year_month_day{std::chrono::year(local.tm_year + 1900),
                                    std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                    std::chrono::day(static_cast<unsigned>(local.tm_mday))});
}

std::string dateText(CalendarDate date)
{
    const std::chrono::year_month_day day(date);
    char text[16];
    // The casts are needed because year, month and day are class types, which printf formats
    // cannot take.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

}  // namespace vek
