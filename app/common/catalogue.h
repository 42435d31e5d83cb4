// Loading a prediction catalogue: one sentence a line, checked at start.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/data_folder.h"

namespace app {

// Reads the catalogue file below the data folder (for example "catalogues/ball/texts_en.txt").
// Throws platform::LoadError "FILE:LINE: what is wrong" for a wrong count, an empty or too long
// line (counted in characters, not bytes), a duplicate, or text that is not UTF-8.
std::vector<std::string> loadCatalogue(const platform::DataFolder& data, const std::string& relativePath,
                                       std::size_t expectedCount, std::size_t maxCharacters);

// Number of characters (code points) of UTF-8 text, or npos when it is not valid UTF-8: overlong
// forms, surrogates, code points above U+10FFFF and NUL are not.
std::size_t utf8Length(const std::string& text);

}  // namespace app
