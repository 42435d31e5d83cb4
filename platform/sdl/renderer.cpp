// The order of a frame: clear, cameras by depth, interface in scene order, then the modal ad.
#include "sdl/renderer.h"

#include "platform/scene.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace platform::sdl {

void Renderer::drawFrame(Engine& engine, int width, int height) {
    gpu_.textures.setScreen(width, height);
    drawPasses(engine, width, height);
    // The pictures this frame met first were decoding side by side meanwhile: it is drawn again
    // with them, so that no frame shown lacks a picture.
    while (gpu_.textures.finishDecoding()) drawPasses(engine, width, height);
}

void Renderer::drawPasses(Engine& engine, int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Premultiplied alpha throughout: a fade to alpha a shows exactly a.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    Scene* scene = engine.scene();
    gpu_.texts.useScene(scene);
    if (scene) {
        for (Camera* camera : scene->camerasByDepth())
            world_.draw(*scene, *camera, width, height, engine.time().time());
        static double acc = 0; static int n = 0; static bool reg = false;
        if (!reg) { reg = true; std::atexit([]{ std::fprintf(stderr, "XT UI %.2f ms\n", acc / n); }); }
        glFinish(); auto t0 = std::chrono::steady_clock::now();
        ui_.draw(*scene, engine.options().language, width, height);
        glFinish(); acc += std::chrono::duration<double,std::milli>(std::chrono::steady_clock::now()-t0).count(); n++;
    }
    if (engine.ads().modalShown()) ui_.drawHouseAd(engine.assets(), width, height);
}

}  // namespace platform::sdl
