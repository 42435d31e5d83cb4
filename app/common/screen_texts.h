// The texts every screen's language files hold, by language, read by one loader for all screens;
// a screen brings only its own sections.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "common/button_names.h"
#include "common/catalogue_map.h"
#include "common/date_lines.h"
#include "common/language_files.h"
#include "common/language_table.h"
#include "platform/data_folder.h"

namespace app {

// Where a screen's language files are, and what its scene asks of the shared sections.
struct ScreenTextsPlace {
    std::string folder;                 // below the data root: "catalogues/NAME"
    std::size_t maxSentenceCharacters;  // the longest catalogue entry the screen's layout fits
    std::vector<std::string> buttons;   // [button_names]: objects of the screen's scene
};

// [first_view] with the catalogues it names, [repeat_view] and [button_names].
struct ScreenTexts {
    LanguageTable<FirstViewLines> firstView;
    LanguageTable<RepeatViewLine> repeatView;
    CatalogueMap catalogues;
    LanguageTable<ButtonNames> buttonNames;

    // The catalogue the language's first-view row draws from.
    const std::vector<std::string>& sentencesFor(const std::string& language) const;
    // The language's come-back line naming tomorrow's date text.
    std::string comeBackLine(const std::string& language, const std::string& tomorrow) const;
};

// Reads PLACE.folder/languages/*.toml of the data folder and the catalogues they name. readOwn
// reads the screen's own sections of each file first; a section or key that neither read fails.
// Throws platform::LoadError "FILE:LINE: what is wrong" for a bad file.
ScreenTexts loadScreenTexts(const platform::DataFolder& data, const ScreenTextsPlace& place,
                            const std::function<void(const LanguageFile&)>& readOwn);

}  // namespace app
