// The Story screen's texts by language, read from its language files, and its catalogues.
#pragma once

#include <optional>
#include <string>

#include "common/button_names.h"
#include "common/catalogue_map.h"
#include "common/date_lines.h"
#include "common/language_table.h"

// [prompts]: the two touch prompts.
struct TouchPrompts {
    std::string tap;                    // touch-the-screen prompt
    std::optional<std::string> tapTwo;  // touch-the-sphere prompt; none: keep the scene's text
};

struct StoryTexts {
    LanguageTable<TouchPrompts> prompts;
    LanguageTable<FirstViewLines> firstView;
    LanguageTable<RepeatViewLine> repeatView;
    CatalogueMap catalogues;
    // [button_names]: the sphere and the exit button.
    LanguageTable<ButtonNames> buttonNames;

    // Reads catalogues/story/languages/*.toml of the data folder and the catalogues they name;
    // throws platform::LoadError "FILE:LINE: what is wrong" for a bad file.
    static StoryTexts load(const platform::DataFolder& data);
};
