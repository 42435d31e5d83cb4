// Medians and spreads of repeated samples, and the one table every measurement ends up in.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct Stats {
    double median = 0, low = 0, high = 0;
};
Stats stats(std::vector<double> samples);
// The value at fraction q (0..1) of the sorted samples.
double quantile(std::vector<double> samples, double q);

// "12.3 ms (11.9-13.0)": the median and the range, scaled into the unit.
std::string spread(const Stats& s, const char* unit, double scale);
std::string fmt(const char* format, double value);
// "2.31x": the ratio of the medians.
std::string ratio(const Stats& value, const Stats& baseline);

struct Row {
    std::string what, value, baseline, ratio, goal;
};

class Table {
public:
    void add(Row row) { rows_.push_back(std::move(row)); }
    void print() const;

private:
    std::vector<Row> rows_;
};

}  // namespace bench
