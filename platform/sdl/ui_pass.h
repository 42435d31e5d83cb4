// The interface over every camera: images and texts in scene order, then the house ad when shown.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "sdl/gpu.h"

namespace platform::sdl {

class UiPass {
  public:
    explicit UiPass(Gpu& gpu) : gpu_(gpu) {}
    // language: the device language the texts are tagged with.
    void draw(const Scene& scene, const std::string& language, int width, int height);
    // The interstitial covering the whole screen, with its close button where taps close it.
    void drawHouseAd(const AssetCache& assets, int width, int height);

  private:
    void drawImage(const UIImage& image, const ScreenRect& rect, int width, int height);
    void drawText(const UIText& text, const ScreenRect& rect, const std::string& language,
                  int width, int height);
    void drawPicture(const std::string& path, const ScreenRect& rect, const Color& tint, int width,
                     int height);
    Gpu& gpu_;
};

}  // namespace platform::sdl
