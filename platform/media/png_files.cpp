// Reading PNGs a row at a time (so a reduced picture never needs the full-size one in memory)
// and writing screenshots, through libpng.
#include "media/png_files.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/errors.h"
#include "platform/input_file.h"

namespace platform::media {

namespace {

// Everything a decode touches lives here, outside the frame that calls setjmp: libpng reports
// errors by longjmp, which must not skip a destructor or reload a changed local.
struct Job {
    DecodeOptions options;
    DecodedPicture* out = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[200] = {};
    int width = 0, height = 0;
    std::vector<unsigned char> row;       // one decoded row, straight RGBA
    std::vector<std::uint32_t> sums;      // one reduced row being added up, premultiplied
    std::vector<unsigned char> whole;     // the full picture, only for interlaced files
    std::vector<png_bytep> rows;          // its rows
    const unsigned char* data = nullptr;  // the file's bytes, read from at
    std::size_t size = 0, at = 0;
};

void readBytes(png_structp png, png_bytep to, png_size_t count) {
    auto* job = static_cast<Job*>(png_get_io_ptr(png));
    if (count > job->size - job->at) png_error(png, "file ends early");
    std::memcpy(to, job->data + job->at, count);
    job->at += count;
}

void onError(png_structp png, png_const_charp message) {
    auto* job = static_cast<Job*>(png_get_error_ptr(png));
    std::snprintf(job->message, sizeof job->message, "%s", message);
    png_longjmp(png, 1);
}
// Warnings (an odd colour profile, say) do not stop a picture that decodes.
void onWarning(png_structp, png_const_charp) {}

void sizeLevels(DecodedPicture& out, int width, int height, bool mipmaps) {
    std::size_t offset = 0;
    for (;;) {
        out.levels.push_back({width, height, offset});
        offset += std::size_t(width) * std::size_t(height) * 4;
        if (!mipmaps || (width == 1 && height == 1)) break;
        width = std::max(1, width / 2), height = std::max(1, height / 2);
    }
    out.rgba.assign(offset, 0);
}

// c x a / 255 rounded to nearest, without a division.
inline unsigned premultiplied(unsigned c, unsigned a) {
    unsigned t = c * a + 128;
    return (t + (t >> 8)) >> 8;
}

// The AND of a row's alphas: 255 only when every pixel is opaque.
unsigned rowAlphas(const unsigned char* src, int width) {
    unsigned alphas = 255;
    for (int x = 0; x < width; ++x) alphas &= src[x * 4 + 3];
    return alphas;
}

// The row of level 0 that reduced row y lands in.
unsigned char* levelRow(Job& job, int y) {
    const DecodedPicture::Level& level = job.out->levels[0];
    int at = job.options.bottomUp ? level.height - 1 - y : y;
    return job.out->rgba.data() + level.offset + std::size_t(at) * std::size_t(level.width) * 4;
}

// Premultiplies a row of straight RGBA in place.
void premultiplyRow(unsigned char* px, int width) {
    for (int x = 0; x < width; ++x, px += 4) {
        unsigned a = px[3];
        px[0] = static_cast<unsigned char>(premultiplied(px[0], a));
        px[1] = static_cast<unsigned char>(premultiplied(px[1], a));
        px[2] = static_cast<unsigned char>(premultiplied(px[2], a));
    }
}

// Adds one premultiplied row of the file into the reduced row's sums.
void addRow(Job& job, const unsigned char* src) {
    const int k = job.out->reduce, width = job.width;
    std::uint32_t* sum = job.sums.data();
    for (int x0 = 0; x0 < width; x0 += k, sum += 4)
        for (int x = x0, end = std::min(x0 + k, width); x < end; ++x, src += 4)
            for (int c = 0; c < 4; ++c) sum[c] += src[c];
}

// Writes reduced row y as the mean of its sums over rows rows of the file, and clears them.
void emitRow(Job& job, int y, int rows) {
    const int k = job.out->reduce, n = job.out->levels[0].width;
    unsigned char* dst = levelRow(job, y);
    std::uint32_t* sum = job.sums.data();
    auto mean = [&](int x, std::uint32_t count) {
        for (int c = 0; c < 4; ++c) {
            dst[x * 4 + c] = static_cast<unsigned char>((sum[x * 4 + c] + count / 2) / count);
            sum[x * 4 + c] = 0;
        }
    };
    // Whole blocks of a power-of-two count (2x2, 4x4) divide by shifting.
    std::uint32_t whole = std::uint32_t(k * rows);
    int wholeBlocks = job.width / k, shift = std::countr_zero(whole);
    if ((whole & (whole - 1)) == 0) {
        for (int x = 0; x < wholeBlocks; ++x)
            for (int c = 0; c < 4; ++c) {
                dst[x * 4 + c] = static_cast<unsigned char>((sum[x * 4 + c] + whole / 2) >> shift);
                sum[x * 4 + c] = 0;
            }
    } else {
        for (int x = 0; x < wholeBlocks; ++x) mean(x, whole);
    }
    // The last column's block is narrower when the width is not a multiple of k.
    for (int x = wholeBlocks; x < n; ++x) mean(x, std::uint32_t((job.width - x * k) * rows));
}

// One decoded row of the file (straight RGBA, changed in place) into level 0.
void feedRow(Job& job, int y, unsigned char* src) {
    int k = job.out->reduce;
    bool opaque = rowAlphas(src, job.width) == 255;
    job.out->opaque = job.out->opaque && opaque;
    // An opaque row is its own premultiplied form.
    if (!opaque) premultiplyRow(src, job.width);
    if (k == 1) {
        std::memcpy(levelRow(job, y), src, std::size_t(job.width) * 4);
        return;
    }
    addRow(job, src);
    if ((y + 1) % k == 0 || y + 1 == job.height) emitRow(job, y / k, y % k + 1);
}

// Each level the mean of 2x2 pixels of the one above it (the last row or column alone when odd).
void makeSmallerLevels(DecodedPicture& out) {
    for (std::size_t i = 1; i < out.levels.size(); ++i) {
        const auto& from = out.levels[i - 1];
        const auto& to = out.levels[i];
        const unsigned char* src = out.rgba.data() + from.offset;
        unsigned char* dst = out.rgba.data() + to.offset;
        for (int y = 0; y < to.height; ++y) {
            int y0 = std::min(2 * y, from.height - 1), y1 = std::min(2 * y + 1, from.height - 1);
            for (int x = 0; x < to.width; ++x) {
                int x0 = std::min(2 * x, from.width - 1), x1 = std::min(2 * x + 1, from.width - 1);
                auto px = [&](int xx, int yy) {
                    return src + (std::size_t(yy) * std::size_t(from.width) + std::size_t(xx)) * 4;
                };
                const unsigned char *a = px(x0, y0), *b = px(x1, y0), *c = px(x0, y1), *d = px(x1, y1);
                unsigned char* o = dst + (std::size_t(y) * std::size_t(to.width) + std::size_t(x)) * 4;
                for (int ch = 0; ch < 4; ++ch)
                    o[ch] = static_cast<unsigned char>((a[ch] + b[ch] + c[ch] + d[ch] + 2) / 4);
            }
        }
    }
}

// The decode proper; false with job.message set when the file is not a picture we can read.
bool decodeRows(Job& job) {
    png_structp png = job.png;
    png_infop info = job.info;
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    if (w == 0 || h == 0 || w > 16384 || h > 16384) {
        std::snprintf(job.message, sizeof job.message, "picture size out of range");
        return false;
    }
    // Every kind of PNG arrives as 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(w) * 4) {
        std::snprintf(job.message, sizeof job.message, "unsupported pixel layout");
        return false;
    }
    job.width = int(w), job.height = int(h);
    job.out->width = job.width, job.out->height = job.height;
    int k = coverReduction(job.width, job.height, job.options.coverWidth, job.options.coverHeight);
    job.out->reduce = k;
    sizeLevels(*job.out, (job.width + k - 1) / k, (job.height + k - 1) / k, job.options.mipmaps);
    job.sums.assign(std::size_t(job.out->levels[0].width) * 4, 0);
    std::size_t rowBytes = std::size_t(w) * 4;
    if (passes > 1) {
        // Interlaced rows come in several passes: only the whole picture holds a finished row.
        job.whole.resize(rowBytes * h);
        job.rows.resize(h);
        for (png_uint_32 y = 0; y < h; ++y) job.rows[y] = job.whole.data() + rowBytes * y;
        png_read_image(png, job.rows.data());
        for (int y = 0; y < job.height; ++y) feedRow(job, y, job.rows[std::size_t(y)]);
    } else {
        job.row.resize(rowBytes);
        for (int y = 0; y < job.height; ++y) {
            png_read_row(png, job.row.data(), nullptr);
            feedRow(job, y, job.row.data());
        }
    }
    png_read_end(png, nullptr);
    return true;
}

// Holds setjmp: its own locals are never changed after it.
bool guardedDecode(Job& job) {
    if (setjmp(png_jmpbuf(job.png))) return false;
    return decodeRows(job);
}

}  // namespace

