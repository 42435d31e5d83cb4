// The order of a frame: clear, cameras by depth, interface in scene order, then the overlay.
#include "gl/renderer.h"

#include <cstring>

#include "gl/draw_bounds.h"

namespace platform::gl {

void Renderer::drawFrame(const RenderList& list, int width, int height) {
    const Stage& stage = list.stage;
    gpu_.runs.nextFrame();
    prepareEffects(list);
    // Before this frame's pictures come in beside it.
    releaseShaderCompiler();
    gpu_.textures.setScreen(stage.width, stage.height);
    // What hides the screen is uploaded first, so that what lies under it is not.
    if (ui_.askForCovers(list)) gpu_.textures.finishDecoding();
    const unsigned generation = gpu_.textures.generation();
    // A world drawn smaller is drawn whole, scaled up into the whole stage.
    const std::vector<PixelBox>& boxes = damage_.next(frameWide(list, width, height), damageParts(list), stage.width,
                                                      stage.height, worldScale_ < 1 ? 0 : keptAge_);
    // Not in the first frame, which only waits for what it shows.
    if (drawn_ && !boxes.empty()) warmAhead(list, height, boxes.front());
    drawPasses(list, height, boxes);
    // After the first draw, so that the pictures this frame shows were asked for first.
    if (list.scene != prefetched_) prefetchScene(list);
    // The pictures this frame met first were decoding side by side meanwhile: it is drawn again
    // with them, so that no frame shown lacks a picture. Whole: a picture come in may hide all.
    while (gpu_.textures.finishDecoding()) drawPasses(list, height, {{0, 0, stage.width, stage.height}});
    // One text a frame from the second on, hidden ones too: none is laid out in the frame that
    // first shows it.
    if (drawn_ && list.scene != 0) ui_.layOutAhead(list);
    // The backdrop is taken from the whole stage: unchanged while the stage is.
    if (!boxes.empty()) backdrop_.draw(stage, width, height);
    ui_.releaseShownOnce(list);
    gpu_.textures.shedOne();
    // Pictures come in or go change the boxes of what shows them.
    if (gpu_.textures.generation() != generation) damage_.amend(frameWide(list, width, height), damageParts(list));
    width_ = width, height_ = height;
    drawn_ = signature(list, width, height);
    releaseShaderCompiler();
}

FrameInputs Renderer::inputs(const RenderList& list) {
    useList(list);
    FrameInputs in{gpu_.textures.generation()};
    in.cover = ui_.cover(list);
    // Effects named since the last frame count from their first signature.
    while (timed_.size() < list.shaders.size()) {
        const Effect* effect = world_.effect(list, int(timed_.size()));
        timed_.push_back(effect && effect->readsTime());
    }
    in.timed = &timed_;
    return in;
}

// The target's size too: the backdrop around the stage fills the rest.
std::uint64_t Renderer::signature(const RenderList& list, int width, int height) {
    return frameSignature(list, inputs(list), parts_) ^ (std::uint64_t(unsigned(width)) << 32 | unsigned(height));
}

std::uint64_t Renderer::frameWide(const RenderList& list, int width, int height) {
    std::uint64_t place = std::uint64_t(unsigned(list.stage.x)) << 48 ^ std::uint64_t(unsigned(list.stage.y)) << 32;
    return frameWideHash(list, inputs(list)) ^ place ^ (std::uint64_t(unsigned(width)) << 16 | unsigned(height));
}

std::vector<DamagePart>& Renderer::damageParts(const RenderList& list) {
    partsOfFrame(list, inputs(list), parts_);
    damageParts_.clear();
    const int w = list.stage.width, h = list.stage.height;
    for (const PartOfFrame& part : parts_) {
        PixelBox box;
        switch (part.kind) {
            case PartOfFrame::Kind::World: {
                const DrawItem& item = list.items[part.camera->firstItem + part.index];
                bool effect = item.kind == DrawItem::Kind::Mesh && world_.effect(list, item.shader) != nullptr;
                box = worldBox(list, *part.camera, item, effect, w, h);
                break;
            }
            case PartOfFrame::Kind::Interface:
                box = ui_.box(list, part.index < list.ui.size() ? list.ui[part.index]
                                                                : list.overlay[part.index - list.ui.size()]);
                break;
            case PartOfFrame::Kind::Ring:
                box = UiPass::ringBox(*list.focusRing, w, h);
                break;
            case PartOfFrame::Kind::Caption:
                // Laid out and centred as it is drawn; rare enough to be taken as the whole stage.
                box = {0, 0, w, h};
                break;
        }
        // The kind too: a part of another kind in the same place is another part.
        damageParts_.push_back({part.hash ^ std::uint64_t(part.kind) << 56, box});
    }
    return damageParts_;
}

bool Renderer::frameChanged(const RenderList& list, int width, int height) {
    // While pictures decode, frames are drawn: each may upload one.
    return gpu_.textures.pending() > 0 || !drawn_ || *drawn_ != signature(list, width, height);
}

void Renderer::prefetchScene(const RenderList& list) {
    prefetched_ = list.scene;
    for (int picture : list.prefetch) gpu_.textures.prefetch(list.pictures[std::size_t(picture)]);
}

void Renderer::warmUp() {
    // llvmpipe compiles a program's code for each state it is drawn with, the first time it is:
    // one pixel of each state a first frame's pictures are drawn with, here, where the first
    // draw's own set-up is met too. Tiled layers (the repeating sampler) are met by
    // WorldPass::warm from the second frame on.
    glViewport(0, 0, 1, 1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    Mat4 identity;
    const Mesh& quad = gpu_.meshes.get(MeshKind::Quad);
    for (GLuint sampler : {gpu_.crisp, gpu_.clamped})
        gpu_.drawTextured(quad, identity, gpu_.textures.white().id, Color{}, sampler);
}

void Renderer::useList(const RenderList& list) {
    gpu_.effects.useDataFolder(list.dataFolder);
    // Before anything measures a text (a frame's boxes do, before its passes): a text laid out
    // for the scene before is laid out again.
    gpu_.texts.useScene(list.scene);
    // Shader ids are the list's own.
    if (&list == list_) return;
    list_ = &list;
    world_.forgetShaders();
    timed_.clear();
}

void Renderer::prepareEffects(const RenderList& list) {
    useList(list);
    // Every effect the scene names is compiled with it, not when its material first shows.
    world_.resolveShaders(list);
}

void Renderer::warmAhead(const RenderList& list, int targetHeight, const PixelBox& box) {
    // A new effect each frame until none is left, then one world draw every few frames.
    Effect* effect = gpu_.effects.takeNew();
    if (!effect && (list.scene == 0 || ++sinceWarm_ < kWarmEvery)) return;
    // One pixel of the box, which the frame's clear takes back.
    beginStage(list.stage, targetHeight, {box.x0, box.y1 - 1, box.x0 + 1, box.y1});
    if (effect) {
        warmEffect(*effect);
    } else {
        sinceWarm_ = 0;
        for (const CameraView& camera : list.cameras) world_.warm(list, camera);
    }
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::warmEffect(Effect& effect) {
    // As warmUp() for the renderer's own programs: on the quad, with white textures.
    if (effect.bake()) effect.cube().bind(*effect.bake(), 0);
    const EffectProgram& p = effect.program(false);
    p.program.use();
    Mat4 identity;
    for (GLint m : {p.mvp, p.modelView, p.projection})
        if (m >= 0) glUniformMatrix4fv(m, 1, GL_FALSE, identity.m);
    for (std::size_t i = 0; i < p.layers.size(); ++i) {
        glActiveTexture(GL_TEXTURE0 + GLenum(i));
        glBindTexture(GL_TEXTURE_2D, gpu_.textures.white().id);
        glBindSampler(GLuint(i), gpu_.repeat);
        if (p.layers[i].st >= 0) glUniform4fv(p.layers[i].st, 1, Gpu::kIdentityST);
    }
    gpu_.meshes.get(MeshKind::Quad).draw();
    glActiveTexture(GL_TEXTURE0);
}

void Renderer::beginStage(const Stage& stage, int targetHeight, const PixelBox& box) {
    // GL counts rows from the bottom; the scissor keeps the cameras' clears on the box.
    int bottom = targetHeight - stage.y - stage.height;
    glViewport(stage.x, bottom, stage.width, stage.height);
    glScissor(stage.x + box.x0, targetHeight - stage.y - box.y1, box.x1 - box.x0, box.y1 - box.y0);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Premultiplied alpha throughout: a fade to alpha a shows exactly a.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void Renderer::drawPasses(const RenderList& list, int targetHeight, const std::vector<PixelBox>& boxes) {
    const Stage& stage = list.stage;
    // What a picture hides entirely is not drawn: the same pixels, at a fraction of the cost.
    std::size_t cover = ui_.cover(list);
    // Each box draws every pass: the scissor keeps what lies outside it as it was.
    for (const PixelBox& box : boxes) {
        beginStage(stage, targetHeight, box);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (cover == UiPass::kNoCover) drawWorld(list, targetHeight, box);
        // A cover in the overlay hides the scene's interface and the ring as well.
        if (cover == UiPass::kNoCover || cover < list.ui.size()) {
            ui_.drawInterface(list, cover);
            if (list.focusRing) ui_.drawFocusRing(*list.focusRing, stage.width, stage.height);
        }
        ui_.drawOverlay(list, cover);
        for (const Caption& caption : list.captions) ui_.drawCaption(list, caption);
    }
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::drawWorld(const RenderList& list, int targetHeight, const PixelBox& box) {
    if (worldScale_ >= 1) {
        for (const CameraView& camera : list.cameras) world_.draw(list, camera);
        return;
    }
    reduced_.begin(list.stage, worldScale_);
    glClear(GL_COLOR_BUFFER_BIT);
    for (const CameraView& camera : list.cameras) world_.draw(list, camera);
    reduced_.finish(list.stage, targetHeight);
    beginStage(list.stage, targetHeight, box);
}

std::vector<unsigned char> Renderer::pixelsBottomUp() const {
    std::vector<unsigned char> rgba(std::size_t(width_) * std::size_t(height_) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

std::vector<unsigned char> Renderer::pixels() const {
    std::vector<unsigned char> bottomUp = pixelsBottomUp(), out(bottomUp.size());
    std::size_t row = std::size_t(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::memcpy(out.data() + std::size_t(y) * row, bottomUp.data() + std::size_t(height_ - 1 - y) * row, row);
    return out;
}

}  // namespace platform::gl
