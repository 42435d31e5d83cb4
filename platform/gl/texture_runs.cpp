// Reading a texture's texels back and keeping what was found in them.
#include "gl/texture_runs.h"

#include <algorithm>
#include <vector>

namespace platform::gl {

// Finds a texture's light runs by reading its texels back, and keeps them per id, upload, reach
// and shows. On a miss of() reads at once, while ifDrawnOften() counts the asks first and then
// goes through of(). Results point into known_, so a later of() that adds or drops an entry can
// invalidate them.
const TextureRuns::Known* TextureRuns::known(const Texture& texture, int reach, Shows shows) const {
    for (const Known& k : known_)
        if (k.id == texture.id && k.upload == texture.upload && k.reach == reach && k.shows == shows) return &k;
    return nullptr;
}

const std::vector<LightRun>* TextureRuns::ifDrawnOften(const Texture& texture, int reach, Shows shows) {
    if (const Known* k = known(texture, reach, shows)) return &k->runs;
    auto a = std::find_if(asked_.begin(), asked_.end(), [&](const Asked& x) { return x.id == texture.id; });
    if (a == asked_.end()) a = asked_.insert(asked_.end(), {texture.id, texture.upload, 0});
    // Asks are counted per id whatever their reach or shows; a new upload under that id starts
    // again from 0.
    if (a->upload != texture.upload) *a = {texture.id, texture.upload, 0};
    // The count rises before either test: asks 1 to 19 return null and the 20th reads, or a later
    // one if this frame's read is already spent.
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
    std::vector<unsigned char> rgba(std::size_t(texture.texelsW) * std::size_t(texture.texelsH) * 4);
    readTextureLevel(texture.id, 0, texture.texelsW, texture.texelsH, rgba.data());
    known_.push_back({texture.id, texture.upload, reach, shows,
                      lightRuns(texture.texelsW, texture.texelsH, rgba.data(), reach, shows)});
    return known_.back().runs;
}

}  // namespace platform::gl
