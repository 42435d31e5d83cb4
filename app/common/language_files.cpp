// Reading language files: parsed with toml++, every fault told as "FILE:LINE: what is wrong".
#include "common/language_files.h"

#include <algorithm>
#include <filesystem>

#include "platform/errors.h"
#include "platform/input_file.h"

namespace app {

namespace {

// Turns TOML language files into checked texts and counts, and reports a fault as a
// platform::LoadError naming the file and, where the parser knows it, the line. load parses one
// file and sorts its top-level entries; loadFolder does this for a whole folder and insists on one
// default. Readers then ask for sections and keys, and those requests are noted in mutable sets,
// so checkAllRead makes sense only after the readers have finished. Sections hold raw pointers
// into the parsed tree, which the file's shared root keeps alive.
[[noreturn]] void failAt(const std::string& path, const toml::node* node, const std::string& what) {
    std::string where = path;
    if (node && node->source().begin) where += ":" + std::to_string(node->source().begin.line);
    throw platform::LoadError(where + ": " + what);
}

}  // namespace

LanguageSection::LanguageSection(std::string path, std::string name, const toml::table& table)
    : path_(std::move(path)), name_(std::move(name)), table_(&table) {}

const toml::node* LanguageSection::find(const std::string& key) const {
    // Noted before the lookup, so an optional key that is absent still counts as asked for. A
    // reader that went straight to the table would make checkAllRead reject the key.
    read_.insert(key);
    return table_->get(key);
}

void LanguageSection::fail(const std::string& key, const std::string& what) const {
    const toml::node* node = table_->get(key);
    failAt(path_, node ? node : table_, name_ + "." + key + " " + what);
}

std::optional<std::string> LanguageSection::optionalText(const std::string& key) const {
    const toml::node* node = find(key);
    if (!node) return std::nullopt;
    if (!node->is_string()) fail(key, "must be a text");
    // fail does not return, so as_string cannot be null here.
    std::string value = **node->as_string();
    if (value.empty()) fail(key, "must not be empty");
    return value;
}

std::string LanguageSection::text(const std::string& key) const {
    std::optional<std::string> value = optionalText(key);
    // A missing key has no line of its own, so the error points at the section.
    if (!value) failAt(path_, table_, "[" + name_ + "] lacks " + key);
    return *value;
}

std::optional<std::size_t> LanguageSection::optionalCount(const std::string& key, std::size_t least) const {
    const toml::node* node = find(key);
    if (!node) return std::nullopt;
    // value_exact accepts only a TOML integer: with least 1, the values 0, 2.0 and true fail and 1
    // passes. Comparing as signed numbers before the cast keeps -1 from becoming a huge size_t.
    auto value = node->value_exact<std::int64_t>();
    if (!value || *value < std::int64_t(least))
        fail(key, "must be a whole number, " + std::to_string(least) + " or more");
    return std::size_t(*value);
}

std::size_t LanguageSection::count(const std::string& key, std::size_t least) const {
    std::optional<std::size_t> value = optionalCount(key, least);
    if (!value) failAt(path_, table_, "[" + name_ + "] lacks " + key);
    return *value;
}

void LanguageSection::checkAllRead() const {
    for (auto&& [key, node] : *table_)
        if (!read_.contains(std::string(key.str())))
            failAt(path_, &node, "unknown key " + name_ + "." + std::string(key.str()));
}

LanguageFile LanguageFile::load(const std::string& path) {
    LanguageFile file;
    file.path_ = path;
    std::string text = platform::readInputFile(path, platform::kCatalogueFileLimit, "language file");
    try {
        // The table sits on the heap behind a shared pointer, so its address stays the same when
        // the LanguageFile is moved or copied; the sections' pointers depend on that.
        file.root_ = std::make_shared<toml::table>(toml::parse(text, path));
    } catch (const toml::parse_error& e) {
        throw platform::LoadError(path + ":" + std::to_string(e.source().begin.line) + ": " +
                                  std::string(e.description()));
    }
    // The names codes and default are tested first and so cannot be sections. Any other table is
    // kept as a section, its name judged later by checkAllRead, while any other plain value fails
    // at once.
    for (auto&& [key, node] : *file.root_) {
        std::string k(key.str());
        if (k == "codes") {
            const toml::array* codes = node.as_array();
            if (!codes) failAt(path, &node, "codes must be a list of language codes");
            for (const toml::node& code : *codes) {
                if (!code.is_string() || code.as_string()->get().empty())
                    failAt(path, &code, "codes must be a list of language codes");
                file.codes_.push_back(code.as_string()->get());
            }
            file.codesLine_ = int(node.source().begin.line);
        } else if (k == "default") {
            if (!node.is_boolean()) failAt(path, &node, "default must be true or false");
            file.isDefault_ = node.as_boolean()->get();
        } else if (const toml::table* section = node.as_table()) {
            file.sections_.emplace(k, LanguageSection(path, k, *section));
        } else {
            failAt(path, &node, "unknown key " + k);
        }
    }
    // The default file may go without codes, because LanguageTable reaches its row without one.
    if (file.codes_.empty() && !file.isDefault_)
        failAt(path, file.root_.get(), "codes must name at least one language code");
    return file;
}

std::vector<LanguageFile> LanguageFile::loadFolder(const platform::DataFolder& data, const std::string& folder) {
    std::string dir = data.path(folder);
    std::vector<std::string> paths;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error))
        if (entry.path().extension() == ".toml") paths.push_back(entry.path().string());
    // A folder that cannot be opened also yields no paths, so this test must come before the empty
    // one to report the real cause.
    if (error) throw platform::LoadError(dir + ": cannot read the language files: " + error.message());
    if (paths.empty()) throw platform::LoadError(dir + ": holds no language file");
    // Directory order is unspecified. Sorting fixes the order of the result and which file is
    // blamed: if a.toml and b.toml both say default = true, b.toml fails and the message names
    // a.toml.
    std::ranges::sort(paths);

    std::vector<LanguageFile> files;
    std::string fallback;
    for (const std::string& path : paths) {
        LanguageFile file = load(path);
        if (file.isDefault() && !fallback.empty())
            failAt(path, file.root_->get("default"), "default = true, but " + fallback + " is the default already");
        if (file.isDefault()) fallback = path;
        files.push_back(std::move(file));
    }
    if (fallback.empty()) throw platform::LoadError(dir + ": no language file says default = true");
    return files;
}

const LanguageSection* LanguageFile::section(const std::string& name) const {
    // Noted even when the section is missing. For a file that is not the default, the caller must
    // then handle null.
    asked_.insert(name);
    auto it = sections_.find(name);
    if (it != sections_.end()) return &it->second;
    if (isDefault_) failAt(path_, root_->get("default"), "the default language lacks [" + name + "]");
    return nullptr;
}

void LanguageFile::failCode(const std::string& code, const std::string& otherPath) const {
    // codesLine_ stays 0 when the file has no codes key, and the line is then left out.
    std::string where = path_ + (codesLine_ ? ":" + std::to_string(codesLine_) : "");
    throw platform::LoadError(where + ": code \"" + code + "\" is in " + otherPath + " already");
}

void LanguageFile::checkAllRead() const {
    for (const auto& [name, section] : sections_) {
        // Tested before the section's keys, so a misspelled section is reported by its own name
        // and not through its first key.
        if (!asked_.contains(name)) {
            const toml::node* node = root_->get(name);
            failAt(path_, node, "unknown section [" + name + "]");
        }
        section.checkAllRead();
    }
}

}  // namespace app
