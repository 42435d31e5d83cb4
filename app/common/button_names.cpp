// The language files' names for picture-only buttons, given to the scene's buttons.
#include "common/button_names.h"

#include "platform/errors.h"
#include "platform/ui.h"

namespace app {

// The scene is not consulted here; whether each object exists and has a button is checked in
// nameButtons().
ButtonNames readButtonNames(const LanguageSection& section, const std::vector<std::string>& objects) {
    ButtonNames names;
    for (const std::string& object : objects) names[object] = section.text(object);
    return names;
}

// A missing object and an object without a button both end as a null button, so one test covers
// them. Buttons named before a failure keep their names.
void nameButtons(const platform::Scene& scene, const ButtonNames& names) {
    for (const auto& [object, name] : names) {
        platform::GameObject* o = scene.find(object);
        auto* button = o ? o->getComponent<platform::Button>() : nullptr;
        if (!button) throw platform::LoadError(scene.file() + ": " + object + " is not a button of the scene");
        button->accessibleName = name;
    }
}

}  // namespace app
