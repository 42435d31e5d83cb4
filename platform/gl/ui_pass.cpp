// Placing interface pictures and texts on the screen through their rectangles.
#include "gl/ui_pass.h"

#include <algorithm>
#include <cmath>

#include "house_ads.h"

namespace platform::gl {

namespace {
// The largest rectangle of the picture's shape that fits inside r, centred.
ScreenRect fitted(const ScreenRect& r, float pictureW, float pictureH) {
    if (pictureW <= 0 || pictureH <= 0) return r;
    float s = std::min(r.w / pictureW, r.h / pictureH);
    float w = pictureW * s, h = pictureH * s;
    return {r.centerX() - w / 2, r.centerY() - h / 2, w, h};
}
}  // namespace

ScreenRect UiPass::imageRect(const UiItem& item) {
    if (!item.preserveAspect || !item.picture) return item.rect;
    return fitted(item.rect, float(item.picture->widthPx()), float(item.picture->heightPx()));
}

bool UiPass::mayCover(const UiItem& item, int width, int height) {
    // A colour over 1 still replaces what is under it: fragments are clamped before blending.
    if (!item.image || !item.picture || item.imageColor.a < 1) return false;
    ScreenRect r = imageRect(item);
    return r.x <= 0 && r.y <= 0 && r.x + r.w >= float(width) && r.y + r.h >= float(height);
}

const GameObject* UiPass::cover(const RenderList& list) const {
    const GameObject* last = nullptr;
    for (const UiItem& item : list.ui) {
        if (!mayCover(item, list.stage.width, list.stage.height)) continue;
        const Texture* t = gpu_.textures.uploaded(item.picture->path());
        if (t && t->opaque) last = item.object;
    }
    return last;
}

bool UiPass::askForCovers(const RenderList& list) {
    bool asked = false;
    for (const UiItem& item : list.ui)
        if (mayCover(item, list.stage.width, list.stage.height) && !gpu_.textures.uploaded(item.picture->path())) {
            gpu_.textures.picture(item.picture->path());
            asked = true;
        }
    return asked;
}

void UiPass::draw(const RenderList& list, const GameObject* from) {
    int width = list.stage.width, height = list.stage.height;
    bool drawing = from == nullptr;
    for (const UiItem& item : list.ui) {
        drawing = drawing || item.object == from;
        if (!drawing || item.object == leftOut_) continue;
        if (item.image) drawImage(item, width, height);
        if (item.text) drawText(*item.text, item.rect, *list.language, width, height);
    }
}

void UiPass::drawFocusRing(const ScreenRect& rect, int width, int height) {
    // Quiet but plain on the dark screens: a couple of pixels, a little off the button's edge.
    float scale = UIRect::scaleFactor(width, height);
    float line = std::max(2.0f, std::round(4 * scale)), gap = std::max(2.0f, std::round(6 * scale));
    ScreenRect o{rect.x - gap - line, rect.y - gap - line, rect.w + 2 * (gap + line), rect.h + 2 * (gap + line)};
    const Color gold{0.85f, 0.7f, 0.3f, 0.9f};  // premultiplied
    const ScreenRect sides[] = {{o.x, o.y, o.w, line},
                                {o.x, o.y + o.h - line, o.w, line},
                                {o.x, o.y + line, line, o.h - 2 * line},
                                {o.x + o.w - line, o.y + line, line, o.h - 2 * line}};
    for (const ScreenRect& side : sides)
        gpu_.drawTextured(gpu_.meshes.get(MeshKind::Quad), rectMatrix(side, width, height), gpu_.textures.white().id,
                          gold, gpu_.crisp);
}

void UiPass::drawPicture(const std::string& path, const ScreenRect& rect, const Color& tint, int width, int height) {
    gpu_.drawPicture(gpu_.textures.picture(path), rectMatrix(rect, width, height), tint, width, height);
}

void UiPass::drawImage(const UiItem& item, int width, int height) {
    if (invisible(item.imageColor)) {
        // Faded out for now: its picture gets ready for when it shows.
        if (item.picture) gpu_.textures.prefetch(item.picture->path());
        return;
    }
    if (!item.picture) {
        // One white texel: no smaller level to filter between.
        gpu_.drawTextured(gpu_.meshes.get(MeshKind::Quad), rectMatrix(item.rect, width, height),
                          gpu_.textures.white().id, item.imageColor, gpu_.crisp);
        return;
    }
    drawPicture(item.picture->path(), imageRect(item), item.imageColor, width, height);
}

const media::TextStyle& UiPass::styleOf(const UIText& text, const ScreenRect& rect, const std::string& language,
                                        int width, int height) {
    style_.text = text.text;
    style_.pixelSize = text.fontSize * UIRect::scaleFactor(width, height);
    style_.width = std::max(1, int(std::lround(rect.w)));
    style_.language = language;
    style_.bold = text.bold;
    return style_;
}

bool UiPass::layOutAhead(const RenderList& list) {
    int width = list.stage.width, height = list.stage.height;
    for (const TextItem& t : list.texts) {
        const media::TextStyle& style = styleOf(*t.text, t.rect, *list.language, width, height);
        if (gpu_.texts.has(t.text, style)) continue;
        gpu_.texts.get(t.text, style);
        return true;
    }
    return false;
}

void UiPass::drawText(const UIText& text, const ScreenRect& rect, const std::string& language, int width, int height) {
    if (text.text.empty()) return;
    // Laid out even while invisible, so that a fade-in does not pay for it in its first frame.
    const TextCache::Entry& e = gpu_.texts.get(&text, styleOf(text, rect, language, width, height));
    if (invisible(text.color)) return;
    // Whole pixels: the bitmap maps one to one onto the screen and stays sharp.
    float left = std::round(rect.x), top = std::round(rect.centerY() - float(e.layoutHeight) / 2);
    ScreenRect quad{left - float(e.originX), top - float(e.originY), float(e.texture.width), float(e.texture.height)};
    gpu_.drawTextured(gpu_.meshes.get(MeshKind::Quad), rectMatrix(quad, width, height), e.texture.id, text.color,
                      gpu_.crisp);
}

void UiPass::resolveAd(const AssetCache& assets) {
    if (!adPicture_.empty()) return;
    adPicture_ = assets.resolve("pictures/house_ad.png");
    adClose_ = assets.resolve("pictures/ad_close.png");
}

bool UiPass::houseAdCovers(const AssetCache& assets) {
    resolveAd(assets);
    const Texture* t = gpu_.textures.uploaded(adPicture_);
    return t && t->opaque;
}

void UiPass::prefetchHouseAd(const AssetCache& assets) {
    resolveAd(assets);
    gpu_.textures.prefetch(adPicture_);
    gpu_.textures.prefetch(adClose_);
}

void UiPass::releaseHouseAd() {
    gpu_.textures.release(adPicture_);
    gpu_.textures.release(adClose_);
}

void UiPass::drawHouseAd(const AssetCache& assets, int width, int height) {
    resolveAd(assets);
    const Texture& t = gpu_.textures.picture(adPicture_);
    // Cover the screen without stretching: the picture's overflow is cut evenly on both sides.
    drawPicture(adPicture_, HouseAds::pictureRect(float(t.width), float(t.height), width, height), Color{}, width,
                height);
    drawPicture(adClose_, HouseAds::closeButtonRect(width, height), Color{}, width, height);
}

}  // namespace platform::gl
