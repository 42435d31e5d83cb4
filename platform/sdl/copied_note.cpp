// Drawing the "Copied" note: a small label on a dark band, in the interface language.
#include "sdl/copied_note.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/ui.h"

namespace platform::sdl {

namespace {
constexpr double kFadeIn = 0.15, kFadeOut = 0.45;
constexpr float kFontSize = 40;           // in the stage's reference pixels, as scene texts are
constexpr float kCentreFromTop = 0.74f;   // of the stage's height: below the texts, above the exit
const char* const kTableFile = "interface/copied.txt";
const char* const kEnglish = "Copied";
}  // namespace

float CopiedNote::alphaAt(double since) {
    if (since < 0 || since >= kSeconds) return 0;
    if (since < kFadeIn) return float(since / kFadeIn);
    if (since > kSeconds - kFadeOut) return float((kSeconds - since) / kFadeOut);
    return 1;
}

std::string CopiedNote::wordsFor(const std::vector<std::pair<std::string, std::string>>& table,
                                 const std::string& language) {
    std::string base = language.substr(0, language.find_first_of("-_"));
    for (const std::string& code : {language, base})
        for (auto& [c, words] : table)
            if (c == code) return words;
    return kEnglish;
}

void CopiedNote::loadTable(const AssetCache& assets) {
    loaded_ = true;
    // One "code<TAB>words" a line; a missing table leaves the English words.
    std::ifstream in(assets.resolve(kTableFile));
    std::string line;
    while (std::getline(in, line)) {
        std::size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
        table_.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
}

void CopiedNote::draw(const AssetCache& assets, const std::string& language, double since, int width,
                      int height) {
    float alpha = alphaAt(since);
    if (alpha <= 0) return;
    if (!loaded_) loadTable(assets);
    float scale = UIRect::scaleFactor(width, height);
    style_.text = wordsFor(table_, language);
    style_.pixelSize = kFontSize * scale;
    style_.width = 0;
    style_.language = language;
    style_.bold = false;
    const TextCache::Entry& e = gpu_.texts.get(this, style_);
    float textW = float(e.texture.width - 2 * e.originX), textH = float(e.layoutHeight);
    float padX = 36 * scale, padY = 14 * scale;
    float centreY = std::round(float(height) * kCentreFromTop);
    ScreenRect band{std::round((float(width) - textW) / 2 - padX), std::round(centreY - textH / 2 - padY),
                    std::round(textW + 2 * padX), std::round(textH + 2 * padY)};
    gpu_.drawTextured(gpu_.meshes.get(MeshKind::Quad), rectMatrix(band, width, height), gpu_.textures.white().id,
                      Color{0, 0, 0, 0.55f * alpha}, gpu_.crisp);
    float left = std::round((float(width) - textW) / 2), top = std::round(centreY - textH / 2);
    ScreenRect quad{left - float(e.originX), top - float(e.originY), float(e.texture.width), float(e.texture.height)};
    gpu_.drawTextured(gpu_.meshes.get(MeshKind::Quad), rectMatrix(quad, width, height), e.texture.id,
                      Color{1, 1, 1, alpha}, gpu_.crisp);
}

}  // namespace platform::sdl
