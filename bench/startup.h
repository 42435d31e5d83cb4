// Start-up and memory of whole processes: sooth against the bare window, launched alternately.
#pragma once

#include <string>

#include "figures.h"
#include "stats.h"

namespace bench {

// Adds the start-up and peak memory rows of both screens, and prints under the table (through
// printBreakdown) where each screen's start-up time went, phase by phase.
class StartupBench {
public:
    explicit StartupBench(std::string workDir) : dir_(std::move(workDir)) {}
    void run(Table& table, Figures& figures);
    void printBreakdown() const;

private:
    std::string dir_;
    std::string breakdown_;
};

}  // namespace bench
