// The touch-prompt table: one row per group of language codes, and the English default.
#include "story/touch_prompts.h"

#include <vector>

namespace {

struct Row {
    std::vector<std::string> codes;
    TouchPrompts prompts;
};

const Row kRows[] = {
    {{"ru", "be", "uk"}, {"Прикоснитесь к экрану", "Прикоснитесь к сфере"}},
    {{"de"}, {"Berühre den Bildschirm", "Berühre die Kugel"}},
    {{"fr"}, {"Touche l'écran", "Touchez la sphère"}},
    {{"es"}, {"Toca la pantalla", "Toca la esfera"}},
    {{"it"}, {"Tocca lo schermo", "Tocca la sfera"}},
    {{"pt"}, {"Toque a tela", "Toque na esfera"}},
    {{"pl"}, {"Dotknij ekranu", "Dotknij kuli"}},
    {{"tr"}, {"Ekrana dokunun", "Küre'ye dokunun"}},
    {{"in"}, {"Sentuh layar", "Sentuh bola"}},
    {{"vi"}, {"Chạm vào màn hình", "Chạm vào hình cầu"}},
    {{"th"}, {"แตะหน้าจอ", "แตะทรงกลม"}},
    {{"zh"}, {"触摸屏幕", "触摸球体"}},
    {{"ja"}, {"画面に触れる", "球に触れる"}},
    {{"ko"}, {"화면을 터치하십시오", "구를 만지십시오"}},
    {{"hi"}, {"स्क्रीन स्पर्श करें", "गेंद को स्पर्श करें"}},
    {{"bn"}, {"পর্দা স্পর্শ করুন", "গোলকটি স্পর্শ করুন"}},
    // Arabic has no sphere prompt of its own: the scene's text stays.
    {{"ar"}, {"لمس الشاشة", std::nullopt}},
};

const TouchPrompts kEnglish = {"Touch the screen", "Touch the sphere"};

}  // namespace

const TouchPrompts& TouchPromptsFor(const std::string& language) {
    for (const Row& row : kRows)
        for (const std::string& code : row.codes)
            if (language == code) return row.prompts;
    return kEnglish;
}
