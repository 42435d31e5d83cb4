// The runs of textures drawn through them, found from their texels once and kept while each
// texture holds the same upload.
#pragma once

#include <vector>

#include "gl/gl_textures.h"
#include "gl/light_runs.h"

namespace platform::gl {

class TextureRuns {
public:
    // The texture's runs for samples of this reach, read back from its largest level the first
    // time they are asked for.
    const std::vector<LightRun>& of(const Texture& texture, int reach, Shows shows);

private:
    struct Known {
        GLuint id;
        unsigned upload;
        int reach;
        Shows shows;
        std::vector<LightRun> runs;
    };
    std::vector<Known> known_;
};

}  // namespace platform::gl
