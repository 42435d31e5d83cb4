// The backdrop: a copy of the stage, averaged down by its mipmap levels and drawn large, smooth and dim.
#include "gl/stage_backdrop.h"

#include <algorithm>
#include <cmath>

namespace platform::gl {

namespace {
// About this many texels across the stage's height remain after the blur: the scene's colours
// and light, none of its detail.
constexpr float kBlurredHeight = 6;
// The bars stay well below the stage, so that the eye rests on the stage.
const Color kDim{0.4f, 0.4f, 0.4f, 1};
}  // namespace

StageBackdrop::StageBackdrop(Gpu& gpu) : gpu_(gpu) {
    glGenTextures(1, &texture_);
    glGenSamplers(1, &sampler_);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

StageBackdrop::~StageBackdrop() {
    glDeleteSamplers(1, &sampler_);
    glDeleteTextures(1, &texture_);
}

void StageBackdrop::draw(const Stage& stage, int windowWidth, int windowHeight) {
    glViewport(0, 0, windowWidth, windowHeight);
    if (stage.fills(windowWidth, windowHeight) || stage.width <= 0 || stage.height <= 0) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (texW_ != stage.width || texH_ != stage.height) {
        texW_ = stage.width, texH_ = stage.height;
        // RGB: a copy from a framebuffer without alpha is allowed into it on every GL flavour.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, texW_, texH_, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    }
    int bottom = windowHeight - stage.y - stage.height;
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, stage.x, bottom, stage.width, stage.height);
    glGenerateMipmap(GL_TEXTURE_2D);
    // A small, averaged level, read as a smooth surface over its texels.
    float level = std::max(0.0f, std::floor(std::log2(float(stage.height) / kBlurredHeight)));
    const BackdropProgram& p = gpu_.shaders.backdrop();
    p.program.use();
    glUniform1f(p.level, level);
    setPremultiplied(p.tint, kDim);
    glBindSampler(0, sampler_);

    // The stage enlarged to cover the window, centred on it: the bars continue the stage outward.
    float s = std::max(float(windowWidth) / float(stage.width), float(windowHeight) / float(stage.height));
    float w = float(stage.width) * s, h = float(stage.height) * s;
    ScreenRect cover{(float(windowWidth) - w) / 2, (float(windowHeight) - h) / 2, w, h};
    glEnable(GL_SCISSOR_TEST);
    bool sideBars = stage.width < windowWidth;
    // Two bars: left and right of a narrow stage, or above and below a wide one.
    int bars[2][4] = {{0, 0, sideBars ? stage.x : windowWidth, sideBars ? windowHeight : bottom},
                      {sideBars ? stage.x + stage.width : 0, sideBars ? 0 : bottom + stage.height,
                       sideBars ? windowWidth - stage.x - stage.width : windowWidth,
                       sideBars ? windowHeight : windowHeight - bottom - stage.height}};
    for (auto& b : bars) {
        if (b[2] <= 0 || b[3] <= 0) continue;
        glScissor(b[0], b[1], b[2], b[3]);
        glUniformMatrix4fv(p.mvp, 1, GL_FALSE, rectMatrix(cover, windowWidth, windowHeight).m);
        gpu_.meshes.get(MeshKind::Quad).draw();
    }
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace platform::gl
