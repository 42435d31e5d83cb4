// Placing interface pictures and texts on the screen through their rectangles.
#include "gl/ui_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/ui.h"

namespace platform::gl {

namespace {
// The largest rectangle of the picture's shape that fits inside r, centred.
ScreenRect fitted(const ScreenRect& r, float pictureW, float pictureH) {
    if (pictureW <= 0 || pictureH <= 0) return r;
    float s = std::min(r.w / pictureW, r.h / pictureH);
    float w = pictureW * s, h = pictureH * s;
    return {r.centerX() - w / 2, r.centerY() - h / 2, w, h};
}

// The smallest rectangle of the picture's shape that covers r, centred: the overflow is cut
// evenly on both sides.
ScreenRect covering(const ScreenRect& r, float pictureW, float pictureH) {
    float s = std::max(r.w / std::max(pictureW, 1.0f), r.h / std::max(pictureH, 1.0f));
    float w = pictureW * s, h = pictureH * s;
    return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}

// The focus ring's line: a couple of pixels on the stage's scale.
float ringLine(int width, int height) { return std::max(2.0f, std::round(4 * UIRect::scaleFactor(width, height))); }
}  // namespace

ScreenRect UiPass::imageRect(const UiItem& item, const Texture* texture) {
    if (item.fit == PictureFit::Stretch || item.picture == kNoPicture) return item.rect;
    float w = float(item.pictureWidth), h = float(item.pictureHeight);
    if (item.pictureWidth <= 0 && texture) w = float(texture->width), h = float(texture->height);
    if (item.fit == PictureFit::Inside) return fitted(item.rect, w, h);
    // Covering hides the rectangle whatever the picture's shape.
    return w > 0 || texture ? covering(item.rect, w, h) : item.rect;
}

bool UiPass::mayCover(const RenderList& list, const UiItem& item) {
    // A colour over 1 still replaces what is under it: fragments are clamped before blending.
    if (!item.image || item.imageColor.a < 1) return false;
    // A covering picture covers its rectangle; a fitted one of unknown shape is taken as filling it.
    ScreenRect r = item.fit == PictureFit::Cover ? item.rect : imageRect(item, nullptr);
    return r.x <= 0 && r.y <= 0 && r.x + r.w >= float(list.stage.width) && r.y + r.h >= float(list.stage.height);
}

bool UiPass::covers(const RenderList& list, const UiItem& item) const {
    if ((item.key != 0 && item.key == leftOut_) || !mayCover(list, item)) return false;
    // A plain colour at full alpha is opaque; a picture only once it is known to be.
    if (item.picture == kNoPicture) return true;
    const Texture* t = gpu_.textures.uploaded(list.pictures[std::size_t(item.picture)]);
    return t && t->opaque;
}

std::size_t UiPass::cover(const RenderList& list) const {
    if (gpu_.plainPaths) return kNoCover;
    std::size_t last = kNoCover, at = 0;
    for (const auto* items : {&list.ui, &list.overlay})
        for (const UiItem& item : *items) {
            if (covers(list, item)) last = at;
            ++at;
        }
    return last;
}

Placement UiPass::placementOf(const RenderList& list, const UiItem& item) const {
    const Texture* shape = gpu_.textures.uploaded(list.pictures[std::size_t(item.picture)]);
    int width = list.stage.width, height = list.stage.height;
    return quadPlacement(rectMatrix(imageRect(item, shape), width, height), width, height);
}

bool UiPass::askForCovers(const RenderList& list) {
    bool asked = false;
    for (const auto* items : {&list.ui, &list.overlay})
        for (const UiItem& item : *items)
            if (item.picture != kNoPicture && mayCover(list, item)) {
                const std::string& path = list.pictures[std::size_t(item.picture)];
                if (gpu_.textures.uploaded(path)) continue;
                Placement at = placementOf(list, item);
                gpu_.textures.picture(path, &at);
                asked = true;
            }
    return asked;
}

void UiPass::draw(const RenderList& list, const std::vector<UiItem>& items, std::size_t from) {
    int width = list.stage.width, height = list.stage.height;
    for (std::size_t i = from; i < items.size(); ++i) {
        const UiItem& item = items[i];
        if (item.key != 0 && item.key == leftOut_) continue;
        if (item.image) drawImage(list, item, width, height);
        if (item.text >= 0) drawText(list.texts[std::size_t(item.text)], width, height);
    }
}

void UiPass::drawInterface(const RenderList& list, std::size_t from) {
    if (from == kNoCover) from = 0;
    if (from < list.ui.size()) draw(list, list.ui, from);
}

void UiPass::drawOverlay(const RenderList& list, std::size_t from) {
    from = from == kNoCover || from < list.ui.size() ? 0 : from - list.ui.size();
    draw(list, list.overlay, from);
}

ScreenRect UiPass::ringOutline(const ScreenRect& rect, int width, int height) {
    float line = ringLine(width, height), gap = std::max(2.0f, std::round(6 * UIRect::scaleFactor(width, height)));
    return {rect.x - gap - line, rect.y - gap - line, rect.w + 2 * (gap + line), rect.h + 2 * (gap + line)};
}

void UiPass::drawFocusRing(const ScreenRect& rect, int width, int height) {
    // Quiet but plain on the dark screens: a couple of pixels, a little off the button's edge.
    ScreenRect o = ringOutline(rect, width, height);
    float line = ringLine(width, height);
    const Color gold{0.85f, 0.7f, 0.3f, 0.9f};  // premultiplied
    const ScreenRect sides[] = {{o.x, o.y, o.w, line},
                                {o.x, o.y + o.h - line, o.w, line},
                                {o.x, o.y + line, line, o.h - 2 * line},
                                {o.x + o.w - line, o.y + line, line, o.h - 2 * line}};
    for (const ScreenRect& side : sides)
        gpu_.drawTextured(gpu_.meshes.get(MeshKind::Quad), rectMatrix(side, width, height), gpu_.textures.white().id,
                          gold, gpu_.crisp);
}

void UiPass::drawImage(const RenderList& list, const UiItem& item, int width, int height) {
    if (item.picture == kNoPicture) {
        if (invisible(item.imageColor)) return;
        // At full alpha it replaces what is under it: no blending, the same pixels, cheaper.
        bool solid = !gpu_.plainPaths && drawable(item.imageColor).a >= 1;
        if (solid) glDisable(GL_BLEND);
        // One white texel: no smaller level to filter between.
        gpu_.drawTextured(gpu_.meshes.get(MeshKind::Quad), rectMatrix(item.rect, width, height),
                          gpu_.textures.white().id, item.imageColor, gpu_.crisp);
        if (solid) glEnable(GL_BLEND);
        return;
    }
    const std::string& path = list.pictures[std::size_t(item.picture)];
    Placement at = placementOf(list, item);
    if (invisible(item.imageColor)) {
        // Faded out for now: its picture gets ready for when it shows.
        gpu_.textures.prefetch(path, &at);
        return;
    }
    const Texture& t = gpu_.textures.picture(path, &at);
    gpu_.drawPicture(t, rectMatrix(imageRect(item, &t), width, height), item.imageColor, width, height);
}

int UiPass::boxWidth(const TextItem& text) { return std::max(1, int(std::lround(text.box.w))); }

const media::TextStyle& UiPass::styleOf(const TextItem& text, int wrapWidth) {
    style_.text = text.text;
    style_.pixelSize = text.pixelSize;
    style_.width = wrapWidth;
    style_.language = text.language;
    style_.bold = text.bold;
    style_.balanced = text.balanced;
    return style_;
}

bool UiPass::layOutAhead(const RenderList& list) {
    for (std::size_t i = 0; i < list.sceneTexts; ++i) {
        const TextItem& t = list.texts[i];
        const media::TextStyle& style = styleOf(t, boxWidth(t));
        if (gpu_.texts.has(t.key, style)) continue;
        gpu_.texts.get(t.key, style);
        return true;
    }
    return false;
}

ScreenRect UiPass::textQuad(const TextItem& text, const TextCache::Entry& e) {
    // Whole pixels: the bitmap maps one to one onto the screen and stays sharp.
    const ScreenRect& rect = text.box;
    float left = std::round(rect.x), top = std::round(rect.centerY() - float(e.layoutHeight) / 2);
    return {left - float(e.originX), top - float(e.originY), float(e.texture.width), float(e.texture.height)};
}

void UiPass::drawText(const TextItem& text, int width, int height) {
    if (text.text.empty()) return;
    // Laid out even while invisible, so that a fade-in does not pay for it in its first frame.
    const TextCache::Entry& e = gpu_.texts.get(text.key, styleOf(text, boxWidth(text)));
    if (invisible(text.color)) return;
    gpu_.drawTextured(gpu_.meshes.get(MeshKind::Quad), rectMatrix(textQuad(text, e), width, height), e.texture.id,
                      text.color, gpu_.crisp);
}

void UiPass::drawCaption(const RenderList& list, const Caption& caption) {
    int width = list.stage.width, height = list.stage.height;
    // Each line on one line, wrapped within its box's width only when it is wider.
    lines_.clear();
    float boxW = 0, boxH = 0;
    for (std::size_t i = 0; i < caption.textCount; ++i) {
        const TextItem& t = list.texts[caption.firstText + i];
        // Held wrapped already: it was found wider than its box on one line. Laying it out on one
        // line again to find that would replace the wrapped layout, and each frame lay out both.
        const int widest = int(t.box.w);
        const bool wrapped = gpu_.texts.has(t.key, styleOf(t, widest));
        const TextCache::Entry* e = &gpu_.texts.get(t.key, styleOf(t, wrapped ? widest : 0));
        if (e->texture.width - 2 * e->originX > widest) e = &gpu_.texts.get(t.key, styleOf(t, widest));
        lines_.push_back(e);
        boxW = std::max(boxW, float(e->texture.width - 2 * e->originX));
        if (i > 0) boxH += caption.gap;
        boxH += float(e->layoutHeight);
    }
    // Moved up where it would run below the stage's bottom (a very small window).
    float top = std::round(std::min(caption.centreY - boxH / 2, float(height) - caption.padY - boxH));
    ScreenRect band{std::round((float(width) - boxW) / 2 - caption.padX), top - caption.padY,
                    std::round(boxW + 2 * caption.padX), std::round(boxH + 2 * caption.padY)};
    gpu_.drawTextured(gpu_.meshes.get(MeshKind::Quad), rectMatrix(band, width, height), gpu_.textures.white().id,
                      caption.band, gpu_.crisp);
    float lineTop = top;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const TextCache::Entry& e = *lines_[i];
        float lineW = float(e.texture.width - 2 * e.originX);
        float left = std::round((float(width) - lineW) / 2);
        ScreenRect quad{left - float(e.originX), std::round(lineTop) - float(e.originY), float(e.texture.width),
                        float(e.texture.height)};
        gpu_.drawTextured(gpu_.meshes.get(MeshKind::Quad), rectMatrix(quad, width, height), e.texture.id,
                          list.texts[caption.firstText + i].color, gpu_.crisp);
        lineTop = lineTop + float(e.layoutHeight) + caption.gap;
    }
}

void UiPass::releaseShownOnce(const RenderList& list) {
    std::size_t kept = 0;
    auto shown = [&](const std::string& path) {
        for (const auto* items : {&list.ui, &list.overlay})
            for (const UiItem& item : *items)
                if (item.shownOnce && item.picture != kNoPicture && list.pictures[std::size_t(item.picture)] == path)
                    return true;
        return false;
    };
    for (const std::string& path : shownOnce_)
        if (!shown(path)) gpu_.textures.release(path);
    for (const auto* items : {&list.ui, &list.overlay})
        for (const UiItem& item : *items) {
            if (!item.shownOnce || item.picture == kNoPicture) continue;
            const std::string& path = list.pictures[std::size_t(item.picture)];
            if (kept < shownOnce_.size())
                shownOnce_[kept] = path;
            else
                shownOnce_.push_back(path);
            ++kept;
        }
    shownOnce_.resize(kept);
}

}  // namespace platform::gl
