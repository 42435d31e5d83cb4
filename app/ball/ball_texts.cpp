// Reading the Ball screen's language files: a language may have any of the three kinds of texts.
#include "ball/ball_texts.h"

namespace {
const std::string kFolder = "catalogues/ball";
constexpr std::size_t kMaxSentenceCharacters = 108;
}  // namespace

BallTexts BallTexts::load(const platform::DataFolder& data) {
    BallTexts texts{{}, {}, {}, CatalogueMap(data, kFolder, kMaxSentenceCharacters), {}};
    for (const LanguageFile& file : LanguageFile::loadFolder(data, kFolder + "/languages")) {
        if (const LanguageSection* s = file.section("interface"))
            texts.interface.add(file, {s->text("tap"), s->text("Otziv_Up"), s->text("Otziv_Down"),
                                       s->text("Otziv_Otmena"), s->optionalCount("logo", 0)});
        if (const LanguageSection* s = file.section("first_view"))
            texts.firstView.add(file, ReadFirstView(*s, texts.catalogues));
        if (const LanguageSection* s = file.section("repeat_view")) texts.repeatView.add(file, ReadRepeatView(*s));
        if (const LanguageSection* s = file.section("button_names"))
            texts.buttonNames.add(file, ReadButtonNames(*s, {"Star1", "Star2", "Star3", "Star4", "Star5",
                                                             "Otziv_Okno_Close", "Otziv_Okno_Ok", "Exit"}));
        file.checkAllRead();
    }
    return texts;
}
