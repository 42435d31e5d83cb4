// The texts every screen's language files hold, by language, read by one loader for all screens:
// the date lines of the day's prediction, the names of picture-only buttons and the catalogues;
// a screen brings only its own sections.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/catalogue_map.h"
#include "common/language_files.h"
#include "common/language_table.h"
#include "platform/data_folder.h"
#include "platform/scene.h"

namespace app {

// [repeat_view]: the date line of a later start on the same day, around today's date.
struct RepeatViewLine {
    std::string prefix;
    std::string suffix;
};

// [first_view]: the catalogue a new draw takes its sentence from, and the two lines it stores.
struct FirstViewLines {
    std::string catalogue;  // a name of the screen's CatalogueMap
    std::string prefix, suffix, comeBack;
};

RepeatViewLine readRepeatView(const LanguageSection& section);
// Loads the catalogue the section names into the map.
FirstViewLines readFirstView(const LanguageSection& section, CatalogueMap& catalogues);

// [button_names]: what a screen reader calls a screen's picture-only buttons, keyed by the names
// of the buttons' objects in the scene.
using ButtonNames = std::map<std::string, std::string>;

// Every one of the keys, each a non-empty text; fails "FILE:LINE: ..." for one that is missing.
ButtonNames readButtonNames(const LanguageSection& section, const std::vector<std::string>& objects);

// Gives each named object's button its name; an object the scene lacks, or one without a button,
// fails as the scene's fault (platform::LoadError naming the scene file and the object).
void nameButtons(const platform::Scene& scene, const ButtonNames& names);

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
