// Writing warnings and failures to standard error, one line each.
#include "report.h"

#include <cstdio>

void PrintWarning(const std::string& line) {
    std::fprintf(stderr, "sooth: warning: %s\n", line.c_str());
    std::fflush(stderr);
}

int Fail(const std::string& line) {
    std::fprintf(stderr, "sooth: %s\n", line.c_str());
    return 2;
}
