// Sorting samples into medians and ranges, and printing the table as Markdown.
#include "stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bench {

// Turns samples into a median with its range, and formats those as table cells. Samples are taken
// by value, so sorting leaves the caller's order alone. An even count averages the middle two, and
// no samples give zeros.
Stats stats(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    std::size_t n = v.size();
    double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {median, v.front(), v.back()};
}

// Picks the nearest sample and never interpolates: for q = 0.5 of eight samples, 3.5 rounds to
// index 4, the fifth.
double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(std::lround(q * double(v.size() - 1))))];
}

std::string fmt(const char* format, double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

std::string spread(const Stats& s, const char* unit, double scale) {
    // The scaled median sets the decimals for the whole range: 123.4 prints as 123, 12.34 as 12.3
    // and 1.234 as 1.23.
    const char* f = s.median * scale >= 100 ? "%.0f" : s.median * scale >= 10 ? "%.1f" : "%.2f";
    std::string u = *unit ? std::string(" ") + unit : "";
    return fmt(f, s.median * scale) + u + " (" + fmt(f, s.low * scale) + "-" + fmt(f, s.high * scale) + ")";
}

std::string ratio(const Stats& value, const Stats& baseline) {
    // Without a positive baseline there is no meaningful quotient, so a dash is shown.
    if (baseline.median <= 0) return "-";
    double r = value.median / baseline.median;
    return fmt(r >= 10 ? "%.1fx" : "%.2fx", r);
}

void Table::print() const {
    std::printf("| measurement | sooth: median (range) | baseline: median (range) | ratio | goal |\n");
    std::printf("|---|---|---|---|---|\n");
    for (const Row& r : rows_)
        std::printf("| %s | %s | %s | %s | %s |\n", r.what.c_str(), r.value.c_str(), r.baseline.c_str(),
                    r.ratio.c_str(), r.goal.c_str());
}

}  // namespace bench
