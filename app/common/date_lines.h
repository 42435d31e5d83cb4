// The repeat-view date line's phrases by language, shared by both screens.
#pragma once

#include <string>

struct RepeatViewLine {
    std::string prefix;
    std::string suffix;
};

// The phrases for this exact language code, or the English row for any other code (and "Error").
// withArabic adds the row for "ar", which only the Story screen has.
const RepeatViewLine& RepeatViewPhrases(const std::string& language, bool withArabic);
