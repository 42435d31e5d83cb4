// Decoding PNGs with SDL_image, premultiplying their alpha, and uploading them.
#include "sdl/gl_textures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <cstdlib>

#include "platform/startup_trace.h"

namespace platform::sdl {

bool loadPremultipliedPng(const std::string& path, int& width, int& height,
                          std::vector<unsigned char>& rgba) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return false;
    width = s->w, height = s->h;
    rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    SDL_LockSurface(s);
    for (int y = 0; y < height; ++y) {
        const auto* src =
            static_cast<const unsigned char*>(s->pixels) + std::size_t(y) * std::size_t(s->pitch);
        unsigned char* dst = rgba.data() + std::size_t(y) * std::size_t(width) * 4;
        for (int x = 0; x < width; ++x, src += 4, dst += 4) {
            unsigned a = src[3];
            for (int c = 0; c < 3; ++c)
                dst[c] = static_cast<unsigned char>((src[c] * a + 127) / 255);
            dst[3] = static_cast<unsigned char>(a);
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

GLuint uploadTexture(int width, int height, const unsigned char* rgbaTopDown, bool mipmaps) {
    std::vector<unsigned char> flipped(std::size_t(width) * std::size_t(height) * 4);
    std::size_t row = std::size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(flipped.data() + std::size_t(height - 1 - y) * row,
                    rgbaTopDown + std::size_t(y) * row, row);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.data());
    if (mipmaps && getenv("XMIP")) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return id;
}

TextureCache::TextureCache() {
    const unsigned char white[4] = {255, 255, 255, 255}, clear[4] = {0, 0, 0, 0};
    white_ = {uploadTexture(1, 1, white, false), 1, 1};
    clear_ = {uploadTexture(1, 1, clear, false), 1, 1};
}

TextureCache::~TextureCache() {
    for (auto& [path, t] : pictures_)
        if (t.id != clear_.id) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &white_.id);
    glDeleteTextures(1, &clear_.id);
}

const Texture& TextureCache::picture(const std::string& path) {
    auto it = pictures_.find(path);
    if (it != pictures_.end()) return it->second;
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    Texture t = clear_;
    bool decoded;
    {
        startup::Span span("decoding pictures");
        decoded = loadPremultipliedPng(path, w, h, rgba);
    }
    if (decoded) {
        startup::Span span("uploading pictures");
        t = {uploadTexture(w, h, rgba.data(), true), w, h};
    } else
        std::fprintf(stderr, "sooth: warning: %s: cannot decode the picture (%s)\n", path.c_str(),
                     IMG_GetError());
    return pictures_.emplace(path, t).first->second;
}

}  // namespace platform::sdl
