// Reading the Story screen's language files: a language may have any of the three kinds of texts.
#include "story/story_texts.h"

namespace {
const std::string kFolder = "catalogues/story";
constexpr std::size_t kEntryCharacters = 105;
}  // namespace

StoryTexts StoryTexts::load(const platform::DataFolder& data) {
    StoryTexts texts{{}, {}, {}, CatalogueMap(data, kFolder, kEntryCharacters), {}};
    for (const LanguageFile& file : LanguageFile::loadFolder(data, kFolder + "/languages")) {
        if (const LanguageSection* s = file.section("prompts"))
            texts.prompts.add(file, {s->text("tap"), s->optionalText("tap_two")});
        if (const LanguageSection* s = file.section("first_view"))
            texts.firstView.add(file, ReadFirstView(*s, texts.catalogues));
        if (const LanguageSection* s = file.section("repeat_view")) texts.repeatView.add(file, ReadRepeatView(*s));
        if (const LanguageSection* s = file.section("button_names"))
            texts.buttonNames.add(file, ReadButtonNames(*s, {"Sphere", "Exit_Butt"}));
        file.checkAllRead();
    }
    return texts;
}
