// PNG files in and out through libpng: pictures decoded row by row into premultiplied RGBA.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform::media {

// A box of pixels: x0, y0 inclusive, x1, y1 exclusive, rows in the order the picture holds them.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct DecodedPicture {
    int width = 0, height = 0;  // the file's own size
    int reduce = 1;             // the factor level 0 is smaller by
    bool opaque = true;         // no pixel lets anything behind it show
    // Level 0's pixels outside this box are fully clear (all zero when every pixel is).
    PixelBox visible;
    // Level 0 is the picture reduced by a whole factor, each pixel the mean of a block of the
    // file's; the smaller levels halve it down to 1x1, as a GL mipmap chain.
    struct Level {
        int width = 0, height = 0;
        std::size_t offset = 0;  // into rgba
    };
    std::vector<Level> levels;
    // The chain's levels above levels[0] left out (keepLevels): levels[0] is the chain's level
    // firstLevel. The visible box stays the chain's level 0's.
    int firstLevel = 0;
    std::vector<unsigned char> rgba;  // premultiplied, rows in the order asked for
    std::string error;                // why the file could not be decoded; empty on success
};

struct DecodeOptions {
    // The screen the picture must still cover once reduced; 0 keeps the file's size.
    int coverWidth = 0, coverHeight = 0;
    bool bottomUp = false;  // rows bottom first, as GL samples them
    bool mipmaps = false;   // the smaller levels too
};

// The smallest box of level 0 outside which every pixel is fully clear (for DecodedPicture).
PixelBox visibleBox(const DecodedPicture& picture);

// Decodes the file; on failure the result holds no levels and says why. Safe on any thread.
DecodedPicture decodePng(const std::string& path, const DecodeOptions& options);

// Premultiplied RGBA pixels at the file's size, top row first, or false when the file cannot be
// decoded.
bool loadPremultipliedPng(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgba);

// The same from the file's bytes in memory.
DecodedPicture decodePngBytes(const unsigned char* data, std::size_t size, const DecodeOptions& options);
// The whole file; false when it cannot be read.
bool readWholeFile(const std::string& path, std::vector<unsigned char>& bytes);
// The size a PNG's header gives, without decoding it; false when the bytes are not a PNG.
bool pngSize(const unsigned char* data, std::size_t size, int& width, int& height);
// The same from the file's first bytes; false when it cannot be read or is not a PNG.
bool pngFileSize(const std::string& path, int& width, int& height);

// The largest whole factor that still leaves the picture covering a screen of this size.
int coverReduction(int pictureW, int pictureH, int screenW, int screenH);

// Writes opaque RGB pixels (rows packed, top row first unless bottomRowFirst), compressed for
// speed rather than size; returns why it could not, or empty.
std::string writeRgbPng(const std::string& path, int width, int height, const unsigned char* rgb,
                        bool bottomRowFirst = false);

}  // namespace platform::media