DecodedPicture decodePng(const std::string& path, const DecodeOptions& options) {
    std::vector<unsigned char> bytes;
    if (!readWholeFile(path, bytes)) {
        DecodedPicture out;
        out.error = "cannot open the file";
        return out;
    }
    return decodePngBytes(bytes.data(), bytes.size(), options);
}

bool loadPremultipliedPng(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgba) {
    DecodedPicture p = decodePng(path, DecodeOptions{});
    if (p.levels.empty()) return false;
    width = p.width, height = p.height;
    rgba = std::move(p.rgba);
    return true;
}

DecodedPicture decodePngBytes(const unsigned char* data, std::size_t size, const DecodeOptions& options) {
    DecodedPicture out;
    Job job;
    job.options = options;
    job.out = &out;
    job.data = data, job.size = size;
    job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, onError, onWarning);
    if (job.png) job.info = png_create_info_struct(job.png);
    bool ok = false;
    if (job.info) {
        png_set_read_fn(job.png, &job, readBytes);
        ok = guardedDecode(job);
    } else {
        std::snprintf(job.message, sizeof job.message, "out of memory");
    }
    png_destroy_read_struct(&job.png, job.info ? &job.info : nullptr, nullptr);
    if (!ok) {
        out = DecodedPicture{};
        out.error = job.message;
        return out;
    }
    if (options.mipmaps) makeSmallerLevels(out);
    out.visible = visibleBox(out);
    return out;
}

