// Decoding pictures on worker threads, uploading them with their levels, and the plain textures.
#include "sdl/gl_textures.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/startup_trace.h"
#include "sdl/picture_cache.h"

namespace platform::sdl {

namespace {

// Turns picture files into GL textures while drawing goes on. A path first gets the shared clear
// texture; its decode is adopted from preloadPictures, submitted at once, or queued while kAhead
// or more are running, and finishDecoding later uploads the pixels. Workers only decode: the GL
// calls stay with the caller, whose context must be current. Across TextureCache, a texture id
// equal to clear_'s means that nothing has been uploaded for that path.
GLuint newTexture(int levels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    // Stays bound on return, as the callers' glTexImage2D acts on the bound texture.
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Without this limit GL expects levels down to 1x1, and a mipmapped texture with a shorter
    // chain would be incomplete.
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

// The visible box in texture coordinates (its rows are bottom first, as v runs), a texel and a
// half wider each way: the linear filter reaches one texel past a sample's own.
void setVisible(Texture& t, const PixelBox& box) {
    float w = float(t.texelsW), h = float(t.texelsH);
    if (box.x1 <= box.x0 || box.y1 <= box.y0) {
        std::fill(std::begin(t.visible), std::end(t.visible), 0.0f);
        return;
    }
    // In a level 100 texels wide, a box from 10 to 20 gives 0.085 on the left and 0.215 on the
    // right.
    t.visible[0] = std::max(0.0f, (float(box.x0) - 1.5f) / w);
    t.visible[1] = std::max(0.0f, (float(box.y0) - 1.5f) / h);
    t.visible[2] = std::min(1.0f, (float(box.x1) + 1.5f) / w);
    t.visible[3] = std::min(1.0f, (float(box.y1) + 1.5f) / h);
}

DecodeOptions textureOptions(int screenW, int screenH) {
    DecodeOptions o;
    o.coverWidth = screenW, o.coverHeight = screenH;
    o.bottomUp = true;
    o.mipmaps = true;
    return o;
}

// Has to compare each field that textureOptions sets, or a preload made for another screen could
// be adopted.
bool sameOptions(const DecodeOptions& a, const DecodeOptions& b) {
    return a.coverWidth == b.coverWidth && a.coverHeight == b.coverHeight &&
           a.bottomUp == b.bottomUp && a.mipmaps == b.mipmaps;
}

// The cache folder and the decodes started before the window, shared by every texture cache.
struct Preloads {
    std::mutex mutex;
    std::string cacheFolder;
    struct Early {
        DecodeOptions options;
        DecodePool::Handle job;
    };
    std::map<std::string, Early> early;
};

Preloads& preloads() {
    static Preloads p;
    return p;
}

DecodePool::Handle submitDecode(const std::string& path, const DecodeOptions& o) {
    // The folder is copied under a short lock, so the job carries its own cache and never touches
    // the shared state.
    std::string folder;
    {
        std::lock_guard lock(preloads().mutex);
        folder = preloads().cacheFolder;
    }
    return decodePool().submit([path, o, cache = PictureCache(folder)] {
        startup::BackgroundSpan span(("decode " + path.substr(path.find_last_of('/') + 1)).c_str());
        return cache.decode(path, o);
    });
}

// The early decode of this file, taken out of the list, when it was for the same screen.
DecodePool::Handle adoptPreload(const std::string& path, const DecodeOptions& o) {
    Preloads& p = preloads();
    std::lock_guard lock(p.mutex);
    auto it = p.early.find(path);
    if (it == p.early.end()) return nullptr;
    DecodePool::Handle job = sameOptions(it->second.options, o) ? it->second.job : nullptr;
    // Removed whether it matched or not, so a preload serves at most once and a later decode for a
    // larger screen is a new one.
    p.early.erase(it);
    return job;
}

}  // namespace

// The folder is read when a decode is submitted, so set it before preloadPictures; jobs already
// submitted keep the one they copied.
void usePictureCache(const std::string& folder) {
    std::lock_guard lock(preloads().mutex);
    preloads().cacheFolder = folder;
}

void preloadPictures(const std::vector<std::string>& paths, int screenW, int screenH) {
    DecodeOptions o = textureOptions(screenW, screenH);
    for (const std::string& path : paths) {
        // Submitted before the lock is taken: submitDecode locks the same mutex, which one thread
        // cannot lock twice.
        DecodePool::Handle job = submitDecode(path, o);
        std::lock_guard lock(preloads().mutex);
        preloads().early[path] = {o, std::move(job)};
    }
}

bool loadPremultipliedPng(const std::string& path, int& width, int& height,
                          std::vector<unsigned char>& rgba) {
    DecodedPicture p = decodePng(path, DecodeOptions{});
    if (p.levels.empty()) return false;
    width = p.width, height = p.height;
    rgba = std::move(p.rgba);
    return true;
}

// Flipped because GL takes the first row as the bottom one: of three rows, row 0 lands in row 2.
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
    // A decode still running finishes on its worker and is dropped there.
    for (auto& [path, e] : pictures_)
        if (e.texture.id != clear_.id) glDeleteTextures(1, &e.texture.id);
    glDeleteTextures(1, &white_.id);
    // Entries still on this shared texture were skipped above, so it is deleted once, here.
    glDeleteTextures(1, &clear_.id);
}

// Starts nothing by itself: entry compares a picture with the new size when it is next asked for.
void TextureCache::setScreen(int width, int height) { screenW_ = width, screenH_ = height; }

void TextureCache::startWaiting() {
    while (decoding_ < kAhead && !waiting_.empty()) {
        // Points at a key inside pictures_, whose nodes never move; release takes the pointer out
        // before erasing the entry.
        const std::string* path = waiting_.front();
        waiting_.pop_front();
        Entry& e = pictures_.at(*path);
        // An entry that picture() started meanwhile is still in the queue and is passed over.
        if (e.waiting) startDecoding(*path, e);
    }
}

void TextureCache::startDecoding(const std::string& path, Entry& entry) {
    if (entry.waiting) entry.waiting = false, --waitingCount_;
    DecodeOptions o = textureOptions(screenW_, screenH_);
    entry.decoding = adoptPreload(path, o);
    if (!entry.decoding) entry.decoding = submitDecode(path, o);
    ++decoding_;
}

// With now set, the decode starts even beyond kAhead; otherwise a new path queues. A picture
// reduced by 4 is decoded again once the screen asks for a reduction of only 2.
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
        coverReduction(e.texture.width, e.texture.height, screenW_, screenH_) < e.reduce)
        startDecoding(path, e);
    return e;
}

