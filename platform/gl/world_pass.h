// One camera's share of the frame: its clear and its items of the render list.
#pragma once

#include <optional>
#include <vector>

#include "gl/gpu.h"
#include "gl/light_layers.h"
#include "platform/render_list.h"

namespace platform::gl {

class WorldPass {
public:
    explicit WorldPass(Gpu& gpu) : gpu_(gpu), lights_(gpu) {}
    // Effects are looked up by the list's shader ids, resolved once each.
    void draw(const RenderList& list, const CameraView& camera);
    // Draws one of the items draw() would draw, or would once they fade in, taking each in turn,
    // with only the pictures already uploaded: the software renderer compiles code for each new
    // kind of draw the first time it meets it, and this meets them ahead (the caller limits it to
    // one pixel) rather than in the frame that first shows them.
    void warm(const RenderList& list, const CameraView& camera);
    // The effect of each shader id of the list (null for the unlit one), compiled when first seen.
    Effect* effect(const RenderList& list, int shader);
    // Looks up the effects of the ids new in the list.
    void resolveShaders(const RenderList& list);
    // For a list whose ids mean other shaders.
    void forgetShaders() { effects_.clear(), resolved_ = 0; }

private:
    void clear(const CameraView& camera);
    // The last item that hides the whole screen (an opaque, uploaded sprite at full alpha over
    // all of it): nothing before it shows. 0 when none does.
    std::size_t coverIndex(const RenderList& list, const CameraView& camera, const Mat4& viewProjection) const;
    // Whether every picture the item draws is on the GPU: warming with a stand-in would compile
    // code for the stand-in's shape, which the real picture does not use.
    bool uploaded(const RenderList& list, const DrawItem& item) const;
    // A warming turn whose draw would first compile its effect's form with the light layers
    // apart compiles only that (about 5 ms with the compiler's release), and leaves the draw
    // (llvmpipe's code for it, about 12 ms at 1080x1920) to the next turn: together they made the
    // Ball's worst frame. True when it did.
    bool compiledAheadOfDraw(const RenderList& list, const CameraView& camera);
    void drawItem(const RenderList& list, const DrawItem& item, const CameraView& camera);
    void drawMesh(const RenderList& list, const DrawItem& item, const CameraView& camera);
    void drawEffect(const RenderList& list, Effect& effect, const DrawItem& item, const CameraView& camera,
                    const Mesh& mesh);
    void drawSprite(const RenderList& list, const DrawItem& item, const Mat4& viewProjection);
    void drawParticles(const RenderList& list, const DrawItem& item, const CameraView& camera,
                       const Mat4& viewProjection);
    // The texture of one of the item's properties (clear when it has none), its tiling and offset
    // (st) and where the mesh through mvp puts it.
    const Texture& layerOf(const RenderList& list, const DrawItem& item, const std::string& property, const Mat4& mvp,
                           float st[4], std::optional<Placement>& at);
    // How far from its own texel, in texels of the largest level, a sample of a layer of added
    // light reaches on the item drawn through mvp; 0 where that is not known.
    int lightReach(const Texture& layer, const std::optional<Placement>& at) const;
    // Whether the effect's layers of added light are drawn apart, only where they hold light:
    // on a flat mesh, each with a known reach (the same pixels, far fewer samples).
    bool lightsApart(const RenderList& list, Effect& effect, const DrawItem& item, const Mat4& mvp);
    // The sampler for one tiled texture of an effect, drawn where at puts it (none: anywhere).
    GLuint layerSampler(const std::optional<Placement>& at, const Texture& layer) const;
    // A material's picture, drawn where at puts it (none: anywhere).
    const Texture& layer(const RenderList& list, const TextureParameter& slot, const std::optional<Placement>& at);

    Gpu& gpu_;
    LightLayers lights_;
    std::vector<Effect*> effects_;  // by shader id; kept between frames
    std::size_t resolved_ = 0;      // shader ids looked up so far
    int width_ = 0, height_ = 0;    // of the screen being drawn
    bool warming_ = false;
    std::size_t warmTurn_ = 0;  // which draw the next warming takes
};

}  // namespace platform::gl
