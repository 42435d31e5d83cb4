// The interface over every camera: the scene's images and texts in scene order, the focus ring,
// what the program lays over them, then the captions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gl/frame_damage.h"
#include "gl/gpu.h"
#include "platform/render_list.h"

namespace platform::gl {

class UiPass {
public:
    static constexpr std::size_t kNoCover = std::size_t(-1);
    explicit UiPass(Gpu& gpu) : gpu_(gpu) {}
    // The last element, counting the scene's interface then the overlay, whose image hides the
    // whole screen (an opaque picture or a plain colour at full alpha over all of it): nothing
    // drawn before it can show. kNoCover when none does, and always on the plain paths.
    std::size_t cover(const RenderList& list) const;
    // Asks for the pictures of the images that would hide the whole screen if their pictures are
    // opaque, when they are not uploaded yet; true when it asked for one. Known first, they spare
    // the frame decoding and uploading what they hide.
    bool askForCovers(const RenderList& list);
    // Draws the scene's interface from the element at `from` in the count cover() uses.
    void drawInterface(const RenderList& list, std::size_t from);
    // Draws the overlay from the element at `from` in the same count.
    void drawOverlay(const RenderList& list, std::size_t from);
    // The keyboard focus ring: a thin gold frame just outside the rectangle.
    void drawFocusRing(const ScreenRect& rect, int width, int height);
    // Lines stacked on a band, centred across the stage.
    void drawCaption(const RenderList& list, const Caption& caption);
    // Frees the pictures of elements shown once that left the list since the last call.
    void releaseShownOnce(const RenderList& list);
    // Lays out one text of the scene that is not laid out yet in the style it would be drawn in,
    // shown or hidden, so that the frame showing it does not pay for it; false when none is left.
    bool layOutAhead(const RenderList& list);
    // The stage pixels the element can draw into (its text laid out as drawing it would); nothing
    // for what draws nothing.
    PixelBox box(const RenderList& list, const UiItem& item);
    // The pixels of the focus ring around the rectangle.
    static PixelBox ringBox(const ScreenRect& rect, int width, int height);
    // The element that drawing skips (by its key; 0: none).
    void leaveOut(std::uint64_t element) { leftOut_ = element; }

private:
    // The ring's outer edge around the rectangle.
    static ScreenRect ringOutline(const ScreenRect& rect, int width, int height);
    // Where a laid-out scene text goes: whole pixels, so that it maps one to one onto the screen.
    static ScreenRect textQuad(const TextItem& text, const TextCache::Entry& laidOut);
    // Where the item's picture goes: its rectangle, or its picture's shape fitted to it (the size
    // the list gives, else the texture's).
    static ScreenRect imageRect(const UiItem& item, const Texture* texture);
    // Whether the element's image is shown at full alpha over the whole screen (its picture's
    // opacity aside).
    static bool mayCover(const RenderList& list, const UiItem& item);
    // Whether the element hides the whole screen: it may cover, is drawn, and is opaque.
    bool covers(const RenderList& list, const UiItem& item) const;
    // Where the item's picture is drawn, for the texture cache to choose its levels by.
    Placement placementOf(const RenderList& list, const UiItem& item) const;
    void draw(const RenderList& list, const std::vector<UiItem>& items, std::size_t from);
    void drawImage(const RenderList& list, const UiItem& item, int width, int height);
    void drawText(const TextItem& text, int width, int height);
    // The style the text is laid out in (kept in style_, refilled each call); wrapWidth 0 does
    // not wrap.
    const media::TextStyle& styleOf(const TextItem& text, int wrapWidth);
    // A scene text's wrapping width: its box's, at least a pixel.
    static int boxWidth(const TextItem& text);
    Gpu& gpu_;
    std::uint64_t leftOut_ = 0;
    std::vector<std::string> shownOnce_;          // the pictures of the last frame's elements shown once
    std::vector<const TextCache::Entry*> lines_;  // a caption's, refilled for each
    media::TextStyle style_;  // refilled for each text: its strings keep their storage between frames
};

}  // namespace platform::gl
