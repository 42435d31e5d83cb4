// The Story screen's language files: its [prompts] section beside the shared ones.
#include "story/story_texts.h"

namespace app {

namespace {
const ScreenTextsPlace kPlace = {"catalogues/story", 105, {"Sphere", "Exit_Butt"}};
}  // namespace

StoryTexts StoryTexts::load(const platform::DataFolder& data) {
    LanguageTable<TouchPrompts> prompts;
    ScreenTexts shared = loadScreenTexts(data, kPlace, [&](const LanguageFile& file) {
        if (const LanguageSection* s = file.section("prompts"))
            prompts.add(file, {s->text("tap"), s->optionalText("tap_two")});
    });
    return {std::move(shared), std::move(prompts)};
}

}  // namespace app
