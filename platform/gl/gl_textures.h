// Pictures as premultiplied-alpha textures: each file decoded once, by the process's decode pool
// (through the picture cache when one is set), no larger than the screen needs, and uploaded a
// few at a time with only the levels its draws read: none above the largest size it is drawn at,
// none below it when it is never drawn smaller than that.
#pragma once

#include <epoxy/gl.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "gl/texel_scale.h"
#include "media/decode_pool.h"
#include "media/picture_decodes.h"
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
    // The upload that made it (0: the cache's own plain textures): GL gives a freed texture's
    // id to a later one, so an id alone does not tell what the texture holds.
    unsigned upload = 0;
};

// Uploads premultiplied RGBA given top row first, without smaller levels (texts, plain colours).
GLuint uploadTexture(int width, int height, const unsigned char* rgbaTopDown);

// Reads a level of width x height texels of the texture into `into` (RGBA, rows in v order),
// through a framebuffer of its own, which OpenGL ES has as well as the desktop's.
void readTextureLevel(GLuint texture, int level, int width, int height, unsigned char* into);

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The screen drawn on: a picture larger than it both ways is reduced by a whole factor to the
    // smallest size that still covers it, and decoded again if the screen grows past that.
    void setScreen(int width, int height);
    // The picture at this path, to draw now where placement puts it (null: anywhere, at any
    // size); one not seen before starts decoding and is drawn clear until finishDecoding() has
    // uploaded it. Drawn larger, or smaller, than its texture's levels allow, it is decoded again
    // and this frame waits for it, so that every frame shows what the whole picture would.
    const Texture& picture(const std::string& path, const Placement* placement = nullptr);
    // Every level of every picture uploaded from now on, wherever it is drawn: the plain form
    // that dropping levels no draw reads is compared with.
    void keepEveryLevel(bool on) { everyLevel_ = on; }
    // While peeking, picture() gives what is uploaded (clear when nothing is yet) without
    // holding the frame back for it.
    void peek(bool on) { peeking_ = on; }
    // Has a picture not drawn yet but likely soon (one faded out, or any the scene can show)
    // decoded, without waiting: in the order asked, no more than kAhead at a time decoded and not
    // yet uploaded, so that decoded pixels do not pile up beside their textures.
    // Where it will be drawn, when known, chooses its levels as a draw's would.
    void prefetch(const std::string& path, const Placement* placement = nullptr);
    // Frees the picture's texture when it is uploaded (no phase can show it again); asked for
    // later, it is decoded anew.
    void release(const std::string& path);
    // The picture if it is on the GPU already, without loading it; null otherwise.
    const Texture* uploaded(const std::string& path) const;
    // Waits for the pictures drawn clear in this frame and uploads them, with at most one other
    // that has finished meanwhile (bounded work per frame); true when this frame drew one clear
    // and must be drawn again. A file that cannot be decoded is reported once and drawn clear.
    bool finishDecoding();
    // Whether the picture has been asked for, drawn or ahead.
    bool asked(const std::string& path) const { return pictures_.count(path) > 0; }
    // Pictures asked for but not uploaded yet.
    int pending() const { return decoding_ + waitingCount_; }
    // Sheds the levels no draw read from one picture uploaded ahead and drawn since (see
    // place()); once a frame, after it is drawn, so that no frame pays for several.
    void shedOne();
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
        bool drawnClear = false;  // asked for while it had no texture yet, or at a size it lacks
        bool waiting = false;     // prefetched, its decode not started yet
        // The decode's largest level for this screen (before the upload, from the file's header):
        // the texels the scales below count.
        int baseW = 0, baseH = 0;
        // The least and most texels of that level per pixel over every draw so far; until a draw
        // is placed, every level is kept.
        TexelScale drawn{0, 0};
        bool placed = false;
        int dropped = 0;          // the decode's levels above the texture's largest, left out
        bool chain = true;        // the texture has the smaller levels
        int levels = 0;           // the texture's
        media::PixelBox visible;  // the decode's, on its largest level
        bool shedding = false;    // drawn with every level, its unread smaller ones to be shed
    };
    static constexpr int kAhead = 2;
    // The entry of the picture, its decode started now (after counting a draw where placement
    // puts it, so that the decode keeps only the levels the draw reads) or, now false, in its turn.
    Entry& entry(const std::string& path, bool now, const Placement* placement = nullptr);
    // The levels the draws so far read, for a decode starting now; every level before any draw.
    media::KeptLevels keptLevels(const Entry& entry) const;
    // Counts a draw of the entry where placement puts it (null: anywhere); true when its texture
    // lacks a level that draw reads.
    bool place(Entry& entry, const Placement* placement);
    // Copies the levels the draws so far read into a texture of their own, in place of one
    // uploaded with every level before any draw was placed (a picture decoded ahead).
    void keepDrawnLevels(Entry& entry);
    // The texture's visible box and its size from its largest level.
    static void setLevels(Entry& entry, int dropped, bool chain, int levels);
    void startWaiting();
    void startDecoding(const std::string& path, Entry& entry);
    void upload(const std::string& path, Entry& entry);
    // finishDecoding() but for the early decodes.
    bool uploadFinished();

    std::map<std::string, Entry> pictures_;
    std::deque<const std::string*> waiting_;  // keys of pictures_, in the order prefetched
    std::deque<Entry*> shedding_;             // entries of pictures_, in the order first drawn
    int waitingCount_ = 0;
    Texture white_, clear_;
    int screenW_ = 0, screenH_ = 0;
    int decoding_ = 0;
    unsigned generation_ = 0;
    bool peeking_ = false;
    bool everyLevel_ = false;
    bool preloadsSettled_ = false;  // the first frame is up: early decodes nobody asked for are gone
};

}  // namespace platform::gl
