// Reading a texture's texels back through a framebuffer and keeping what was found in them.
#include "gl/texture_runs.h"

#include <algorithm>

namespace platform::gl {

namespace {

// The texels of the texture's largest level, rows in v order.
std::vector<unsigned char> texelsOf(const Texture& t) {
    std::vector<unsigned char> rgba(std::size_t(t.texelsW) * std::size_t(t.texelsH) * 4);
    GLint bound = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bound);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.id, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, t.texelsW, t.texelsH, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(bound));
    glDeleteFramebuffers(1, &framebuffer);
    return rgba;
}

}  // namespace

const TextureRuns::Known* TextureRuns::known(const Texture& texture, int reach, Shows shows) const {
    for (const Known& k : known_)
        if (k.id == texture.id && k.upload == texture.upload && k.reach == reach && k.shows == shows) return &k;
    return nullptr;
}

const std::vector<LightRun>* TextureRuns::ifDrawnOften(const Texture& texture, int reach, Shows shows) {
    if (const Known* k = known(texture, reach, shows)) return &k->runs;
    auto a = std::find_if(asked_.begin(), asked_.end(), [&](const Asked& x) { return x.id == texture.id; });
    if (a == asked_.end()) a = asked_.insert(asked_.end(), {texture.id, texture.upload, 0});
    if (a->upload != texture.upload) *a = {texture.id, texture.upload, 0};
    if (++a->times < kAsksBefore || readThisFrame_) return nullptr;
    readThisFrame_ = true;
    asked_.erase(a);
    return &of(texture, reach, shows);
}

const std::vector<LightRun>& TextureRuns::of(const Texture& texture, int reach, Shows shows) {
    if (const Known* k = known(texture, reach, shows)) return k->runs;
    // A freed texture's id goes to a later one: what is known of it goes with it.
    known_.erase(std::remove_if(known_.begin(), known_.end(),
                                [&](const Known& k) { return k.id == texture.id && k.upload != texture.upload; }),
                 known_.end());
    std::vector<unsigned char> rgba = texelsOf(texture);
    known_.push_back({texture.id, texture.upload, reach, shows,
                      lightRuns(texture.texelsW, texture.texelsH, rgba.data(), reach, shows)});
    return known_.back().runs;
}

}  // namespace platform::gl
