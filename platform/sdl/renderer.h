// Draws a whole frame of the engine into the bound framebuffer: cameras, interface, house ad.
#pragma once

#include "platform/engine.h"
#include "sdl/gpu.h"
#include "sdl/ui_pass.h"
#include "sdl/world_pass.h"

namespace platform::sdl {

class Renderer {
  public:
    // Needs the context current; shaderHeader is the context's version line.
    explicit Renderer(const char* shaderHeader) : gpu_(shaderHeader), world_(gpu_), ui_(gpu_) {}
    void drawFrame(Engine& engine, int width, int height);
    // Pictures and texts held on the GPU, to check that steady drawing keeps them steady.
    std::size_t pictureCount() const { return gpu_.textures.size(); }
    std::size_t textCount() const { return gpu_.texts.size(); }
    std::size_t layoutCount() const { return gpu_.texts.layoutCount(); }
    // Frames drawn from now on lack this interface element (null: lack nothing), so that what
    // it adds to a frame can be told from what lies under it.
    void leaveOut(const GameObject* element) { ui_.leaveOut(element); }

  private:
    void drawPasses(Engine& engine, int width, int height);
    Gpu gpu_;
    WorldPass world_;
    UiPass ui_;
};

}  // namespace platform::sdl
