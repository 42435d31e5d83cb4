// Pictures as premultiplied-alpha textures with their smaller levels: each file decoded once, by
// the process's decode pool (through the picture cache when one is set), no larger than the
// screen needs, and uploaded a few at a time.
#pragma once

#include <epoxy/gl.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "media/decode_pool.h"
#include "media/png_files.h"

namespace platform::gl {

struct Texture {
    GLuint id = 0;
    int width = 0, height = 0;     // the picture's own size
    int texelsW = 0, texelsH = 0;  // its texture's largest level (smaller when reduced)
    bool opaque = false;           // every pixel at full alpha
    // Texture coordinates (u0, v0, u1, v1) outside which every texel the filter can reach from a
    // magnified draw is fully clear.
    float visible[4] = {0, 0, 1, 1};
};

// Uploads premultiplied RGBA given top row first, without smaller levels (texts, plain colours).
GLuint uploadTexture(int width, int height, const unsigned char* rgbaTopDown);

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The screen drawn on: a picture larger than it both ways is reduced by a whole factor to the
    // smallest size that still covers it, and decoded again if the screen grows past that.
    void setScreen(int width, int height);
    // The picture at this path, to draw now; one not seen before starts decoding and is drawn
    // clear until finishDecoding() has uploaded it.
    const Texture& picture(const std::string& path);
    // While peeking, picture() gives what is uploaded (clear when nothing is yet) without
    // holding the frame back for it.
    void peek(bool on) { peeking_ = on; }
    // Has a picture not drawn yet but likely soon (one faded out, or any the scene can show)
    // decoded, without waiting: in the order asked, no more than kAhead at a time decoded and not
    // yet uploaded, so that decoded pixels do not pile up beside their textures.
    void prefetch(const std::string& path);
    // Frees the picture's texture when it is uploaded (no phase can show it again); asked for
    // later, it is decoded anew.
    void release(const std::string& path);
    // The picture if it is on the GPU already, without loading it; null otherwise.
    const Texture* uploaded(const std::string& path) const;
    // Waits for the pictures drawn clear in this frame and uploads them, with at most one other
    // that has finished meanwhile (bounded work per frame); true when this frame drew one clear
    // and must be drawn again. A file that cannot be decoded is reported once and drawn clear.
    bool finishDecoding();
    // Pictures asked for but not uploaded yet.
    int pending() const { return decoding_ + waitingCount_; }
    // Counts uploads: a frame whose pictures changed is drawn even when nothing else did.
    unsigned generation() const { return generation_; }
    const Texture& white() const { return white_; }
    const Texture& clear() const { return clear_; }
    std::size_t size() const { return pictures_.size(); }

private:
    struct Entry {
        Texture texture;
        int reduce = 1;
        media::DecodePool::Handle decoding;
        bool drawnClear = false;  // asked for while it had no texture yet
        bool waiting = false;     // prefetched, its decode not started yet
    };
    static constexpr int kAhead = 2;
    // The entry of the picture, its decode started now or (now false) in its turn.
    Entry& entry(const std::string& path, bool now);
    void startWaiting();
    void startDecoding(const std::string& path, Entry& entry);
    void upload(const std::string& path, Entry& entry);
    // finishDecoding() but for the early decodes.
    bool uploadFinished();

    std::map<std::string, Entry> pictures_;
    std::deque<const std::string*> waiting_;  // keys of pictures_, in the order prefetched
    int waitingCount_ = 0;
    Texture white_, clear_;
    int screenW_ = 0, screenH_ = 0;
    int decoding_ = 0;
    unsigned generation_ = 0;
    bool peeking_ = false;
    bool preloadsSettled_ = false;  // the first frame is up: early decodes nobody asked for are gone
};

}  // namespace platform::gl
