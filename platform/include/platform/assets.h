// Pictures and sounds loaded from the asset folder, shared by every object that names them.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/data_folder.h"
#include "platform/math.h"

namespace platform {

// A picture file and how many of its pixels make one scene unit.
class Sprite {
public:
    Sprite(std::string path, int widthPx, int heightPx, float pixelsPerUnit)
        : path_(std::move(path)), widthPx_(widthPx), heightPx_(heightPx), ppu_(pixelsPerUnit) {}
    const std::string& path() const { return path_; }
    int widthPx() const { return widthPx_; }
    int heightPx() const { return heightPx_; }
    float pixelsPerUnit() const { return ppu_; }
    // Full extent of the sprite's bounding box in scene units at unit scale.
    Vector2 boundsSize() const { return {widthPx_ / ppu_, heightPx_ / ppu_}; }

private:
    std::string path_;
    int widthPx_, heightPx_;
    float ppu_;
};

// A sound file and its length in seconds.
class AudioClip {
public:
    AudioClip(std::string path, double lengthSeconds) : path_(std::move(path)), length_(lengthSeconds) {}
    const std::string& path() const { return path_; }
    double length() const { return length_; }

private:
    std::string path_;
    double length_;
};

// Resolves paths relative to the data folder; throws LoadError for a missing or unreadable file.
class AssetCache {
public:
    explicit AssetCache(const DataFolder& data) : data_(data) {}
    // Path of a file below the data folder.
    std::string resolve(const std::string& relative) const { return data_.path(relative); }
    Sprite& sprite(const std::string& relative, float pixelsPerUnit = 100);
    AudioClip& clip(const std::string& relative);
    // Every picture named so far (by the scene as it loaded, and by its components since).
    const std::map<std::string, std::unique_ptr<Sprite>>& sprites() const { return sprites_; }

private:
    const DataFolder& data_;
    std::map<std::string, std::unique_ptr<Sprite>> sprites_;
    std::map<std::string, std::unique_ptr<AudioClip>> clips_;
};

}  // namespace platform
