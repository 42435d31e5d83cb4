// Keeping one texture per text and replacing it only when the text changes.
#include "gl/text_cache.h"

#include "platform/startup_trace.h"

namespace platform::gl {

// Keeps one GL texture per text key and owns it: get() lays out and uploads on a missing key or
// changed style, and both clear() and a replacement delete the old texture, so the GL context must
// still be current when the cache is destroyed.
TextCache::~TextCache() { clear(); }

void TextCache::clear() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.texture.id);
    entries_.clear();
}

void TextCache::useScene(std::uint64_t scene) {
    if (scene == scene_) return;
    clear();
    scene_ = scene;
}

const TextCache::Entry& TextCache::get(std::uint64_t key, const media::TextStyle& style) {
    auto it = entries_.find(key);
    if (it != entries_.end() && it->second.style == style) return it->second;
    startup::Span span("laying out texts");
    media::TextBitmap bitmap = layouter_.render(style);
    ++layouts_;
    Entry e{style,
            {uploadTexture(bitmap.width, bitmap.height, bitmap.rgba.data()), bitmap.width, bitmap.height},
            bitmap.originX,
            bitmap.originY,
            bitmap.layoutHeight};
    if (it != entries_.end()) {
        glDeleteTextures(1, &it->second.texture.id);
        // Assigning in place keeps the entry's address, so pointers from earlier get() calls stay
        // valid but now see the new layout.
        it->second = std::move(e);
        return it->second;
    }
    return entries_.emplace(key, std::move(e)).first->second;
}

}  // namespace platform::gl
