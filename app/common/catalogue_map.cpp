// Catalogues named by the language files, loaded and checked once each.
#include "common/catalogue_map.h"

#include "common/catalogue.h"
#include "common/language_files.h"

namespace app {

CatalogueMap::CatalogueMap(platform::DataFolder data, std::string folder, std::size_t maxCharacters)
    : data_(std::move(data)), folder_(std::move(folder)), maxCharacters_(maxCharacters) {}

std::string CatalogueMap::load(const LanguageSection& section) {
    std::string file = section.text("catalogue");
    // A plain file name of this folder: a row cannot reach outside it.
    if (!file.ends_with(".txt") || file.size() == 4 || file.find('/') != std::string::npos || file.starts_with("."))
        section.fail("catalogue", "must name a .txt file of this folder");
    // At least two entries are asked for, because a draw that must differ from the previous index
    // needs a second one to choose.
    std::size_t entries = section.count("entries", 2);
    // Drops ".txt", so "texts_en.txt" becomes "texts_en"; the check above ensures something is
    // left.
    std::string name = file.substr(0, file.size() - 4);
    // Several languages may share a file: it is read once, and later rows must only agree on its
    // count.
    if (auto it = byName_.find(name); it != byName_.end()) {
        if (it->second.size() != entries)
            section.fail("entries", "is " + std::to_string(entries) + ", but another row gives " + file + " " +
                                        std::to_string(it->second.size()));
        return name;
    }
    // The right side is evaluated first, so a file that fails to load leaves no empty entry under
    // its name.
    byName_[name] = loadCatalogue(data_, folder_ + "/" + file, entries, maxCharacters_);
    return name;
}

// The static list gives unknown names something lasting to refer to.
const std::vector<std::string>& CatalogueMap::sentences(const std::string& name) const {
    static const std::vector<std::string> none;
    auto it = byName_.find(name);
    return it != byName_.end() ? it->second : none;
}

}  // namespace app
