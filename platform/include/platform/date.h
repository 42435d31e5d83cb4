// Calendar dates of the local calendar and the "dd.MM.yyyy" date text.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct Date {
    int year = 1970, month = 1, day = 1;
    Date plusDays(int days) const;
    // "dd.MM.yyyy" with leading zeros.
    std::string format() const;
    // Parses YYYY-MM-DD; nothing for a malformed text or a day the calendar lacks.
    static std::optional<Date> parseIso(const std::string& text);
    friend bool operator==(const Date&, const Date&) = default;
};

// Today's local date, or the fixed one given to the program.
class Clock {
public:
    explicit Clock(std::optional<Date> fixed = std::nullopt) : fixed_(fixed) {}
    Date today() const;

private:
    std::optional<Date> fixed_;
};

}  // namespace platform
