// Uploading decoded pictures with their levels, and the plain textures.
#include "gl/gl_textures.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "media/picture_decodes.h"
#include "platform/startup_trace.h"

namespace platform::gl {

namespace {

// Leaves the new texture bound, as both callers upload into it straight away. levels must be at
// least 1; upload() turns away a picture without any before getting here.
GLuint newTexture(int levels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL otherwise expects levels down to 1 x 1, and a mipmapped texture lacking some would be
    // incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return id;
}

// Levels first..last of those made on the worker, bottom row first: no GL work beyond the copy.
GLuint uploadPicture(const media::DecodedPicture& p, std::size_t first, std::size_t last) {
    GLuint id = newTexture(int(last - first + 1));
    for (std::size_t i = first; i <= last; ++i) {
        const media::DecodedPicture::Level& l = p.levels[i];
        glTexImage2D(GL_TEXTURE_2D, GLint(i - first), GL_RGBA8, l.width, l.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     p.rgba.data() + l.offset);
    }
    return id;
}

// Level 0's visible box on a level `dropped` halvings smaller: every texel it touches.
media::PixelBox boxOnLevel(const media::PixelBox& box, int dropped) {
    int k = 1 << dropped;
    return {box.x0 / k, box.y0 / k, (box.x1 + k - 1) / k, (box.y1 + k - 1) / k};
}

// The levels of a full chain whose largest is width x height, down to 1x1.
int chainLength(int width, int height) {
    int n = 1;
    for (; width > 1 || height > 1; ++n) width = std::max(1, width / 2), height = std::max(1, height / 2);
    return n;
}

// Within float error, as texelScale's own checks.
constexpr float kScaleSlack = 1.0001f;

// Whether a texture without the decode's `dropped` largest levels, with or without the smaller
// ones, has every level draws of these scales read: the largest it keeps has a texel for every
// pixel they show, and the smaller ones are there unless nothing is drawn smaller than it.
bool suits(const TexelScale& drawn, int dropped, bool chain) {
    float largest = float(1 << dropped);
    return (dropped == 0 || drawn.least * kScaleSlack >= largest) && (chain || drawn.most <= largest * kScaleSlack);
}

// The most of the decode's levels a texture for these draws can leave out, of `levels`.
int levelsToDrop(const TexelScale& drawn, std::size_t levels) {
    int k = 0;
    while (std::size_t(k) + 1 < levels && suits(drawn, k + 1, true)) ++k;
    return k;
}

// The visible box in texture coordinates (its rows are bottom first, as v runs), a texel and a
// half wider each way: the linear filter reaches one texel past a sample's own.
void setVisible(Texture& t, const media::PixelBox& box) {
    // The box is measured in texels of the largest level, so texelsW and texelsH must be set
    // before this. With 100 texels across, a box from 10 to 20 gives u from 0.085 to 0.215.
    float w = float(t.texelsW), h = float(t.texelsH);
    // Nothing visible: a rectangle of no area, rather than the margin drawn around an empty box.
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

// GL takes the bottom row first, so rows are copied in reverse: with height 3, row 0 lands in row
// 2. The caller owns the returned texture.
GLuint uploadTexture(int width, int height, const unsigned char* rgbaTopDown) {
    std::vector<unsigned char> flipped(std::size_t(width) * std::size_t(height) * 4);
    std::size_t row = std::size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(flipped.data() + std::size_t(height - 1 - y) * row, rgbaTopDown + std::size_t(y) * row, row);
    GLuint id = newTexture(1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    return id;
}

void readTextureLevel(GLuint texture, int level, int width, int height, unsigned char* into) {
    GLint bound = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bound);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, into);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(bound));
    glDeleteFramebuffers(1, &framebuffer);
}

// clear_ is more than a picture: an entry whose texture has its id has nothing uploaded yet, a
// test made throughout this class. Entries share that id, so it must not be deleted through one of
// them.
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

// Nothing is decoded again here; entry() compares sizes when each picture is next asked for.
void TextureCache::setScreen(int width, int height) { screenW_ = width, screenH_ = height; }

// Decodes started by picture() count towards kAhead as well, though they are not held back by it:
// with three of them running, no prefetched one starts until fewer than two remain.
void TextureCache::startWaiting() {
    while (decoding_ < kAhead && !waiting_.empty()) {
        const std::string* path = waiting_.front();
        waiting_.pop_front();
        Entry& e = pictures_.at(*path);
        // picture() may have started this one out of turn, which clears the flag but leaves its
        // key in the queue.
        if (e.waiting) startDecoding(*path, e);
    }
}

void TextureCache::startDecoding(const std::string& path, Entry& entry) {
    if (entry.waiting) entry.waiting = false, --waitingCount_;
    media::DecodeOptions o = media::textureOptions(screenW_, screenH_);
    entry.decoding = media::adoptPreload(path, o);
    if (!entry.decoding) entry.decoding = media::submitDecode(path, o, keptLevels(entry));
    ++decoding_;
}

media::KeptLevels TextureCache::keptLevels(const Entry& e) const {
    // Scales counted against the largest level of a decode for another screen choose nothing.
    int k = media::coverReduction(e.texture.width, e.texture.height, screenW_, screenH_);
    if (!e.placed || e.baseW != (e.texture.width + k - 1) / k || e.baseH != (e.texture.height + k - 1) / k) return {};
    int dropped = levelsToDrop(e.drawn, std::size_t(chainLength(e.baseW, e.baseH)));
    return {dropped, !suits(e.drawn, dropped, false)};
}

TextureCache::Entry& TextureCache::entry(const std::string& path, bool now, const Placement* placement) {
    auto it = pictures_.find(path);
    if (it == pictures_.end()) {
        it = pictures_.emplace(path, Entry{}).first;
        Entry& e = it->second;
        e.texture = clear_;
        // The header gives the decode's size for this screen before the decode: the first
        // draws count their scale against it, and fit the picture's shape meanwhile.
        int w = 0, h = 0;
        if (media::pngFileSize(path, w, h)) {
            int k = media::coverReduction(w, h, screenW_, screenH_);
            e.texture.width = w, e.texture.height = h;
            e.baseW = (w + k - 1) / k, e.baseH = (h + k - 1) / k;
        }
        if (now) {
            place(e, placement);
            startDecoding(path, e);
        } else {
            it->second.waiting = true;
            ++waitingCount_;
            waiting_.push_back(&it->first);
            startWaiting();
        }
        return it->second;
    }
    Entry& e = it->second;
    if (e.waiting && now) {
        place(e, placement);
        startDecoding(path, e);
    }
    // Reduced for a smaller screen than this one: decoded again, drawn as it is meanwhile.
    if (e.reduce > 1 && !e.decoding &&
        media::coverReduction(e.texture.width, e.texture.height, screenW_, screenH_) < e.reduce)
        startDecoding(path, e);
    return e;
}

bool TextureCache::place(Entry& e, const Placement* placement) {
    TexelScale s{0, std::numeric_limits<float>::infinity()};
    if (placement && e.baseW > 0 && !everyLevel_) s = texelScale(*placement, float(e.baseW), float(e.baseH));
    bool first = !e.placed;
    if (first) {
        e.drawn = s, e.placed = true;
    } else {
        e.drawn.least = std::min(e.drawn.least, s.least);
        e.drawn.most = std::max(e.drawn.most, s.most);
    }
    if (e.texture.id == clear_.id) return false;
    if (first) {
        // Uploaded ahead with every level: it has what this draw reads, and sheds the rest. Where
        // its largest level stays, the same pixels are drawn until then: shed in a later frame.
        if (levelsToDrop(e.drawn, std::size_t(e.levels)) > 0) {
            keepDrawnLevels(e);
        } else if (!e.shedding) {
            e.shedding = true;
            shedding_.push_back(&e);
        }
        return false;
    }
    return !suits(e.drawn, e.dropped, e.chain);
}

const Texture& TextureCache::picture(const std::string& path, const Placement* placement) {
    Entry& e = entry(path, !peeking_, placement);
    if (peeking_) return e.texture;
    bool lacks = place(e, placement);
    if (lacks && !e.decoding) startDecoding(path, e);
    if (e.decoding && (e.texture.id == clear_.id || lacks)) e.drawnClear = true;
    return e.texture;
}

void TextureCache::prefetch(const std::string& path, const Placement* placement) {
    Entry& e = entry(path, false);
    // Where it will show: decoded again ahead, without waiting, when its texture lacks a level.
    if (placement && place(e, placement) && !e.decoding) startDecoding(path, e);
}

void TextureCache::release(const std::string& path) {
    auto it = pictures_.find(path);
    if (it == pictures_.end() || it->second.decoding || it->second.texture.id == clear_.id) return;
    std::erase(waiting_, &it->first);
    std::erase(shedding_, &it->second);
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
    // Uploaded again with the levels its draws read.
    if (e.shedding) e.shedding = false, std::erase(shedding_, &e);
    // Scales counted against another size (the screen changed) choose nothing: every level.
    int baseW = (p.width + p.reduce - 1) / p.reduce, baseH = (p.height + p.reduce - 1) / p.reduce;
    if (baseW != e.baseW || baseH != e.baseH) e.placed = false;
    e.baseW = baseW, e.baseH = baseH;
    e.visible = p.visible;
    const int total = chainLength(baseW, baseH);
    int dropped = e.placed ? levelsToDrop(e.drawn, std::size_t(total)) : 0;
    bool chain = !e.placed || !suits(e.drawn, dropped, false);
    // Of the levels the worker kept (those the draws before the decode read): a later draw that
    // reads one it left out finds the texture lacking it, and has it decoded again.
    const int lo = p.firstLevel, hi = p.firstLevel + int(p.levels.size()) - 1;
    const int first = std::clamp(dropped, lo, hi), last = chain ? hi : first;
    e.texture = {uploadPicture(p, std::size_t(first - lo), std::size_t(last - lo)), p.width, p.height, 0, 0, p.opaque};
    setLevels(e, first, last == total - 1, last - first + 1);
    e.texture.upload = generation_;
    e.reduce = p.reduce;
}

void TextureCache::setLevels(Entry& e, int dropped, bool chain, int levels) {
    e.dropped = dropped, e.chain = chain, e.levels = levels;
    e.texture.texelsW = std::max(1, e.baseW >> dropped), e.texture.texelsH = std::max(1, e.baseH >> dropped);
    setVisible(e.texture, boxOnLevel(e.visible, dropped));
}

void TextureCache::keepDrawnLevels(Entry& e) {
    int dropped = levelsToDrop(e.drawn, std::size_t(e.levels));
    bool chain = !suits(e.drawn, dropped, false);
    if (dropped == 0 && chain) return;
    int levels = chain ? e.levels - dropped : 1;
    auto sizeOf = [&](int i) {
        return std::pair{std::max(1, e.baseW >> (dropped + i)), std::max(1, e.baseH >> (dropped + i))};
    };
    // Every kept level read out before the old texture goes, and only then the new one made:
    // never both textures at once beside the copy.
    std::vector<std::size_t> offsets;
    std::size_t bytes = 0;
    for (int i = 0; i < levels; ++i) {
        auto [w, h] = sizeOf(i);
        offsets.push_back(bytes);
        bytes += std::size_t(w) * std::size_t(h) * 4;
    }
    std::vector<unsigned char> pixels(bytes);
    // Named before the old one is freed: another id than the old texture's, which what is known
    // of a texture by its id and upload goes by.
    GLuint from = e.texture.id, to = newTexture(levels);
    for (int i = 0; i < levels; ++i) {
        auto [w, h] = sizeOf(i);
        readTextureLevel(from, dropped + i, w, h, pixels.data() + offsets[std::size_t(i)]);
    }
    glDeleteTextures(1, &from);
    glBindTexture(GL_TEXTURE_2D, to);
    e.texture.id = to;
    for (int i = 0; i < levels; ++i) {
        auto [w, h] = sizeOf(i);
        glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data() + offsets[std::size_t(i)]);
    }
    setLevels(e, dropped, chain, levels);
}

void TextureCache::shedOne() {
    if (shedding_.empty()) return;
    Entry& e = *shedding_.front();
    shedding_.pop_front();
    e.shedding = false;
    keepDrawnLevels(e);
}

bool TextureCache::finishDecoding() {
    bool again = uploadFinished();
    if (!again && !preloadsSettled_) {
        preloadsSettled_ = true;
        media::dropPreloadsExcept([this](const std::string& path) { return pictures_.count(path) > 0; });
        // What the first frame drew is decoded before the window next time, the rest after it.
        std::vector<std::string> drawn;
        for (const auto& [path, e] : pictures_)
            if (e.placed) drawn.push_back(path);
        media::rememberFirstFrame(drawn);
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
