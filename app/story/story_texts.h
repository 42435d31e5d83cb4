// The Story screen's texts by language, read from its language files, and its catalogues.
#pragma once

#include <optional>
#include <string>

#include "common/language_table.h"
#include "common/screen_texts.h"

namespace app {

// [prompts]: the two touch prompts.
struct TouchPrompts {
    std::string tap;                    // touch-the-screen prompt
    std::optional<std::string> tapTwo;  // touch-the-sphere prompt; none: keep the scene's text
};

// The shared sections, with [button_names] for the sphere and the exit button.
struct StoryTexts : ScreenTexts {
    LanguageTable<TouchPrompts> prompts;

    // Reads catalogues/story/languages/*.toml of the data folder and the catalogues they name;
    // throws platform::LoadError "FILE:LINE: what is wrong" for a bad file.
    static StoryTexts load(const platform::DataFolder& data);
};

}  // namespace app
