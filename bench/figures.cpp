// Writing the figures as one JSON object.
#include "figures.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace bench {

std::string Figures::json() const {
    std::string out = "{\n";
    // The map walks its keys in sorted order, which keeps the output stable between runs. Keys are
    // written unescaped, so they must hold no quotes or backslashes.
    for (auto it = values_.begin(); it != values_.end(); ++it) {
        char value[64];
        // printf would write "nan" or "inf" here, and JSON has no such numbers.
        if (std::isfinite(it->second))
            std::snprintf(value, sizeof value, "%.6g", it->second);
        else
            std::snprintf(value, sizeof value, "null");
        out += "  \"" + it->first + "\": " + value + (std::next(it) == values_.end() ? "\n" : ",\n");
    }
    return out + "}\n";
}

void Figures::write(const std::string& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // Flushing inside the check brings out errors that buffering would otherwise delay until the
    // destructor, where they would go unnoticed.
    if (!(out << json()) || !out.flush()) throw std::runtime_error(file + ": cannot write the figures");
}

}  // namespace bench
