// The date lines of the day's prediction as a language file gives them, for both screens.
#pragma once

#include <string>

#include "common/catalogue_map.h"

namespace app {

class LanguageSection;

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

}  // namespace app
