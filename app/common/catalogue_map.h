// A screen's prediction catalogues by name ("texts_ru"), each loaded once however many rows name
// it.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/data_folder.h"

namespace app {

class LanguageSection;

class CatalogueMap {
public:
    // Catalogue files below this folder of the data root, entries of at most maxCharacters.
    CatalogueMap(platform::DataFolder data, std::string folder, std::size_t maxCharacters);

    // Loads the file the section names (`catalogue`, with its `entries`) and returns the
    // catalogue's name, the file name without ".txt". Fails at the section when a row names a
    // file that is not a catalogue, or names it again with another count.
    std::string load(const LanguageSection& section);

    // The sentences of a loaded catalogue; an empty list for a name no row named.
    const std::vector<std::string>& sentences(const std::string& name) const;
    const std::map<std::string, std::vector<std::string>>& all() const { return byName_; }

private:
    platform::DataFolder data_;
    std::string folder_;
    std::size_t maxCharacters_;
    std::map<std::string, std::vector<std::string>> byName_;
};

}  // namespace app
