// Drawing the note: a small label on a dark band, in the interface language, with the saved
// card's file on a second line.
#include "gl/copied_note.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/errors.h"
#include "platform/input_file.h"
#include "platform/printable.h"
#include "platform/ui.h"

namespace platform::gl {

namespace {
constexpr double kFadeIn = 0.15, kFadeOut = 0.45;
constexpr float kFontSize = 40;  // in the stage's reference pixels, as scene texts are
constexpr float kFileFontSize = 26;
// On a small stage the note does not shrink below these pixel sizes: a file's name stays readable.
constexpr float kMinFontPixels = 16, kMinFilePixels = 13;
// A line wider than this share of the stage wraps within it rather than running off it.
constexpr float kWidest = 0.86f;
// Of the stage's height: below the lowest line of the screens' texts (down to about 0.74), above
// their exit button.
constexpr float kCentreFromTop = 0.80f;

struct Words {
    const char* tableFile;
    const char* english;
};
// By Engine::Note::Kind.
const Words kWords[] = {
    {"interface/copied.txt", "Copied"}, {"interface/saved.txt", "Saved"}, {"interface/not_saved.txt", "Not saved"}};
}  // namespace

float CopiedNote::alphaAt(double since, double seconds) {
    if (since < 0 || since >= seconds) return 0;
    if (since < kFadeIn) return float(since / kFadeIn);
    if (since > seconds - kFadeOut) return float((seconds - since) / kFadeOut);
    return 1;
}

std::string CopiedNote::wordsFor(const std::vector<std::pair<std::string, std::string>>& table,
                                 const std::string& language, const std::string& english) {
    std::string base = language.substr(0, language.find_first_of("-_"));
    for (const std::string& code : {language, base})
        for (auto& [c, words] : table)
            if (c == code) return words;
    return english;
}

std::string CopiedNote::shownFile(const std::string& file, const char* home) {
    std::string h = home ? home : "";
    while (h.size() > 1 && h.back() == '/') h.pop_back();
    if (h.size() > 1 && file.size() > h.size() && file.compare(0, h.size(), h) == 0 && file[h.size()] == '/')
        return "~" + file.substr(h.size());
    return file;
}

const CopiedNote::Table& CopiedNote::table(const AssetCache& assets, const std::string& file) {
    auto [it, fresh] = tables_.try_emplace(file);
    if (fresh) it->second = readTable(assets.resolve(file));
    return it->second;
}

CopiedNote::Table CopiedNote::readTable(const std::string& path) {
    Table table;
    std::string text;
    try {
        text = readInputFile(path, kCatalogueFileLimit, "note table");
    } catch (const LoadError& e) {
        std::fprintf(stderr, "sooth: warning: %s\n", printable(e.what()).c_str());
        return table;
    }
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
        table.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return table;
}

void CopiedNote::draw(const AssetCache& assets, const std::string& language, const Engine::Note& note, double now,
                      int width, int height) {
    bool withFile = !note.file.empty();
    float alpha = alphaAt(now - note.at, withFile ? kSecondsWithFile : kSeconds);
    if (alpha <= 0) return;
    const Words& words = kWords[note.kind];
    float scale = UIRect::scaleFactor(width, height);
    // The laid-out line, wrapped within the stage when it is wider.
    auto layOut = [&](const void* owner, media::TextStyle& style) {
        style.width = 0;
        style.language = language;
        const TextCache::Entry* t = &gpu_.texts.get(owner, style);
        if (int widest = int(float(width) * kWidest); t->texture.width - 2 * t->originX > widest) {
            style.width = widest;
            t = &gpu_.texts.get(owner, style);
        }
        return t;
    };
    style_.text = wordsFor(table(assets, words.tableFile), language, words.english);
    style_.pixelSize = std::max(kFontSize * scale, kMinFontPixels);
    style_.bold = false;
    const TextCache::Entry& e = *layOut(this, style_);
    float textW = float(e.texture.width - 2 * e.originX), textH = float(e.layoutHeight);
    // Spacing goes with the word's size, as large as the texts it holds.
    float unit = style_.pixelSize / kFontSize;
    const TextCache::Entry* f = nullptr;
    float fileW = 0, fileH = 0, gap = 0;
    if (withFile) {
        fileStyle_.text = shownFile(note.file, std::getenv("HOME"));
        fileStyle_.pixelSize = std::max(kFileFontSize * scale, kMinFilePixels);
        fileStyle_.balanced = false;
        f = layOut(&fileStyle_, fileStyle_);
        fileW = float(f->texture.width - 2 * f->originX), fileH = float(f->layoutHeight);
        gap = 6 * unit;
    }
    float boxW = std::max(textW, fileW), boxH = textH + gap + fileH;
    float padX = 36 * unit, padY = 14 * unit;
    float centreY = std::round(float(height) * kCentreFromTop);
    // Moved up where it would run below the stage's bottom (a very small window).
    float top = std::round(std::min(centreY - boxH / 2, float(height) - padY - boxH));
    ScreenRect band{std::round((float(width) - boxW) / 2 - padX), top - padY, std::round(boxW + 2 * padX),
                    std::round(boxH + 2 * padY)};
    gpu_.drawTextured(gpu_.meshes.get(MeshKind::Quad), rectMatrix(band, width, height), gpu_.textures.white().id,
                      Color{0, 0, 0, 0.55f * alpha}, gpu_.crisp);
    auto drawLine = [&](const TextCache::Entry& t, float lineW, float lineTop) {
        float left = std::round((float(width) - lineW) / 2);
        ScreenRect quad{left - float(t.originX), lineTop - float(t.originY), float(t.texture.width),
                        float(t.texture.height)};
        gpu_.drawTextured(gpu_.meshes.get(MeshKind::Quad), rectMatrix(quad, width, height), t.texture.id,
                          Color{1, 1, 1, alpha}, gpu_.crisp);
    };
    drawLine(e, textW, top);
    if (f) drawLine(*f, fileW, std::round(top + textH + gap));
}

}  // namespace platform::gl
