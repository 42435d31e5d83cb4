// Where interface elements and the focus ring put their pixels, found as drawing finds them.
#include "gl/draw_bounds.h"
#include "gl/ui_pass.h"

namespace platform::gl {

// Gives the pixels an element or the focus ring can touch, through the same rectangle helpers that
// drawing uses, so that the two agree. The box of an element unites its image's and its text's,
// and stays empty for the element left out.
PixelBox UiPass::box(const RenderList& list, const UiItem& item) {
    int width = list.stage.width, height = list.stage.height;
    if (item.key != 0 && item.key == leftOut_) return {};
    PixelBox box;
    if (item.image && !invisible(item.imageColor)) {
        const Texture* t =
            item.picture == kNoPicture ? nullptr : gpu_.textures.uploaded(list.pictures[std::size_t(item.picture)]);
        // Until its picture is uploaded, the image counts as its whole rectangle.
        box = pixelBox(t ? imageRect(item, t) : item.rect, width, height);
    }
    if (item.text < 0) return box;
    const TextItem& text = list.texts[std::size_t(item.text)];
    if (text.text.empty()) return box;
    const TextCache::Entry& e = gpu_.texts.get(text.key, styleOf(text, boxWidth(text)));
    if (invisible(text.color)) return box;
    return unite(box, pixelBox(textQuad(text, e), width, height));
}

PixelBox UiPass::ringBox(const ScreenRect& rect, int width, int height) {
    return pixelBox(ringOutline(rect, width, height), width, height);
}

}  // namespace platform::gl
