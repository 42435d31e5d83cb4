// Pictures decoded row by row: every PNG kind as premultiplied RGBA, reduced by block means to
// cover a screen, with their mipmap chain; screenshots written and read back.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "media/png_files.h"
#include "support/temp_dir.h"

using platform::media::coverReduction;
using platform::media::DecodedPicture;
using platform::media::DecodeOptions;
using platform::media::decodePng;
using testing_support::TempDir;

namespace {

// Writes 8-bit pixels of the colour type given (channels per pixel to match), interlaced or not.
void writePng(const std::string& path, int w, int h, int colourType, bool interlaced,
              const std::vector<unsigned char>& pixels) {
    // A failed ASSERT returns from this helper only, and the calling test runs on. The macro also
    // needs the function to return void.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, colourType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Bytes per row come from the buffer's size, so the channel count need not be passed: 8 bytes
    // of 2x1 RGBA give 8, 15 bytes of 5x3 grey give 5. The buffer must therefore hold exactly h
    // unpadded rows.
    std::size_t row = pixels.size() / std::size_t(h);
    std::vector<png_bytep> rows;
    rows.reserve(h);
    // libpng's row type is not const, but writing only reads the rows.
    for (int y = 0; y < h; ++y) rows.push_back(const_cast<png_bytep>(pixels.data() + row * std::size_t(y)));
    // Takes all the rows at once because Adam7 goes over the picture in several passes; libpng
    // runs them itself.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// All levels share one buffer, each starting at its own offset. y counts stored rows, so in a
// picture decoded with bottomUp, y = 0 is the bottom row.
const unsigned char* pixel(const DecodedPicture& p, int level, int x, int y) {
    const auto& l = p.levels[std::size_t(level)];
    return p.rgba.data() + l.offset + (std::size_t(y) * std::size_t(l.width) + std::size_t(x)) * 4;
}

// The channels are compared as int so that a failure prints numbers, not characters.
void expectPixel(const DecodedPicture& p, int level, int x, int y, std::vector<int> rgba) {
    const unsigned char* px = pixel(p, level, x, y);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(int(px[c]), rgba[std::size_t(c)]) << "level " << level << " at " << x << "," << y << " channel " << c;
}

}  // namespace

TEST(PngFiles, EveryKindOfPngArrivesAsPremultipliedRgba) {
    TempDir dir;
    struct Case {
        const char* name;
        int colourType;
        std::vector<unsigned char> pixels;  // 2x1
        std::vector<int> first, second;
        bool opaque;
    };
    // Colours are multiplied by alpha / 255 and rounded: in the rgba row 128 * 128 / 255 gives 64,
    // and in grey_alpha 100 * 51 / 255 gives 20. A fully clear pixel loses its colour, so 10, 20,
    // 30, 0 becomes four zeros. Kinds with no alpha channel get 255 and count as opaque.
    const Case cases[] = {
        {"rgba", PNG_COLOR_TYPE_RGBA, {255, 128, 0, 128, 10, 20, 30, 0}, {128, 64, 0, 128}, {0, 0, 0, 0}, false},
        {"rgb", PNG_COLOR_TYPE_RGB, {255, 128, 0, 10, 20, 30}, {255, 128, 0, 255}, {10, 20, 30, 255}, true},
        {"grey", PNG_COLOR_TYPE_GRAY, {200, 7}, {200, 200, 200, 255}, {7, 7, 7, 255}, true},
        {"grey_alpha", PNG_COLOR_TYPE_GRAY_ALPHA, {200, 255, 100, 51}, {200, 200, 200, 255}, {20, 20, 20, 51}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = dir.file(std::string(c.name) + ".png");
        writePng(file, 2, 1, c.colourType, false, c.pixels);
        DecodedPicture p = decodePng(file, DecodeOptions{});
        ASSERT_TRUE(p.error.empty()) << p.error;
        ASSERT_EQ(p.levels.size(), 1u);
        EXPECT_EQ(p.width, 2);
        EXPECT_EQ(p.reduce, 1);
        EXPECT_EQ(p.opaque, c.opaque);
        expectPixel(p, 0, 0, 0, c.first);
        expectPixel(p, 0, 1, 0, c.second);
    }
}

TEST(PngFiles, ReducedPicturesAreBlockMeansBottomRowFirstWithTheirSmallerLevels) {
    TempDir dir;
    // 5x3 grey ramp: value 10 * (x + 5 * y); a screen of 2x1 is covered by 3x2 (factor 2).
    std::vector<unsigned char> grey;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) grey.push_back(static_cast<unsigned char>(10 * (x + 5 * y)));
    std::string file = dir.file("ramp.png");
    writePng(file, 5, 3, PNG_COLOR_TYPE_GRAY, false, grey);
    std::string interlacedFile = dir.file("ramp_interlaced.png");
    writePng(interlacedFile, 5, 3, PNG_COLOR_TYPE_GRAY, true, grey);

    DecodeOptions o;
    // 5 / 2 and 3 / 1 give whole factors 2 and 3, and the smaller is used. The sizes then round
    // up, so 5x3 becomes 3x2 and the odd last column and row are kept.
    o.coverWidth = 2, o.coverHeight = 1;
    o.bottomUp = true;
    o.mipmaps = true;
    DecodedPicture p = decodePng(file, o);
    ASSERT_TRUE(p.error.empty()) << p.error;
    EXPECT_EQ(p.reduce, 2);
    ASSERT_EQ(p.levels.size(), 2u);  // 3x2, then 1x1
    EXPECT_EQ(p.levels[0].width, 3);
    EXPECT_EQ(p.levels[0].height, 2);
    // The file's top rows (0-1) are the last stored row; its bottom row (2) alone comes first.
    auto v = [](int x, int y) { return 10 * (x + 5 * y); };
    // Adding half the divisor rounds to nearest: (0 + 10 + 50 + 60 + 2) / 4 = 30. Blocks cut off
    // by the edge are divided by the pixels they really have, so topRight is (40 + 90 + 1) / 2 =
    // 65 and bottomLeft is 105.
    int topLeft = (v(0, 0) + v(1, 0) + v(0, 1) + v(1, 1) + 2) / 4;
    int topRight = (v(4, 0) + v(4, 1) + 1) / 2;  // the narrower last column
    int bottomLeft = (v(0, 2) + v(1, 2) + 1) / 2;
    // Both the width and the height are odd, so this corner block is a single pixel, 140.
    int bottomRight = v(4, 2);
    expectPixel(p, 0, 0, 1, {topLeft, topLeft, topLeft, 255});
    expectPixel(p, 0, 2, 1, {topRight, topRight, topRight, 255});
    expectPixel(p, 0, 0, 0, {bottomLeft, bottomLeft, bottomLeft, 255});
    expectPixel(p, 0, 2, 0, {bottomRight, bottomRight, bottomRight, 255});
    // The 1x1 level: the mean of level 0's first 2x2 pixels.
    int mean = (int(pixel(p, 0, 0, 0)[0]) + pixel(p, 0, 1, 0)[0] + pixel(p, 0, 0, 1)[0] + pixel(p, 0, 1, 1)[0] + 2) / 4;
    // (105 + 125 + 30 + 50 + 2) / 4 = 78. Level sizes halve rounding down, 3x2 to 1x1, so level
    // 0's third column has no part in it.
    expectPixel(p, 1, 0, 0, {mean, mean, mean, 255});

    // An interlaced file gives the very same picture.
    DecodedPicture q = decodePng(interlacedFile, o);
    ASSERT_TRUE(q.error.empty()) << q.error;
    // Compares the whole buffer, so the smaller level must match too.
    EXPECT_EQ(q.rgba, p.rgba);
}

TEST(PngFiles, TheVisibleBoxHoldsEveryPixelThatIsNotFullyClear) {
    TempDir dir;
    // 4x3 RGBA pictures, top row first, given by the alphas of their pixels.
    struct Case {
        const char* name;
        std::vector<int> alphas;
        bool bottomUp;
        platform::media::PixelBox box;
    };
    // x1 and y1 lie one past the last visible pixel: a single pixel at 2,1 gives 2, 1, 3, 2. An
    // alpha of 1 is enough to count. Rows are numbered as stored, so with bottomUp the file's top
    // row is row 2 and its box runs from y 2 to 3. A picture with nothing visible gives all zeros.
    const Case cases[] = {
        {"one pixel", {0, 0, 0, 0, /**/ 0, 0, 9, 0, /**/ 0, 0, 0, 0}, false, {2, 1, 3, 2}},
        {"corners", {1, 0, 0, 0, /**/ 0, 0, 0, 0, /**/ 0, 0, 0, 255}, false, {0, 0, 4, 3}},
        {"top row, rows bottom first", {0, 5, 5, 0, /**/ 0, 0, 0, 0, /**/ 0, 0, 0, 0}, true, {1, 2, 3, 3}},
        {"all clear", {0, 0, 0, 0, /**/ 0, 0, 0, 0, /**/ 0, 0, 0, 0}, false, {0, 0, 0, 0}},
        {"opaque", std::vector<int>(12, 255), false, {0, 0, 4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> rgba;
        for (int a : c.alphas) rgba.insert(rgba.end(), {200, 100, 50, static_cast<unsigned char>(a)});
        std::string file = dir.file("box.png");
        writePng(file, 4, 3, PNG_COLOR_TYPE_RGBA, false, rgba);
        DecodeOptions o;
        o.bottomUp = c.bottomUp;
        DecodedPicture p = decodePng(file, o);
        ASSERT_TRUE(p.error.empty()) << p.error;
        EXPECT_EQ(p.visible.x0, c.box.x0);
        EXPECT_EQ(p.visible.y0, c.box.y0);
        EXPECT_EQ(p.visible.x1, c.box.x1);
        EXPECT_EQ(p.visible.y1, c.box.y1);
    }
}

TEST(PngFiles, AFileThatIsNoPictureSaysWhy) {
    TempDir dir;
    std::string file = dir.file("broken.png");
    // The text begins with the PNG signature, so a check of the signature alone would accept it.
    // The temporary stream closes at the end of the statement, which puts the bytes in the file
    // before decodePng opens it.
    std::ofstream(file) << "\x89PNG\r\n\x1a\n but then nothing a decoder can use";
    for (const std::string& path : {file, dir.file("missing.png")}) {
        DecodedPicture p = decodePng(path, DecodeOptions{});
        // A failure leaves no half-filled picture behind, only the error text.
        EXPECT_TRUE(p.levels.empty());
        EXPECT_TRUE(p.rgba.empty());
        EXPECT_FALSE(p.error.empty()) << path;
    }
}

TEST(PngFiles, TheReductionStillCoversTheScreen) {
    struct Case {
        int pw, ph, sw, sh, reduce;
    };
    // The factor is the smaller whole quotient of the two sides: 1080 / 360 = 3 and 1920 / 480 = 4
    // give 3. At 540x1200 the height allows only 1920 / 1200 = 1, so nothing is reduced. A picture
    // smaller than the screen, or a screen of 0x0, also gives 1.
    const Case cases[] = {
        {1080, 1920, 540, 960, 2}, {1080, 1920, 540, 1200, 1}, {1080, 1920, 1080, 1920, 1}, {4320, 7680, 1080, 1920, 4},
        {512, 512, 540, 960, 1},   {1080, 1920, 0, 0, 1},      {1080, 1920, 360, 480, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(coverReduction(c.pw, c.ph, c.sw, c.sh), c.reduce)
            << c.pw << "x" << c.ph << " on " << c.sw << "x" << c.sh;
}

TEST(PngFiles, ScreenshotsReadBackPixelForPixel) {
    TempDir dir;
    const std::vector<unsigned char> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 250, 251, 252, 9, 99, 199};
    std::string file = dir.file("shot.png");
    // An empty string means success; otherwise the result says what failed.
    ASSERT_EQ(platform::media::writeRgbPng(file, 3, 2, rgb.data()), "");
    DecodedPicture p = decodePng(file, DecodeOptions{});
    ASSERT_TRUE(p.error.empty()) << p.error;
    for (int i = 0; i < 6; ++i)
        expectPixel(p, 0, i % 3, i / 3,
                    {rgb[std::size_t(i) * 3], rgb[std::size_t(i) * 3 + 1], rgb[std::size_t(i) * 3 + 2], 255});
    // Given bottom row first (as GL reads a frame), the file still starts with the top row.
    ASSERT_EQ(platform::media::writeRgbPng(file, 3, 2, rgb.data(), true), "");
    DecodedPicture flipped = decodePng(file, DecodeOptions{});
    for (int i = 0; i < 6; ++i) {
        // Finds the source pixel with the two rows swapped: for i = 0 it is (1 * 3 + 0) * 3 = 9,
        // so the file's top left pixel is 1, 2, 3, the first of the second row given.
        std::size_t from = std::size_t((1 - i / 3) * 3 + i % 3) * 3;
        expectPixel(flipped, 0, i % 3, i / 3, {rgb[from], rgb[from + 1], rgb[from + 2], 255});
    }
    // Missing parent folders are not created; the write reports an error.
    EXPECT_NE(platform::media::writeRgbPng(dir.file("no/such/folder/shot.png"), 3, 2, rgb.data()), "");
}
