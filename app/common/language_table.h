// Tables keyed by the device's language code, with a default row for every other code.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

// The first row whose codes hold the language exactly (case-sensitive), or the last row, which
// is the default and names no code. Row needs a member `std::vector<std::string> codes`.
template <class Row>
const Row& RowForLanguage(const std::vector<Row>& rows, const std::string& language) {
    for (const Row& row : rows)
        if (std::ranges::find(row.codes, language) != row.codes.end()) return row;
    return rows.back();
}
