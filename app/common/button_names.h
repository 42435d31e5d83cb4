// What a screen reader calls a screen's picture-only buttons, in each language: the language
// files' [button_names], keyed by the names of the buttons' objects in the scene.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/language_files.h"
#include "platform/scene.h"

namespace app {

using ButtonNames = std::map<std::string, std::string>;

// Every one of the keys, each a non-empty text; fails "FILE:LINE: ..." for one that is missing.
ButtonNames readButtonNames(const LanguageSection& section, const std::vector<std::string>& objects);

// Gives each named object's button its name; an object the scene lacks, or one without a button,
// fails as the scene's fault (platform::LoadError naming the scene file and the object).
void nameButtons(const platform::Scene& scene, const ButtonNames& names);

}  // namespace app
