// Tables the preference store keeps beside its entries for the program: rows under a text key,
// one row a key, each with the same columns. The program says what a table holds; the store
// keeps its rows.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace platform {

struct StoreTable {
    struct Column {
        enum class Kind : unsigned char { Integer, Text };
        std::string name;
        Kind kind = Kind::Text;
    };
    // Names are plain lower-case words ([a-z_][a-z0-9_]*): they are written into the file's SQL.
    std::string name;
    std::string keyColumn;        // a text; the rows are ordered by it
    std::vector<Column> columns;  // besides the key
};

struct StoreRow {
    using Field = std::variant<int, std::string>;
    std::string key;
    std::vector<Field> fields;  // one per column, in the table's order
    bool operator==(const StoreRow&) const = default;
};

}  // namespace platform
