// The order of a frame: clear, cameras by depth, interface in scene order, then the modal ad.
#include "sdl/renderer.h"

#include "platform/ads.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "sdl/frame_signature.h"

namespace platform::sdl {

void Renderer::drawFrame(Engine& engine, int width, int height) {
    Stage stage = fitStage(width, height);
    prepareEffects(engine);
    gpu_.textures.setScreen(stage.width, stage.height);
    // What hides the screen is uploaded first, so that what lies under it is not.
    if (engine.scene() && ui_.askForCovers(*engine.scene(), stage.width, stage.height))
        gpu_.textures.finishDecoding();
    // Before the frame's passes, whose clear takes back the one pixel it touches.
    if (drawn_ && engine.scene() && ++sinceWarm_ >= kWarmEvery) {
        sinceWarm_ = 0;
        beginStage(stage, height);
        glScissor(stage.x, height - stage.y - stage.height, 1, 1);
        for (Camera* camera : engine.scene()->camerasByDepth())
            world_.warm(*engine.scene(), *camera, stage.width, stage.height, effectsClock(engine));
        glDisable(GL_SCISSOR_TEST);
    }
    drawPasses(engine, stage, height);
    // After the first draw, so that the pictures this frame shows were asked for first.
    if (engine.scene() != prefetched_) prefetchScene(engine);
    // The pictures this frame met first were decoding side by side meanwhile: it is drawn again
    // with them, so that no frame shown lacks a picture.
    while (gpu_.textures.finishDecoding()) drawPasses(engine, stage, height);
    // One text a frame from the second on, hidden ones too: none is laid out in the frame that
    // first shows it.
    if (drawn_ && engine.scene())
        ui_.layOutAhead(*engine.scene(), engine.options().language, stage.width, stage.height);
    backdrop_.draw(stage, width, height);
    // The house ad shows once a start: closed, its pictures are not kept.
    bool adShown = engine.ads().modalShown();
    if (adWasShown_ && !adShown) ui_.releaseHouseAd();
    adWasShown_ = adShown;
    drawn_ = signature(engine, width, height);
}

std::uint64_t Renderer::signature(Engine& engine, int width, int height) {
    gpu_.effects.useAssets(engine.assets());
    Stage stage = fitStage(width, height);
    FrameInputs in{stage.width, stage.height, gpu_.textures.generation()};
    in.effects = &gpu_.effects;
    in.adCovers = engine.ads().modalShown() && ui_.houseAdCovers(engine.assets());
    if (engine.scene() && !in.adCovers) in.cover = ui_.cover(*engine.scene(), stage.width, stage.height);
    // The target's size too: the backdrop around the stage fills the rest.
    return frameSignature(engine, in) ^ (std::uint64_t(unsigned(width)) << 32 | unsigned(height));
}

bool Renderer::frameChanged(Engine& engine, int width, int height) {
    // While pictures decode, frames are drawn: each may upload one.
    return gpu_.textures.pending() > 0 || !drawn_ || *drawn_ != signature(engine, width, height);
}

void Renderer::prefetchScene(Engine& engine) {
    prefetched_ = engine.scene();
    for (const auto& [name, sprite] : engine.assets().sprites()) gpu_.textures.prefetch(sprite->path());
    ui_.prefetchHouseAd(engine.assets());
}

void Renderer::warmUp() {
    // llvmpipe compiles a program's code for each state it is drawn with, the first time it is:
    // one pixel of each, here, costs that while the pictures decode instead of in the first frame.
    glViewport(0, 0, 1, 1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    Mat4 identity;
    const Mesh& quad = gpu_.meshes.get(MeshKind::Quad);
    for (GLuint sampler : {gpu_.crisp, gpu_.clamped, gpu_.repeat})
        gpu_.drawTextured(quad, identity, gpu_.textures.white().id, Color{}, sampler);
}

void Renderer::prepareEffects(Engine& engine) {
    gpu_.effects.useAssets(engine.assets());
    if (engine.scene() != effectsFor_) {
        effectsFor_ = engine.scene();
        gpu_.effects.forgetMaterials();
        if (effectsFor_)
            for (const auto& material : effectsFor_->materials()) gpu_.effects.get(material->shader);
    }
    // As warmUp() for the renderer's own programs: one pixel of each, on the quad, with white
    // textures.
    glViewport(0, 0, 1, 1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    Mat4 identity;
    while (Effect* effect = gpu_.effects.takeNew()) {
        if (effect->bake()) effect->cube().bind(*effect->bake(), 0);
        const EffectProgram& p = effect->program(false);
        p.program.use();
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
}

void Renderer::beginStage(const Stage& stage, int targetHeight) {
    // GL counts rows from the bottom; the scissor keeps the cameras' clears on the stage.
    int bottom = targetHeight - stage.y - stage.height;
    glViewport(stage.x, bottom, stage.width, stage.height);
    glScissor(stage.x, bottom, stage.width, stage.height);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Premultiplied alpha throughout: a fade to alpha a shows exactly a.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void Renderer::drawPasses(Engine& engine, const Stage& stage, int targetHeight) {
    int width = stage.width, height = stage.height;
    beginStage(stage, targetHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    Scene* scene = engine.scene();
    gpu_.texts.useScene(scene);
    bool adShown = engine.ads().modalShown();
    // What a picture hides entirely is not drawn: the same pixels, at a fraction of the cost.
    if (scene && !(adShown && ui_.houseAdCovers(engine.assets()))) {
        const GameObject* cover = ui_.cover(*scene, width, height);
        if (!cover)
            for (Camera* camera : scene->camerasByDepth())
                world_.draw(*scene, *camera, width, height, effectsClock(engine));
        ui_.draw(*scene, cover, engine.options().language, width, height);
        if (auto ring = engine.focusRing()) ui_.drawFocusRing(*ring, width, height);
    }
    if (adShown) ui_.drawHouseAd(engine.assets(), width, height);
    if (const auto& note = engine.note())
        copied_.draw(engine.assets(), engine.options().language, *note, engine.time().timeExact(), width, height);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace platform::sdl
