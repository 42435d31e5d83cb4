// The bench's figures by name, for `sooth_bench --json FILE`: one number per key.
#pragma once

#include <map>
#include <string>

namespace bench {

class Figures {
public:
    void set(const std::string& key, double value) { values_[key] = value; }
    // A JSON object of every figure, keys sorted; a figure that is not a finite number is null.
    std::string json() const;
    // Throws std::runtime_error naming the file when it cannot be written.
    void write(const std::string& file) const;

private:
    std::map<std::string, double> values_;
};

}  // namespace bench
