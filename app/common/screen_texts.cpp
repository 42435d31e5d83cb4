// Reading a screen's language files: each file may hold any of the sections; the default one
// holds all of them.
#include "common/screen_texts.h"

namespace app {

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
