// Drawing the note: a small label on a dark band, in the interface language, with the saved
// card's file on a second line.
#include "sdl/copied_note.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <sstream>

#include "platform/errors.h"
#include "platform/input_file.h"
#include "platform/printable.h"
#include "platform/ui.h"

namespace platform::sdl {

namespace {
// In seconds. A note of 1.6 s is fully opaque from 0.15 s to 1.15 s, then fades until its end.
constexpr double kFadeIn = 0.15, kFadeOut = 0.45;
constexpr float kFontSize = 40;           // in the stage's reference pixels, as scene texts are
constexpr float kFileFontSize = 26;
// Of the stage's height: below the come-back line of both screens (the Story screen's sits lowest,
// down to about 0.74), above the exit button.
constexpr float kCentreFromTop = 0.80f;

// draw() picks a row of kWords by using the note's kind as the index, so a new kind needs its row
// at the same position.
struct Words {
    const char* tableFile;
    const char* english;
};
// By Engine::Note::Kind.
const Words kWords[] = {{"interface/copied.txt", "Copied"},
                        {"interface/saved.txt", "Saved"},
                        {"interface/not_saved.txt", "Not saved"}};
}  // namespace

// The ramps are linear: with seconds = 1.6, since = 0.075 gives 0.5, and so does 1.375, as 0.225 /
// 0.45. At 1.6 exactly the result is 0, which lets draw() stop early.
float CopiedNote::alphaAt(double since, double seconds) {
    if (since < 0 || since >= seconds) return 0;
    if (since < kFadeIn) return float(since / kFadeIn);
    if (since > seconds - kFadeOut) return float((seconds - since) / kFadeOut);
    return 1;
}

std::string CopiedNote::wordsFor(const std::vector<std::pair<std::string, std::string>>& table,
                                 const std::string& language, const std::string& english) {
    // Without a separator find_first_of gives npos and base equals the whole code, so the second
    // pass only repeats the first.
    std::string base = language.substr(0, language.find_first_of("-_"));
    // The codes are the outer loop, so "pt-BR" beats "pt" wherever the two rows stand in the
    // table. Of two rows with the same code the first wins.
    for (const std::string& code : {language, base})
        for (auto& [c, words] : table)
            if (c == code) return words;
    return english;
}

// With home "/home/u/", "/home/u/cards/a.png" becomes "~/cards/a.png". A null, empty or "/" home
// leaves the path whole.
std::string CopiedNote::shownFile(const std::string& file, const char* home) {
    std::string h = home ? home : "";
    while (h.size() > 1 && h.back() == '/') h.pop_back();
    // The character after the prefix must be a slash, or "/home/u2/a.png" would be shortened too;
    // the size test keeps that index inside the string.
    if (h.size() > 1 && file.size() > h.size() && file.compare(0, h.size(), h) == 0 && file[h.size()] == '/')
        return "~" + file.substr(h.size());
    return file;
}

const CopiedNote::Table& CopiedNote::table(const AssetCache& assets, const std::string& file) {
    // The entry is made before the file is read, so a table that failed to load stays empty and is
    // neither read nor warned about again.
    auto [it, fresh] = tables_.try_emplace(file);
    if (fresh) it->second = readTable(assets.resolve(file));
    return it->second;
}

CopiedNote::Table CopiedNote::readTable(const std::string& path) {
    Table table;
    std::string text;
    // A missing table costs only the translation: the empty result makes wordsFor() fall back to
    // English.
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
        // Only the first tab separates, so further tabs stay part of the words.
        table.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return table;
}

// Both lines are laid out and measured first, because the band's size depends on them; then the
// band is drawn, and the text over it. now must come from the same clock as note.at.
void CopiedNote::draw(const AssetCache& assets, const std::string& language, const Engine::Note& note, double now,
                      int width, int height) {
    bool withFile = !note.file.empty();
    float alpha = alphaAt(now - note.at, withFile ? kSecondsWithFile : kSeconds);
    if (alpha <= 0) return;
    const Words& words = kWords[note.kind];
    float scale = UIRect::scaleFactor(width, height);
    style_.text = wordsFor(table(assets, words.tableFile), language, words.english);
    style_.pixelSize = kFontSize * scale;
    style_.width = 0;
    style_.language = language;
    style_.bold = false;
    // The reference is used again by drawLine at the end, so it has to outlive the lookups for the
    // file line, which go under a key of their own.
    const TextCache::Entry& e = gpu_.texts.get(this, style_);
    // originX is the margin on either side of the text within its texture; centring needs the
    // width without it.
    float textW = float(e.texture.width - 2 * e.originX), textH = float(e.layoutHeight);
    const TextCache::Entry* f = nullptr;
    float fileW = 0, fileH = 0, gap = 0;
    if (withFile) {
        fileStyle_.text = shownFile(note.file, std::getenv("HOME"));
        fileStyle_.pixelSize = kFileFontSize * scale;
        // fileStyle_ lasts between frames and may still hold the wrap width set below, so each
        // frame measures the path unwrapped first.
        fileStyle_.width = 0;
        fileStyle_.language = language;
        fileStyle_.balanced = false;
        f = &gpu_.texts.get(&fileStyle_, fileStyle_);
        // A long path wraps within the stage rather than running off it.
        if (int widest = int(float(width) * 0.86f); f->texture.width - 2 * f->originX > widest) {
            fileStyle_.width = widest;
            f = &gpu_.texts.get(&fileStyle_, fileStyle_);
        }
        fileW = float(f->texture.width - 2 * f->originX), fileH = float(f->layoutHeight);
        gap = 6 * scale;
    }
    float boxW = std::max(textW, fileW), boxH = textH + gap + fileH;
    float padX = 36 * scale, padY = 14 * scale;
    float centreY = std::round(float(height) * kCentreFromTop);
    float top = std::round(centreY - boxH / 2);
    ScreenRect band{std::round((float(width) - boxW) / 2 - padX), top - padY, std::round(boxW + 2 * padX),
                    std::round(boxH + 2 * padY)};
    gpu_.drawTextured(gpu_.meshes.get(MeshKind::Quad), rectMatrix(band, width, height), gpu_.textures.white().id,
                      Color{0, 0, 0, 0.55f * alpha}, gpu_.crisp);
    auto drawLine = [&](const TextCache::Entry& t, float lineW, float lineTop) {
        float left = std::round((float(width) - lineW) / 2);
        // The quad starts a margin early so that the text itself lands on left. For a 220 pixel
        // texture with originX 10 on a 540 pixel stage, lineW is 200, left 170 and the quad starts
        // at 160.
        ScreenRect quad{left - float(t.originX), lineTop - float(t.originY), float(t.texture.width),
                        float(t.texture.height)};
        gpu_.drawTextured(gpu_.meshes.get(MeshKind::Quad), rectMatrix(quad, width, height), t.texture.id,
                          Color{1, 1, 1, alpha}, gpu_.crisp);
    };
    drawLine(e, textW, top);
    if (f) drawLine(*f, fileW, std::round(top + textH + gap));
}

}  // namespace platform::sdl
