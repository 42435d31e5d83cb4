// Uploading decoded pictures with their levels, and the plain textures.
#include "gl/gl_textures.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "media/picture_decodes.h"
#include "platform/startup_trace.h"

namespace platform::gl {

namespace {

GLuint newTexture(int levels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return id;
}

// The levels were made on the worker, bottom row first: no GL work beyond the copy.
GLuint uploadPicture(const media::DecodedPicture& p) {
    GLuint id = newTexture(int(p.levels.size()));
    for (std::size_t i = 0; i < p.levels.size(); ++i) {
        const media::DecodedPicture::Level& l = p.levels[i];
        glTexImage2D(GL_TEXTURE_2D, GLint(i), GL_RGBA8, l.width, l.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     p.rgba.data() + l.offset);
    }
    return id;
}

// The visible box in texture coordinates (its rows are bottom first, as v runs), a texel and a
// half wider each way: the linear filter reaches one texel past a sample's own.
void setVisible(Texture& t, const media::PixelBox& box) {
    float w = float(t.texelsW), h = float(t.texelsH);
    if (box.x1 <= box.x0 || box.y1 <= box.y0) {
        std::fill(std::begin(t.visible), std::end(t.visible), 0.0f);
        return;
    }
    t.visible[0] = std::max(0.0f, (float(box.x0) - 1.5f) / w);
    t.visible[1] = std::max(0.0f, (float(box.y0) - 1.5f) / h);
    t.visible[2] = std::min(1.0f, (float(box.x1) + 1.5f) / w);
    t.visible[3] = std::min(1.0f, (float(box.y1) + 1.5f) / h);
}

}  // namespace

GLuint uploadTexture(int width, int height, const unsigned char* rgbaTopDown) {
    std::vector<unsigned char> flipped(std::size_t(width) * std::size_t(height) * 4);
    std::size_t row = std::size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(flipped.data() + std::size_t(height - 1 - y) * row, rgbaTopDown + std::size_t(y) * row, row);
    GLuint id = newTexture(1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    return id;
}

TextureCache::TextureCache() {
    const unsigned char white[4] = {255, 255, 255, 255}, clear[4] = {0, 0, 0, 0};
    white_ = {uploadTexture(1, 1, white), 1, 1, 1, 1};
    clear_ = {uploadTexture(1, 1, clear), 1, 1, 1, 1};
}

TextureCache::~TextureCache() {
    // A decode still running finishes on its worker and is dropped there.
    for (auto& [path, e] : pictures_)
        if (e.texture.id != clear_.id) glDeleteTextures(1, &e.texture.id);
    glDeleteTextures(1, &white_.id);
    glDeleteTextures(1, &clear_.id);
}

void TextureCache::setScreen(int width, int height) { screenW_ = width, screenH_ = height; }

void TextureCache::startWaiting() {
    while (decoding_ < kAhead && !waiting_.empty()) {
        const std::string* path = waiting_.front();
        waiting_.pop_front();
        Entry& e = pictures_.at(*path);
        if (e.waiting) startDecoding(*path, e);
    }
}

void TextureCache::startDecoding(const std::string& path, Entry& entry) {
    if (entry.waiting) entry.waiting = false, --waitingCount_;
    media::DecodeOptions o = media::textureOptions(screenW_, screenH_);
    entry.decoding = media::adoptPreload(path, o);
    if (!entry.decoding) entry.decoding = media::submitDecode(path, o);
    ++decoding_;
}

TextureCache::Entry& TextureCache::entry(const std::string& path, bool now) {
    auto it = pictures_.find(path);
    if (it == pictures_.end()) {
        it = pictures_.emplace(path, Entry{clear_, 1, {}, false}).first;
        if (now) {
            startDecoding(path, it->second);
        } else {
            it->second.waiting = true;
            ++waitingCount_;
            waiting_.push_back(&it->first);
            startWaiting();
        }
        return it->second;
    }
    Entry& e = it->second;
    if (e.waiting && now) startDecoding(path, e);
    // Reduced for a smaller screen than this one: decoded again, drawn as it is meanwhile.
    if (e.reduce > 1 && !e.decoding &&
        media::coverReduction(e.texture.width, e.texture.height, screenW_, screenH_) < e.reduce)
        startDecoding(path, e);
    return e;
}

const Texture& TextureCache::picture(const std::string& path) {
    Entry& e = entry(path, !peeking_);
    if (e.decoding && e.texture.id == clear_.id && !peeking_) e.drawnClear = true;
    return e.texture;
}

void TextureCache::prefetch(const std::string& path) { entry(path, false); }

void TextureCache::release(const std::string& path) {
    auto it = pictures_.find(path);
    if (it == pictures_.end() || it->second.decoding || it->second.texture.id == clear_.id) return;
    std::erase(waiting_, &it->first);
    glDeleteTextures(1, &it->second.texture.id);
    pictures_.erase(it);
    ++generation_;
}

const Texture* TextureCache::uploaded(const std::string& path) const {
    auto it = pictures_.find(path);
    return it == pictures_.end() || it->second.texture.id == clear_.id ? nullptr : &it->second.texture;
}

void TextureCache::upload(const std::string& path, Entry& e) {
    media::DecodedPicture p;
    {
        startup::Span span("waiting for decodes");
        p = media::decodePool().take(e.decoding);
    }
    e.decoding.reset();
    --decoding_;
    ++generation_;
    e.drawnClear = false;
    if (p.levels.empty()) {
        if (e.texture.id == clear_.id)
            std::fprintf(stderr, "sooth: warning: %s: cannot decode the picture (%s)\n", path.c_str(), p.error.c_str());
        return;
    }
    startup::Span span("uploading pictures");
    if (e.texture.id != clear_.id) glDeleteTextures(1, &e.texture.id);
    e.texture = {uploadPicture(p), p.width, p.height, p.levels[0].width, p.levels[0].height, p.opaque};
    setVisible(e.texture, p.visible);
    e.reduce = p.reduce;
}

bool TextureCache::finishDecoding() {
    bool again = uploadFinished();
    if (!again && !preloadsSettled_) {
        preloadsSettled_ = true;
        media::dropPreloadsExcept([this](const std::string& path) { return pictures_.count(path) > 0; });
    }
    return again;
}

bool TextureCache::uploadFinished() {
    startWaiting();
    if (decoding_ == 0) return false;
    bool drewClear = false, uploadedAhead = false;
    for (auto& [path, e] : pictures_) {
        if (!e.decoding) continue;
        if (e.drawnClear) {
            drewClear = true;
            upload(path, e);
        } else if (!uploadedAhead && media::decodePool().ready(e.decoding)) {
            // One picture ahead a frame: uploading is a copy the frame pays for.
            uploadedAhead = true;
            upload(path, e);
        }
    }
    return drewClear;
}

}  // namespace platform::gl
