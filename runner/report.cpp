// Writing warnings and failures to standard error, one line each.
#include "report.h"

#include <cstdio>

namespace {
// File names and script events come from outside: a control character in them would break the line.
std::string oneLine(std::string line) {
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return line;
}
}  // namespace

void PrintWarning(const std::string& line) {
    std::fprintf(stderr, "sooth: warning: %s\n", oneLine(line).c_str());
    std::fflush(stderr);
}

int Fail(const std::string& line) {
    std::fprintf(stderr, "sooth: %s\n", oneLine(line).c_str());
    return 2;
}
