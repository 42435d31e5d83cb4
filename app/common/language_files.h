// A screen's language files: one TOML file per language, naming its codes and holding its texts.
#pragma once

#include <toml++/toml.h>

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/data_folder.h"

namespace app {

// One [section] of a language file. Every key a reader asks for is noted, so that a key no
// reader knows (a misspelling) fails at start instead of being ignored.
class LanguageSection {
public:
    LanguageSection(std::string path, std::string name, const toml::table& table);

    const std::string& name() const { return name_; }
    // A non-empty text; fails "FILE:LINE: ..." when it is absent or not a text.
    std::string text(const std::string& key) const;
    std::optional<std::string> optionalText(const std::string& key) const;
    // A whole number of at least `least`.
    std::size_t count(const std::string& key, std::size_t least) const;
    std::optional<std::size_t> optionalCount(const std::string& key, std::size_t least) const;
    // Fails at the key's line (or the section's, for a key it lacks).
    [[noreturn]] void fail(const std::string& key, const std::string& what) const;
    // Fails at the first key that no reader asked for.
    void checkAllRead() const;

private:
    const toml::node* find(const std::string& key) const;

    std::string path_, name_;
    const toml::table* table_;
    mutable std::set<std::string> read_;
};

class LanguageFile {
public:
    // Every *.toml file of the folder below the data root, in the order of their names. Fails
    // when the folder holds none, or not exactly one of them is marked `default = true`.
    static std::vector<LanguageFile> loadFolder(const platform::DataFolder& data, const std::string& folder);
    // One file; throws platform::LoadError "FILE:LINE: what is wrong".
    static LanguageFile load(const std::string& path);

    const std::string& path() const { return path_; }
    const std::vector<std::string>& codes() const { return codes_; }
    bool isDefault() const { return isDefault_; }
    // The section, or null when the file has none; the default file must have every section the
    // screen reads, so that every language has an answer.
    const LanguageSection* section(const std::string& name) const;
    // Fails at the codes line: two rows of one table claim the same code.
    [[noreturn]] void failCode(const std::string& code, const std::string& otherPath) const;
    // Fails at a section that no reader asked for, or a key of one that it did not read.
    void checkAllRead() const;

private:
    std::string path_;
    // Owns the parsed document that the sections point into.
    std::shared_ptr<toml::table> root_;
    std::vector<std::string> codes_;
    bool isDefault_ = false;
    int codesLine_ = 0;
    std::map<std::string, LanguageSection> sections_;
    mutable std::set<std::string> asked_;
};

}  // namespace app