const Texture& TextureCache::picture(const std::string& path) {
    Entry& e = entry(path, !peeking_);
    // The mark makes finishDecoding wait for this decode; while peeking, a new path is only queued
    // and no mark is left.
    if (e.decoding && e.texture.id == clear_.id && !peeking_) e.drawnClear = true;
    return e.texture;
}

void TextureCache::prefetch(const std::string& path) { entry(path, false); }

void TextureCache::release(const std::string& path) {
    auto it = pictures_.find(path);
    // Nothing to free without an upload of its own, and a running decode still needs its entry.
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
    DecodedPicture p;
    {
        startup::Span span("waiting for decodes");
        p = decodePool().take(e.decoding);
    }
    e.decoding.reset();
    --decoding_;
    ++generation_;
    e.drawnClear = false;
    if (p.levels.empty()) {
        if (e.texture.id == clear_.id)
            std::fprintf(stderr, "sooth: warning: %s: cannot decode the picture (%s)\n",
                         path.c_str(), p.error.c_str());
        // An older texture stays in use if there is one; otherwise the entry stays clear with
        // reduce at 1, so it is not decoded again.
        return;
    }
    startup::Span span("uploading pictures");
    if (e.texture.id != clear_.id) glDeleteTextures(1, &e.texture.id);
    e.texture = {uploadPicture(p), p.width, p.height, p.levels[0].width, p.levels[0].height,
                 p.opaque};
    // Has to follow the assignment above, as it divides by texelsW and texelsH.
    setVisible(e.texture, p.visible);
    e.reduce = p.reduce;
}

// Pictures drawn clear are all waited for and uploaded in this call; of the others, one per call
// and only when ready, so two finished prefetches take two calls. Returns true if some picture had
// been drawn clear, even when its decode failed.
bool TextureCache::finishDecoding() {
    startWaiting();
    if (decoding_ == 0) return false;
    bool drewClear = false, uploadedAhead = false;
    for (auto& [path, e] : pictures_) {
        if (!e.decoding) continue;
        if (e.drawnClear) {
            drewClear = true;
            upload(path, e);
        } else if (!uploadedAhead && decodePool().ready(e.decoding)) {
            // One picture ahead a frame: uploading is a copy the frame pays for.
            uploadedAhead = true;
            upload(path, e);
        }
    }
    return drewClear;
}

}  // namespace platform::sdl
