// Offscreen captures for screenshots: one hidden context, one framebuffer, PNG files.
#include "sdl/offscreen_target.h"

#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <stdexcept>

#include "platform/desktop.h"
#include "platform/errors.h"

namespace platform::sdl {

OffscreenTarget::OffscreenTarget(int width, int height, GlFlavor preferred)
    : width_(width),
      height_(height),
      // The window only carries the context (SDL's offscreen driver, or hidden on a desktop).
      window_(WindowSpec{"Sooth", 16, 16, SDL_WINDOW_HIDDEN, preferred}) {
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("cannot draw offscreen at " + std::to_string(width) + "x" +
                                 std::to_string(height));
    renderer_ = std::make_unique<Renderer>(window_.shaderHeader());
}

OffscreenTarget::~OffscreenTarget() {
    window_.makeCurrent();
    renderer_.reset();
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteFramebuffers(1, &framebuffer_);
}

void OffscreenTarget::draw(Engine& engine) {
    window_.makeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    renderer_->drawFrame(engine, width_, height_);
    // Without vsync nothing else bounds the driver's queue of frames.
    glFinish();
}

std::vector<unsigned char> OffscreenTarget::pixels() const {
    window_.makeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    std::size_t row = std::size_t(width_) * 4;
    std::vector<unsigned char> bottomUp(row * std::size_t(height_)), out(bottomUp.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    for (int y = 0; y < height_; ++y)
        std::memcpy(out.data() + std::size_t(y) * row,
                    bottomUp.data() + std::size_t(height_ - 1 - y) * row, row);
    return out;
}

void OffscreenTarget::writePng(const std::string& file) const {
    std::vector<unsigned char> rgba = pixels();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) throw LoadError(file + ": cannot write the screenshot: " + SDL_GetError());
    auto* dst = static_cast<unsigned char*>(s->pixels);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            std::memcpy(dst + std::size_t(y) * std::size_t(s->pitch) + std::size_t(x) * 3,
                        rgba.data() + (std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4,
                        3);
    int rc = IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) throw LoadError(file + ": cannot write the screenshot: " + IMG_GetError());
}

}  // namespace platform::sdl

namespace platform {

std::function<void(Engine&, const std::string&)> createOffscreenCapture(int width, int height) {
    auto target = std::make_shared<sdl::OffscreenTarget>(width, height);
    return [target](Engine& engine, const std::string& file) {
        target->draw(engine);
        target->writePng(file);
    };
}

}  // namespace platform
