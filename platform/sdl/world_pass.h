// One camera's share of the frame: its clear and the world renderers of the layers it draws.
#pragma once

#include <vector>

#include "platform/effects.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "sdl/gpu.h"

namespace platform::sdl {

class WorldPass {
  public:
    explicit WorldPass(Gpu& gpu) : gpu_(gpu) {}
    // Renderers draw by sorting order, then farther first; time is the effects' clock.
    void draw(const Scene& scene, const Camera& camera, int width, int height, float time);
    // Draws one of the renderers draw() would draw, or would once they fade in, taking each in
    // turn, with only the pictures already uploaded: the software renderer compiles code for each
    // new kind of draw the first time it meets it, and this meets them ahead (the caller limits
    // it to one pixel) rather than in the frame that first shows them.
    void warm(const Scene& scene, const Camera& camera, int width, int height, float time);

  private:
    struct Item {
        int order;
        float distance;
        const Component* component;
        std::size_t index;  // scene order, which breaks ties
    };
    void clear(const Camera& camera);
    static Mat4 spriteMatrix(const SpriteRenderer& r, const Mat4& viewProjection);
    static Color spriteTint(const SpriteRenderer& r);
    // The last sorted item that hides the whole screen (an opaque, uploaded sprite at full alpha
    // over all of it): nothing before it shows. 0 when none does.
    std::size_t coverIndex(const Mat4& viewProjection) const;
    // Whether every picture the item draws is on the GPU: warming with a stand-in would compile
    // code for the stand-in's shape, which the real picture does not use.
    bool uploaded(const Item& item) const;
    void drawItem(const Item& item, const Camera& camera, const Mat4& view, const Mat4& projection, float time);
    void drawMesh(const MeshRenderer& r, const Camera& camera, const Mat4& view,
                  const Mat4& projection, float time);
    void drawEffect(Effect& effect, const MeshRenderer& r, const Material& m, const Camera& camera,
                    const Mat4& view, const Mat4& model, const Mat4& projection, const Mesh& mesh, float time);
    void drawSprite(const SpriteRenderer& r, const Mat4& viewProjection);
    void drawParticles(const ParticleSystem& p, const Camera& camera, const Mat4& viewProjection);
    // The sampler for one tiled texture of an effect (st: its tiling and offset) on the mesh through mvp.
    GLuint layerSampler(MeshKind mesh, const Mat4& mvp, const Texture& layer, const float st[4]) const;

    Gpu& gpu_;
    std::vector<Item> items_;  // kept between frames: no allocation in steady drawing
    int width_ = 0, height_ = 0;  // of the screen being drawn
    bool warming_ = false;
    std::size_t warmTurn_ = 0;  // which draw the next warming takes
};

}  // namespace platform::sdl
