// Layers of added light (stars on black) drawn apart from their effect, as quads over the parts
// of their texture that hold any light: the same sum, without sampling the black between.
#pragma once

#include "gl/gpu.h"
#include "gl/texel_scale.h"

namespace platform::gl {

class LightLayers {
public:
    explicit LightLayers(Gpu& gpu) : gpu_(gpu) {}
    // One layer as its effect samples it: on the flat mesh where at puts it, tiled and offset
    // by st, through the sampler, each sample reaching this many texels (of the largest level)
    // past its own.
    struct Layer {
        const Texture& texture;
        const Placement& at;
        const float* st;
        GLuint sampler;
        int reach;
    };
    // Adds the layer's colour times the straight tint over what is drawn, where its runs lie:
    // the only places it is not black.
    void draw(const Layer& layer, const Color& tint);

private:
    Gpu& gpu_;
};

}  // namespace platform::gl