bool readWholeFile(const std::string& path, std::vector<unsigned char>& bytes) {
    // Checked as every input file is: a pipe or a device never blocks or fills memory here.
    try {
        bytes = platform::readInputBytes(path, platform::kPictureFileLimit, "picture");
    } catch (const platform::LoadError&) {
        return false;
    }
    return true;
}

bool pngSize(const unsigned char* data, std::size_t size, int& width, int& height) {
    static const unsigned char kSignature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
    if (size < 24 || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t(data[at]) << 24) | (std::uint32_t(data[at + 1]) << 16) |
               (std::uint32_t(data[at + 2]) << 8) | std::uint32_t(data[at + 3]);
    };
    std::uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
    width = int(w), height = int(h);
    return true;
}

bool pngFileSize(const std::string& path, int& width, int& height) {
    unsigned char header[24];
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
    return f && std::fread(header, 1, sizeof header, f.get()) == sizeof header &&
           pngSize(header, sizeof header, width, height);
}

int coverReduction(int pictureW, int pictureH, int screenW, int screenH) {
    if (screenW <= 0 || screenH <= 0) return 1;
    return std::max(1, std::min(pictureW / screenW, pictureH / screenH));
}

std::string writeRgbPng(const std::string& path, int width, int height, const unsigned char* rgb, bool bottomRowFirst) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB;
    // zlib's fast settings: the same pixels in about a third more bytes, written in well under half
    // the time (the card that Ctrl+S saves from the window took a second, most of it compressing).
    image.flags |= PNG_IMAGE_FLAG_FAST;
    // A negative stride makes libpng read the rows from the last one up.
    png_int_32 stride = png_int_32(width) * 3 * (bottomRowFirst ? -1 : 1);
    bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgb, stride, nullptr) != 0;
    std::string why = ok ? "" : image.message;
    png_image_free(&image);
    return why;
}

PixelBox visibleBox(const DecodedPicture& picture) {
    PixelBox box;
    if (picture.levels.empty()) return box;
    const DecodedPicture::Level& l = picture.levels[0];
    if (picture.opaque) return {0, 0, l.width, l.height};
    box = {l.width, l.height, 0, 0};
    for (int y = 0; y < l.height; ++y) {
        const unsigned char* row = picture.rgba.data() + l.offset + std::size_t(y) * std::size_t(l.width) * 4;
        int first = 0;
        while (first < l.width && row[first * 4 + 3] == 0) ++first;
        if (first == l.width) continue;
        int last = l.width - 1;
        while (row[last * 4 + 3] == 0) --last;
        box.x0 = std::min(box.x0, first), box.x1 = std::max(box.x1, last + 1);
        box.y0 = std::min(box.y0, y), box.y1 = y + 1;
    }
    return box.x1 > 0 ? box : PixelBox{};
}

}  // namespace platform::media
