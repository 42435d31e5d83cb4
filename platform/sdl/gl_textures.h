// Pictures as premultiplied-alpha textures, each file decoded and uploaded once.
#pragma once

#include <epoxy/gl.h>

#include <map>
#include <string>
#include <vector>

namespace platform::sdl {

struct Texture {
    GLuint id = 0;
    int width = 0, height = 0;
};

// Premultiplied RGBA pixels, top row first, or false when the file cannot be decoded.
bool loadPremultipliedPng(const std::string& path, int& width, int& height,
                          std::vector<unsigned char>& rgba);

// Uploads premultiplied RGBA given top row first; stored bottom row first, as GL samples it.
GLuint uploadTexture(int width, int height, const unsigned char* rgbaTopDown, bool mipmaps);

class TextureCache {
  public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture at this path; a file that cannot be decoded is reported once and drawn clear.
    const Texture& picture(const std::string& path);
    const Texture& white() const { return white_; }
    const Texture& clear() const { return clear_; }
    std::size_t size() const { return pictures_.size(); }

  private:
    std::map<std::string, Texture> pictures_;
    Texture white_, clear_;
};

}  // namespace platform::sdl
