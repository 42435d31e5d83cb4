// Calendar dates: the "dd.MM.yyyy" text, adding days across months, years and leap days, and
// parsing the --today form.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/date.h"

using namespace platform;

namespace {

// Day and month are padded to two digits and the year to four, so the year 999 becomes "0999".
TEST(Date, FormatsWithLeadingZeros) {
    struct Case {
        Date date;
        const char* text;
    } cases[] = {{{2026, 1, 5}, "05.01.2026"},
                 {{2026, 12, 31}, "31.12.2026"},
                 {{999, 7, 9}, "09.07.0999"},
                 {{2024, 2, 29}, "29.02.2024"}};
    for (const Case& c : cases) EXPECT_EQ(c.date.format(), c.text);
}

// The rows for 2100 and 2000 check the century rule: 2100 divides by 100 but not by 400 and has no
// 29 February, while 2000 divides by 400 and has one. Steps of 365 and 366 days cross a whole
// common year and a whole leap year, and negative or zero days are valid as well.
TEST(Date, PlusDaysCrossesMonthsYearsAndLeapDays) {
    struct Case {
        Date from;
        int days;
        Date to;
    } cases[] = {
        {{2026, 1, 31}, 1, {2026, 2, 1}},  {{2026, 4, 30}, 1, {2026, 5, 1}},  {{2026, 12, 31}, 1, {2027, 1, 1}},
        {{2024, 2, 28}, 1, {2024, 2, 29}}, {{2024, 2, 29}, 1, {2024, 3, 1}},  {{2026, 2, 28}, 1, {2026, 3, 1}},
        {{2100, 2, 28}, 1, {2100, 3, 1}},  {{2000, 2, 28}, 1, {2000, 2, 29}}, {{2027, 1, 1}, -1, {2026, 12, 31}},
        {{2026, 3, 1}, -1, {2026, 2, 28}}, {{2026, 6, 15}, 0, {2026, 6, 15}}, {{2026, 1, 1}, 365, {2027, 1, 1}},
        {{2024, 1, 1}, 366, {2025, 1, 1}}};
    for (const Case& c : cases) EXPECT_EQ(c.from.plusDays(c.days), c.to) << c.from.format() << " + " << c.days;
}

// Refusals come in two kinds: the right shape with an impossible date, such as day 30 in February
// or year 0, and a real date in another shape, such as single digits, slashes, a sign or a
// trailing newline. Both give an empty optional, not an exception.
TEST(Date, ParseIsoTakesOnlyRealDates) {
    struct Case {
        const char* text;
        std::optional<Date> date;
    } cases[] = {{"2026-12-31", Date{2026, 12, 31}}, {"2024-02-29", Date{2024, 2, 29}}, {"0001-01-01", Date{1, 1, 1}},
                 {"2026-02-30", std::nullopt},       {"2025-02-29", std::nullopt},      {"2100-02-29", std::nullopt},
                 {"2026-04-31", std::nullopt},       {"2026-13-01", std::nullopt},      {"2026-00-10", std::nullopt},
                 {"2026-01-00", std::nullopt},       {"0000-01-01", std::nullopt},      {"2026-1-5", std::nullopt},
                 {"26-01-05", std::nullopt},         {" 2026-01-05", std::nullopt},     {"2026-01-05 ", std::nullopt},
                 {"2026/01/05", std::nullopt},       {"31.12.2026", std::nullopt},      {"", std::nullopt},
                 {"2026-01-05\n", std::nullopt},     {"+2026-01-05", std::nullopt}};
    // The quotes in the message make leading and trailing spaces visible.
    for (const Case& c : cases) EXPECT_EQ(Date::parseIso(c.text), c.date) << "'" << c.text << "'";
}

}  // namespace
