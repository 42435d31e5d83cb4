// The interface over every camera: images and texts in scene order, then the house ad when shown.
#pragma once

#include <string>

#include "gl/gpu.h"
#include "platform/assets.h"
#include "platform/render_list.h"
#include "platform/ui.h"

namespace platform::gl {

class UiPass {
public:
    explicit UiPass(Gpu& gpu) : gpu_(gpu) {}
    // The last image in scene order that hides the whole screen (an opaque picture at full
    // alpha over all of it): nothing drawn before it can show. Null when none does.
    const GameObject* cover(const RenderList& list) const;
    // Asks for the pictures of the images that would hide the whole screen if their pictures are
    // opaque, when they are not uploaded yet; true when it asked for one. Known first, they spare
    // the frame decoding and uploading what they hide.
    bool askForCovers(const RenderList& list);
    // Draws the interface from the object from (null: from the start).
    void draw(const RenderList& list, const GameObject* from);
    // The keyboard focus ring: a thin gold frame just outside the rectangle.
    void drawFocusRing(const ScreenRect& rect, int width, int height);
    // Whether the house ad's picture, once shown, hides the whole screen.
    bool houseAdCovers(const AssetCache& assets);
    // Starts decoding the house ad's pictures, so that the frame showing it does not wait.
    void prefetchHouseAd(const AssetCache& assets);
    // Frees the house ad's textures: it is shown once a start.
    void releaseHouseAd();
    // The interstitial covering the whole screen, with its close button where taps close it.
    void drawHouseAd(const AssetCache& assets, int width, int height);
    // Lays out one text of the scene that is not laid out yet in the style it would be drawn in,
    // shown or hidden, so that the frame showing it does not pay for it; false when none is left.
    bool layOutAhead(const RenderList& list);
    // The element that draw() skips (null: none).
    void leaveOut(const GameObject* element) { leftOut_ = element; }

private:
    static ScreenRect imageRect(const UiItem& item);
    // Whether the element's image is shown at full alpha over the whole screen (its picture's
    // opacity aside).
    static bool mayCover(const UiItem& item, int width, int height);
    void drawImage(const UiItem& item, int width, int height);
    void drawText(const UIText& text, const ScreenRect& rect, const std::string& language, int width, int height);
    // The style the text is laid out in within rect (kept in style_, refilled each call).
    const media::TextStyle& styleOf(const UIText& text, const ScreenRect& rect, const std::string& language, int width,
                                    int height);
    void drawPicture(const std::string& path, const ScreenRect& rect, const Color& tint, int width, int height);
    Gpu& gpu_;
    // The ad's files, resolved once.
    void resolveAd(const AssetCache& assets);
    std::string adPicture_, adClose_;
    const GameObject* leftOut_ = nullptr;
    media::TextStyle style_;  // refilled for each text: its strings keep their storage between frames
};

}  // namespace platform::gl
