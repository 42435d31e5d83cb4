// The Ball screen's texts by language: interface texts and the first-view and come-back phrases.
#pragma once

#include <string>
#include <vector>

// The Ball screen's nine prediction catalogues, in the order they are built.
enum class BallCatalogue { ru, fr, en, es, hi, id, ko, pt, zh };

// One row of the interface text table.
struct BallInterfaceTexts {
    std::vector<std::string> codes;
    std::string tap;
    std::string Otziv_Up;
    std::string Otziv_Down;
    std::string Otziv_Otmena;
    bool russianLogo;  // Logo_Image shows Logoss entry 1
};

// One row of the first-view table: where the draw takes its sentence and the phrases it stores.
struct BallFirstView {
    std::vector<std::string> codes;
    BallCatalogue catalogue;
    std::string prefix;
    std::string suffix;
    std::string comeBack;
};

// The row for this exact language code, or the English default row.
const BallInterfaceTexts& BallInterfaceTextsFor(const std::string& language);
const BallFirstView& BallFirstViewFor(const std::string& language);
