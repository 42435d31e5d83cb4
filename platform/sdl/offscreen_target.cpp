// Offscreen captures for screenshots: one hidden context, one framebuffer, PNG files.
#include "sdl/offscreen_target.h"

#include <cstring>
#include <memory>
#include <stdexcept>

#include "media/png_files.h"
#include "platform/desktop.h"
#include "platform/errors.h"
#include "platform/render_extract.h"
#include "sdl/video_start.h"

namespace platform::sdl {

namespace {
// Returns the hidden window's title: the driver is chosen before the window is made.
const char* titleChoosingTheDriver() {
    chooseDriverForHiddenContext();
    return "Sooth";
}
}  // namespace

OffscreenTarget::OffscreenTarget(int width, int height, GlFlavor preferred)
    : width_(width),
      height_(height),
      // The window only carries the context (SDL's offscreen driver, or hidden on a desktop).
      window_(WindowParams{titleChoosingTheDriver(), 16, 16, SDL_WINDOW_HIDDEN, preferred}) {
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    // Colour only: nothing is drawn with a depth test.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("cannot draw offscreen at " + std::to_string(width) + "x" + std::to_string(height));
    renderer_ = std::make_unique<gl::Renderer>(window_.shaderHeader());
    // A framebuffer of its own keeps its pixels from frame to frame.
    renderer_->targetKeeps(1);
}

OffscreenTarget::~OffscreenTarget() {
    window_.makeCurrent();
    renderer_.reset();
    glDeleteRenderbuffers(1, &color_);
    glDeleteFramebuffers(1, &framebuffer_);
}

void OffscreenTarget::bind() const {
    window_.makeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void OffscreenTarget::draw(Engine& engine) {
    extractRenderList(engine, width_, height_, frame_);
    draw(frame_);
}

void OffscreenTarget::draw(const RenderList& list) {
    bind();
    FrameRenderer& renderer = *renderer_;
    renderer.drawFrame(list, width_, height_);
    // Without vsync nothing else bounds the driver's queue of frames.
    glFinish();
}

bool OffscreenTarget::frameChanged(Engine& engine) {
    extractRenderList(engine, width_, height_, frame_);
    return renderer_->frameChanged(frame_, width_, height_);
}

std::vector<unsigned char> OffscreenTarget::pixels() const {
    bind();
    const FrameRenderer& renderer = *renderer_;
    return renderer.pixels();
}

void OffscreenTarget::writePng(const std::string& file) const {
    // One buffer: the pixels packed to RGB where they lie, written bottom row last.
    bind();
    std::vector<unsigned char> px = renderer_->pixelsBottomUp();
    for (std::size_t i = 0, n = std::size_t(width_) * std::size_t(height_); i < n; ++i)
        std::memmove(&px[i * 3], &px[i * 4], 3);
    std::string why = media::writeRgbPng(file, width_, height_, px.data(), true);
    if (!why.empty()) throw LoadError(file + ": cannot write the screenshot: " + why);
}

}  // namespace platform::sdl

namespace platform {

std::function<void(const RenderList&, const std::string&)> createOffscreenCapture(int width, int height) {
    auto target = std::make_shared<sdl::OffscreenTarget>(width, height);
    return [target](const RenderList& list, const std::string& file) {
        target->draw(list);
        target->writePng(file);
    };
}

}  // namespace platform
