// Local calendar dates, day arithmetic and the date text.
#include "platform/date.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <regex>

namespace platform {

// Dates are plain year, month and day numbers, and adding days goes through a count of days, so
// month ends and leap years carry over: 31.12.2026 plus 1 gives 01.01.2027. A negative count goes
// back.
Date Date::plusDays(int days) const {
    using namespace std::chrono;
    sys_days d =
        year_month_day{std::chrono::year{year}, std::chrono::month{unsigned(month)}, std::chrono::day{unsigned(day)}};
    year_month_day r{d + std::chrono::days{days}};
    return {int(r.year()), int(unsigned(r.month())), int(unsigned(r.day()))};
}

std::string Date::format() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", day, month, year);
    return buf;
}

std::optional<Date> Date::parseIso(const std::string& text) {
    static const std::regex pattern(R"((\d{4})-(\d{2})-(\d{2}))");
    std::smatch m;
    // The whole text must match, so "2026-1-5" or a trailing space is refused.
    if (!std::regex_match(text, m, pattern)) return std::nullopt;
    int y = std::stoi(m[1]), mo = std::stoi(m[2]), d = std::stoi(m[3]);
    std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{unsigned(mo)},
                                    std::chrono::day{unsigned(d)}};
    // The pattern lets through dates such as 2026-02-30, which ok() refuses; year 0000 is refused
    // separately.
    if (!ymd.ok() || y < 1) return std::nullopt;
    return Date{y, mo, d};
}

Date Clock::today() const {
    // A fixed date wins over the system clock, which makes runs repeatable.
    if (fixed_) return *fixed_;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace platform
