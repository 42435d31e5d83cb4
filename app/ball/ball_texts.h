// The Ball screen's texts by language, read from its language files, and its catalogues.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "common/language_table.h"
#include "common/screen_texts.h"

namespace app {

// [interface]: the tap prompt, the rating window's texts and, for some languages, their logo.
struct BallInterfaceTexts {
    std::string tap;
    std::string Otziv_Up;
    std::string Otziv_Down;
    std::string Otziv_Otmena;
    std::optional<std::size_t> logo;  // the Logoss entry Logo_Image shows; none: the scene's sprite
};

// The shared sections, with [button_names] for the stars, the rating window's close and OK
// buttons and the exit button.
struct BallTexts : ScreenTexts {
    LanguageTable<BallInterfaceTexts> interface;

    // Reads catalogues/ball/languages/*.toml of the data folder and the catalogues they name;
    // throws platform::LoadError "FILE:LINE: what is wrong" for a bad file.
    static BallTexts load(const platform::DataFolder& data);
};

}  // namespace app
