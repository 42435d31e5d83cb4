// Textures of the scene's texts, laid out again only when a text's words, size, width or language
// change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "gl/gl_textures.h"
#include "media/text_layout.h"

namespace platform::gl {

class TextCache {
public:
    struct Entry {
        media::TextStyle style;
        Texture texture;
        int originX = 0, originY = 0, layoutHeight = 0;
    };

    explicit TextCache(const media::TextLayouter& layouter) : layouter_(layouter) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of the text with this key in this style.
    const Entry& get(std::uint64_t key, const media::TextStyle& style);
    // Whether the text with this key is laid out in this style already.
    bool has(std::uint64_t key, const media::TextStyle& style) const {
        auto it = entries_.find(key);
        return it != entries_.end() && it->second.style == style;
    }
    // Texts belong to their scene (by its number in the render list): a different scene starts
    // from nothing.
    void useScene(std::uint64_t scene);
    std::size_t size() const { return entries_.size(); }
    // Layouts made so far, to tell a cached text from a laid-out one.
    std::size_t layoutCount() const { return layouts_; }

private:
    void clear();
    const media::TextLayouter& layouter_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::uint64_t scene_ = 0;
    std::size_t layouts_ = 0;
};

}  // namespace platform::gl
