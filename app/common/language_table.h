// Tables keyed by the device's language code, with a default row for every other code.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/language_files.h"

namespace app {

// One kind of texts of a screen (its prompts, its date lines), a row per language file that
// has them. Codes are compared exactly (case-sensitive, whole string).
template <class Texts>
class LanguageTable {
public:
    // Adds the file's row under each of its codes; fails when another row has one of them.
    void add(const LanguageFile& file, Texts texts) {
        for (const std::string& code : file.codes()) {
            if (auto it = rowOfCode_.find(code); it != rowOfCode_.end()) file.failCode(code, paths_[it->second]);
            rowOfCode_[code] = rows_.size();
        }
        if (file.isDefault()) default_ = rows_.size();
        rows_.push_back(std::move(texts));
        paths_.push_back(file.path());
    }

    // The row whose codes hold the language exactly, or the default row.
    const Texts& forLanguage(const std::string& language) const {
        auto it = rowOfCode_.find(language);
        return rows_[it != rowOfCode_.end() ? it->second : default_.value()];
    }

    // Every code that has a row of its own, in order.
    std::vector<std::string> codes() const {
        std::vector<std::string> out;
        for (const auto& [code, row] : rowOfCode_) out.push_back(code);
        return out;
    }

private:
    std::vector<Texts> rows_;
    std::vector<std::string> paths_;
    std::map<std::string, std::size_t> rowOfCode_;
    std::optional<std::size_t> default_;
};

}  // namespace app
