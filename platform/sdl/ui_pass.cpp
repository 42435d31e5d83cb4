// Placing interface pictures and texts on the screen through their rectangles.
#include "sdl/ui_pass.h"

#include <algorithm>
#include <cmath>

#include "house_ads.h"

namespace platform::sdl {

namespace {
// The largest rectangle of the picture's shape that fits inside r, centred.
ScreenRect fitted(const ScreenRect& r, float pictureW, float pictureH) {
    // A picture with no width or height has no shape to keep, and dividing by it would give no
    // usable scale, so it takes the whole of r.
    if (pictureW <= 0 || pictureH <= 0) return r;
    // The smaller scale wins, so neither side sticks out: a 200 x 100 picture in a 100 x 100
    // rectangle gets min(0.5, 1) = 0.5 and becomes 100 x 50, with 25 free above and below.
    float s = std::min(r.w / pictureW, r.h / pictureH);
    float w = pictureW * s, h = pictureH * s;
    return {r.centerX() - w / 2, r.centerY() - h / 2, w, h};
}
}  // namespace

// Used both by mayCover() and by drawImage(), so the test for covering judges the very rectangle
// that gets drawn.
ScreenRect UiPass::imageRect(const UIImage& image, const ScreenRect& rect) {
    if (!image.preserveAspect || !image.sprite) return rect;
    return fitted(rect, float(image.sprite->widthPx()), float(image.sprite->heightPx()));
}

// Judges state and geometry only; whether the pixels are opaque is left to the caller, who needs
// the uploaded texture for that. A non-null result has a sprite, so callers read its path
// unchecked.
const UIImage* UiPass::mayCover(const GameObject& o, int width, int height) {
    auto* rect = o.getComponent<UIRect>();
    auto* image = o.getComponent<UIImage>();
    // A colour over 1 still replaces what is under it: fragments are clamped before blending.
    if (!rect || !image || !image->sprite || !image->enabled() || image->color.a < 1 ||
        !o.activeInHierarchy())
        return nullptr;
    ScreenRect r = imageRect(*image, rect->screenRect(width, height));
    // Bars left by a kept aspect count as uncovered: a 1600 x 900 picture fitted to an 800 x 600
    // screen is 800 x 450 with y = 75, so it hides nothing entirely.
    bool whole = r.x <= 0 && r.y <= 0 && r.x + r.w >= float(width) && r.y + r.h >= float(height);
    return whole ? image : nullptr;
}

// Goes through the whole scene because later objects are drawn over earlier ones: the last cover
// hides the most, and draw() can start from it.
const GameObject* UiPass::cover(const Scene& scene, int width, int height) const {
    const GameObject* last = nullptr;
    for (GameObject* o : scene.objects()) {
        const UIImage* image = mayCover(*o, width, height);
        // A picture not uploaded yet gives null here and cannot be the cover, so what lies under
        // it is still drawn.
        const Texture* t = image ? gpu_.textures.uploaded(image->sprite->path()) : nullptr;
        if (t && t->opaque) last = o;
    }
    return last;
}

// Asks for every candidate rather than the first, since opacity is known only once a picture is
// uploaded. True tells the caller that there is decoding to finish before cover() is asked.
bool UiPass::askForCovers(const Scene& scene, int width, int height) {
    bool asked = false;
    for (GameObject* o : scene.objects())
        if (const UIImage* image = mayCover(*o, width, height);
            image && !gpu_.textures.uploaded(image->sprite->path())) {
            gpu_.textures.picture(image->sprite->path());
            asked = true;
        }
    return asked;
}

// With a null from, everything is drawn; otherwise from must be one of the scene's objects, or
// nothing is.
void UiPass::draw(const Scene& scene, const GameObject* from, const std::string& language,
                  int width, int height) {
    bool drawing = from == nullptr;
    for (GameObject* o : scene.objects()) {
        // Once true it stays true, so the cover itself and all that follows it are drawn.
        drawing = drawing || o == from;
        if (!drawing) continue;
        auto* rect = o->getComponent<UIRect>();
        if (!rect || !o->activeInHierarchy() || o == leftOut_) continue;
        ScreenRect r = rect->screenRect(width, height);
        // The image goes before the text, so that an object holding both shows its text on top.
        if (auto* image = o->getComponent<UIImage>(); image && image->enabled())
            drawImage(*image, r, width, height);
        if (auto* text = o->getComponent<UIText>(); text && text->enabled())
            drawText(*text, r, language, width, height);
    }
}

void UiPass::drawFocusRing(const ScreenRect& rect, int width, int height) {
    // Quiet but plain on the dark screens: a couple of pixels, a little off the button's edge.
    float scale = UIRect::scaleFactor(width, height);
    // At scale 1 the line is 4 pixels and the gap 6; at scale 0.25 they would round to 1 and 2,
    // and the line is held at 2.
    float line = std::max(2.0f, std::round(4 * scale)), gap = std::max(2.0f, std::round(6 * scale));
    ScreenRect o{rect.x - gap - line, rect.y - gap - line, rect.w + 2 * (gap + line), rect.h + 2 * (gap + line)};
    const Color gold{0.85f, 0.7f, 0.3f, 0.9f};  // premultiplied
    // The upright sides stop short of the top and bottom ones: the colour is translucent, and
    // corners drawn twice would come out stronger.
    const ScreenRect sides[] = {{o.x, o.y, o.w, line},
                                {o.x, o.y + o.h - line, o.w, line},
                                {o.x, o.y + line, line, o.h - 2 * line},
                                {o.x + o.w - line, o.y + line, line, o.h - 2 * line}};
    for (const ScreenRect& side : sides)
        gpu_.drawTextured(gpu_.meshes.get(MeshKind::Quad), rectMatrix(side, width, height),
                          gpu_.textures.white().id, gold, gpu_.crisp);
}

void UiPass::drawPicture(const std::string& path, const ScreenRect& rect, const Color& tint,
                         int width, int height) {
    gpu_.drawPicture(gpu_.textures.picture(path), rectMatrix(rect, width, height), tint, width, height);
}

void UiPass::drawImage(const UIImage& image, const ScreenRect& rect, int width, int height) {
    if (invisible(image.color)) {
        // Faded out for now: its picture gets ready for when it shows.
        if (image.sprite) gpu_.textures.prefetch(image.sprite->path());
        return;
    }
    if (!image.sprite) {
        // One white texel: no smaller level to filter between.
        gpu_.drawTextured(gpu_.meshes.get(MeshKind::Quad), rectMatrix(rect, width, height),
                          gpu_.textures.white().id, image.color, gpu_.crisp);
        return;
    }
    drawPicture(image.sprite->path(), imageRect(image, rect), image.color, width, height);
}

// Fills the one shared style_, so the reference holds only until the next call. Laying out ahead
// and drawing both build their style here, which lets drawText() find what layOutAhead() prepared.
const media::TextStyle& UiPass::styleOf(const UIText& text, const ScreenRect& rect, const std::string& language,
                                 int width, int height) {
    style_.text = text.text;
    style_.pixelSize = text.fontSize * UIRect::scaleFactor(width, height);
    // A rectangle narrower than half a pixel would round to 0, so the width is kept at 1 or more.
    style_.width = std::max(1, int(std::lround(rect.w)));
    style_.language = language;
    style_.bold = text.bold;
    return style_;
}

// Lays out at most one text a call, which spreads the cost over frames; false means none was left
// to do.
bool UiPass::layOutAhead(const Scene& scene, const std::string& language, int width, int height) {
    for (GameObject* o : scene.objects()) {
        auto* rect = o->getComponent<UIRect>();
        auto* text = o->getComponent<UIText>();
        if (!rect || !text || text->text.empty()) continue;
        const media::TextStyle& style = styleOf(*text, rect->screenRect(width, height), language, width, height);
        // Without this skip the first text would be met again on each call and the later ones
        // never reached.
        if (gpu_.texts.has(text, style)) continue;
        gpu_.texts.get(text, style);
        return true;
    }
    return false;
}

void UiPass::drawText(const UIText& text, const ScreenRect& rect, const std::string& language,
                      int width, int height) {
    if (text.text.empty()) return;
    // Laid out even while invisible, so that a fade-in does not pay for it in its first frame.
    const TextCache::Entry& e = gpu_.texts.get(&text, styleOf(text, rect, language, width, height));
    if (invisible(text.color)) return;
    // Whole pixels: the bitmap maps one to one onto the screen and stays sharp.
    float left = std::round(rect.x), top = std::round(rect.centerY() - float(e.layoutHeight) / 2);
    // The layout's corner lies originX and originY inside the bitmap, so the quad starts that much
    // further left and up.
    ScreenRect quad{left - float(e.originX), top - float(e.originY), float(e.texture.width),
                    float(e.texture.height)};
    gpu_.drawTextured(gpu_.meshes.get(MeshKind::Quad), rectMatrix(quad, width, height),
                      e.texture.id, text.color, gpu_.crisp);
}

// The picture's path doubles as the mark that both are resolved, so later calls return at once.
void UiPass::resolveAd(const AssetCache& assets) {
    if (!adPicture_.empty()) return;
    adPicture_ = assets.resolve("pictures/house_ad.png");
    adClose_ = assets.resolve("pictures/ad_close.png");
}

// False until the picture is uploaded, so the scene is still drawn beneath the ad until then.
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

// Resolves nothing itself: it relies on the paths set when the ad was prefetched or drawn. They
// are kept, so an ad shown again can ask for its pictures.
void UiPass::releaseHouseAd() {
    gpu_.textures.release(adPicture_);
    gpu_.textures.release(adClose_);
}

void UiPass::drawHouseAd(const AssetCache& assets, int width, int height) {
    resolveAd(assets);
    // Fetched before placing, because the rectangle depends on the picture's own size.
    const Texture& t = gpu_.textures.picture(adPicture_);
    // Cover the screen without stretching: the picture's overflow is cut evenly on both sides.
    drawPicture(adPicture_, HouseAds::pictureRect(float(t.width), float(t.height), width, height), Color{},
                width, height);
    // Drawn last, or the picture would hide the button.
    drawPicture(adClose_, HouseAds::closeButtonRect(width, height), Color{}, width, height);
}

}  // namespace platform::sdl
