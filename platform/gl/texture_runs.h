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
    // The same, or null while reading it back would not pay yet: a read costs a few milliseconds,
    // so a texture is read only once it has been asked for kAsksBefore times, one a frame at most.
    const std::vector<LightRun>* ifDrawnOften(const Texture& texture, int reach, Shows shows);
    // A new frame: one more texture may be read back in it.
    void nextFrame() {
        readThisFrame_ = false;
        drawnThisFrame_ = 0;
    }
    // A picture drawn as its runs in this frame.
    void drawnAsRuns() { ++drawnThisFrame_; }
    int drawnThisFrame() const { return drawnThisFrame_; }
    static constexpr int kAsksBefore = 20;

private:
    struct Known {
        GLuint id;
        unsigned upload;
        int reach;
        Shows shows;
        std::vector<LightRun> runs;
    };
    const Known* known(const Texture& texture, int reach, Shows shows) const;
    std::vector<Known> known_;
    struct Asked {
        GLuint id;
        unsigned upload;
        int times;
    };
    std::vector<Asked> asked_;
    bool readThisFrame_ = false;
    int drawnThisFrame_ = 0;
};

}  // namespace platform::gl
