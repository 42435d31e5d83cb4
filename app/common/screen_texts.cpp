// Reading a screen's language files: each file may hold any of the sections; the default one
// holds all of them. The names of picture-only buttons are given to the scene's buttons.
#include "common/screen_texts.h"

#include "platform/errors.h"
#include "platform/ui.h"

namespace app {

RepeatViewLine readRepeatView(const LanguageSection& section) {
    return {section.text("prefix"), section.text("suffix")};
}

FirstViewLines readFirstView(const LanguageSection& section, CatalogueMap& catalogues) {
    FirstViewLines lines;
    lines.catalogue = catalogues.load(section);
    lines.prefix = section.text("prefix");
    lines.suffix = section.text("suffix");
    lines.comeBack = section.text("come_back");
    return lines;
}

ButtonNames readButtonNames(const LanguageSection& section, const std::vector<std::string>& objects) {
    ButtonNames names;
    for (const std::string& object : objects) names[object] = section.text(object);
    return names;
}

void nameButtons(const platform::Scene& scene, const ButtonNames& names) {
    for (const auto& [object, name] : names) {
        platform::GameObject* o = scene.find(object);
        auto* button = o ? o->getComponent<platform::Button>() : nullptr;
        if (!button) throw platform::LoadError(scene.file() + ": " + object + " is not a button of the scene");
        button->accessibleName = name;
    }
}

const std::vector<std::string>& ScreenTexts::sentencesFor(const std::string& language) const {
    return catalogues.sentences(firstView.forLanguage(language).catalogue);
}

std::string ScreenTexts::comeBackLine(const std::string& language, const std::string& tomorrow) const {
    return firstView.forLanguage(language).comeBack + tomorrow;
}

ScreenTexts loadScreenTexts(const platform::DataFolder& data, const ScreenTextsPlace& place,
                            const std::function<void(const LanguageFile&)>& readOwn) {
    ScreenTexts texts{{}, {}, CatalogueMap(data, place.folder, place.maxSentenceCharacters), {}};
    for (const LanguageFile& file : LanguageFile::loadFolder(data, place.folder + "/languages")) {
        readOwn(file);
        if (const LanguageSection* s = file.section("first_view"))
            texts.firstView.add(file, readFirstView(*s, texts.catalogues));
        if (const LanguageSection* s = file.section("repeat_view")) texts.repeatView.add(file, readRepeatView(*s));
        if (const LanguageSection* s = file.section("button_names"))
            texts.buttonNames.add(file, readButtonNames(*s, place.buttons));
        file.checkAllRead();
    }
    return texts;
}

}  // namespace app
