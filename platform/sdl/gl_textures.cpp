// Decoding pictures on worker threads, uploading them with their levels, and the plain textures.
#include "sdl/gl_textures.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/startup_trace.h"

namespace platform::sdl {

namespace {

GLuint newTexture(int levels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return id;
}

// The levels were made on the worker, bottom row first: no GL work beyond the copy.
GLuint uploadPicture(const DecodedPicture& p) {
    GLuint id = newTexture(int(p.levels.size()));
    for (std::size_t i = 0; i < p.levels.size(); ++i) {
        const DecodedPicture::Level& l = p.levels[i];
        glTexImage2D(GL_TEXTURE_2D, GLint(i), GL_RGBA8, l.width, l.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, p.rgba.data() + l.offset);
    }
    return id;
}

}  // namespace

bool loadPremultipliedPng(const std::string& path, int& width, int& height,
                          std::vector<unsigned char>& rgba) {
    DecodedPicture p = decodePng(path, DecodeOptions{});
    if (p.levels.empty()) return false;
    width = p.width, height = p.height;
    rgba = std::move(p.rgba);
    return true;
}

GLuint uploadTexture(int width, int height, const unsigned char* rgbaTopDown) {
    std::vector<unsigned char> flipped(std::size_t(width) * std::size_t(height) * 4);
    std::size_t row = std::size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(flipped.data() + std::size_t(height - 1 - y) * row,
                    rgbaTopDown + std::size_t(y) * row, row);
    GLuint id = newTexture(1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.data());
    return id;
}

TextureCache::TextureCache() {
    const unsigned char white[4] = {255, 255, 255, 255}, clear[4] = {0, 0, 0, 0};
    white_ = {uploadTexture(1, 1, white), 1, 1, 1, 1};
    clear_ = {uploadTexture(1, 1, clear), 1, 1, 1, 1};
}

TextureCache::~TextureCache() {
    for (auto& [path, e] : pictures_) {
        if (e.decoding.valid()) e.decoding.wait();
        if (e.texture.id != clear_.id) glDeleteTextures(1, &e.texture.id);
    }
    glDeleteTextures(1, &white_.id);
    glDeleteTextures(1, &clear_.id);
}

void TextureCache::setScreen(int width, int height) { screenW_ = width, screenH_ = height; }

void TextureCache::startDecoding(const std::string& path, Entry& entry) {
    DecodeOptions o;
    o.coverWidth = screenW_, o.coverHeight = screenH_;
    o.bottomUp = true;
    o.mipmaps = true;
    entry.decoding = std::async(std::launch::async, decodePng, path, o);
    ++decoding_;
}

TextureCache::Entry& TextureCache::entry(const std::string& path) {
    auto it = pictures_.find(path);
    if (it == pictures_.end()) {
        it = pictures_.emplace(path, Entry{clear_, 1, {}, false}).first;
        startDecoding(path, it->second);
        return it->second;
    }
    Entry& e = it->second;
    // Reduced for a smaller screen than this one: decoded again, drawn as it is meanwhile.
    if (e.reduce > 1 && !e.decoding.valid() &&
        coverReduction(e.texture.width, e.texture.height, screenW_, screenH_) < e.reduce)
        startDecoding(path, e);
    return e;
}

const Texture& TextureCache::picture(const std::string& path) {
    Entry& e = entry(path);
    if (e.decoding.valid() && e.texture.id == clear_.id) e.drawnClear = true;
    return e.texture;
}

void TextureCache::prefetch(const std::string& path) { entry(path); }

const Texture* TextureCache::uploaded(const std::string& path) const {
    auto it = pictures_.find(path);
    return it == pictures_.end() || it->second.texture.id == clear_.id ? nullptr : &it->second.texture;
}

void TextureCache::upload(const std::string& path, Entry& e) {
    DecodedPicture p;
    {
        startup::Span span("waiting for decodes");
        p = e.decoding.get();
    }
    --decoding_;
    e.drawnClear = false;
    if (p.levels.empty()) {
        if (e.texture.id == clear_.id)
            std::fprintf(stderr, "sooth: warning: %s: cannot decode the picture (%s)\n",
                         path.c_str(), p.error.c_str());
        return;
    }
    startup::Span span("uploading pictures");
    if (e.texture.id != clear_.id) glDeleteTextures(1, &e.texture.id);
    e.texture = {uploadPicture(p), p.width, p.height, p.levels[0].width, p.levels[0].height,
                 p.opaque};
    e.reduce = p.reduce;
}

bool TextureCache::finishDecoding() {
    if (decoding_ == 0) return false;
    bool drewClear = false;
    for (auto& [path, e] : pictures_) {
        if (!e.decoding.valid()) continue;
        bool ready = e.decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        if (!ready && !e.drawnClear) continue;
        drewClear = drewClear || e.drawnClear;
        upload(path, e);
    }
    return drewClear;
}

}  // namespace platform::sdl
