// The Ball screen's texts by language, read from its language files, and its catalogues.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "common/button_names.h"
#include "common/catalogue_map.h"
#include "common/date_lines.h"
#include "common/language_table.h"

// [interface]: the tap prompt, the rating window's texts and, for some languages, their logo.
struct BallInterfaceTexts {
    std::string tap;
    std::string Otziv_Up;
    std::string Otziv_Down;
    std::string Otziv_Otmena;
    std::optional<std::size_t> logo;  // the Logoss entry Logo_Image shows; none: the scene's sprite
};

struct BallTexts {
    LanguageTable<BallInterfaceTexts> interface;
    LanguageTable<FirstViewLines> firstView;
    LanguageTable<RepeatViewLine> repeatView;
    CatalogueMap catalogues;
    // [button_names]: the stars, the rating window's close and OK buttons, the exit button.
    LanguageTable<ButtonNames> buttonNames;

    // Reads catalogues/ball/languages/*.toml of the data folder and the catalogues they name;
    // throws platform::LoadError "FILE:LINE: what is wrong" for a bad file.
    static BallTexts load(const platform::DataFolder& data);
};
