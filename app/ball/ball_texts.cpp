// The Ball screen's language files: its [interface] section beside the shared ones.
#include "ball/ball_texts.h"

namespace app {

namespace {
const ScreenTextsPlace kPlace = {
    "catalogues/ball", 108, {"Star1", "Star2", "Star3", "Star4", "Star5", "Otziv_Okno_Close", "Otziv_Okno_Ok", "Exit"}};
}  // namespace

BallTexts BallTexts::load(const platform::DataFolder& data) {
    LanguageTable<BallInterfaceTexts> interface;
    ScreenTexts shared = loadScreenTexts(data, kPlace, [&](const LanguageFile& file) {
        if (const LanguageSection* s = file.section("interface"))
            interface.add(file, {s->text("tap"), s->text("Otziv_Up"), s->text("Otziv_Down"), s->text("Otziv_Otmena"),
                                 s->optionalCount("logo", 0)});
    });
    return {std::move(shared), std::move(interface)};
}

}  // namespace app
