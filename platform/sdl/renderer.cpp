// The order of a frame: clear, cameras by depth, interface in scene order, then the modal ad.
#include "sdl/renderer.h"

#include "platform/scene.h"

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
    bool adShown = engine.ads().modalShown();
    // What a picture hides entirely is not drawn: the same pixels, at a fraction of the cost.
    if (scene && !(adShown && ui_.houseAdCovers(engine.assets()))) {
        const GameObject* cover = ui_.cover(*scene, width, height);
        if (!cover)
            for (Camera* camera : scene->camerasByDepth())
                world_.draw(*scene, *camera, width, height, engine.time().time());
        ui_.draw(*scene, cover, engine.options().language, width, height);
    }
    if (adShown) ui_.drawHouseAd(engine.assets(), width, height);
}

}  // namespace platform::sdl
