// The decodes started before the window, kept until a texture cache asks for them.
#include "media/picture_decodes.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "media/first_frame_pictures.h"
#include "media/picture_cache.h"
#include "platform/startup_trace.h"

namespace platform::media {

namespace {

// Queues picture decodes on the shared pool and holds the early ones by path until they are
// adopted or dropped. preloadFirstFrame() picks the pictures, preloadPictures() queues them
// through submitDecode(), and adoptPreload() hands each out once. They share one Preloads behind
// its mutex, which submitDecode() takes itself, so no caller may hold it. The cache folder has to
// be set first, because it is read when a decode is queued.
bool sameOptions(const DecodeOptions& a, const DecodeOptions& b) {
    return a.coverWidth == b.coverWidth && a.coverHeight == b.coverHeight && a.bottomUp == b.bottomUp &&
           a.mipmaps == b.mipmaps;
}

// The cache folder and the decodes started before the window, shared by every texture cache.
struct Preloads {
    std::mutex mutex;
    std::string cacheFolder;
    std::uint64_t cacheLimit = 0;
    struct Early {
        DecodeOptions options;
        DecodePool::Handle job;
    };
    std::map<std::string, Early> early;
    // Where the first frame's pictures are kept for the scene preloaded, and what it listed.
    std::string firstFrameFile;
    // Kept sorted, so that comparing it with the pictures drawn ignores their order.
    std::vector<std::string> firstFrame;
};

Preloads& preloads() {
    static Preloads p;
    return p;
}

}  // namespace

DecodeOptions textureOptions(int screenW, int screenH) {
    DecodeOptions o;
    o.coverWidth = screenW, o.coverHeight = screenH;
    o.bottomUp = true;
    o.mipmaps = true;
    return o;
}

void usePictureCache(const std::string& folder, std::uint64_t limitBytes) {
    std::lock_guard lock(preloads().mutex);
    preloads().cacheFolder = folder;
    preloads().cacheLimit = limitBytes;
}

void preloadPictures(const std::vector<std::string>& paths, int screenW, int screenH) {
    DecodeOptions o = textureOptions(screenW, screenH);
    for (const std::string& path : paths) {
        // Queued before the lock is taken: submitDecode() locks the same mutex, which is not
        // recursive.
        DecodePool::Handle job = submitDecode(path, o);
        std::lock_guard lock(preloads().mutex);
        preloads().early[path] = {o, std::move(job)};
    }
}

void preloadFirstFrame(const std::string& sceneFile, const std::vector<std::string>& scenePictures, int screenW,
                       int screenH) {
    std::string file;
    {
        std::lock_guard lock(preloads().mutex);
        file = preloads().firstFrameFile = firstFrameFile(preloads().cacheFolder, sceneFile, screenW, screenH);
    }
    // The list is read from disk between the two locks, not under either.
    std::vector<std::string> first = file.empty() ? scenePictures : firstFramePictures(file, scenePictures);
    {
        std::lock_guard lock(preloads().mutex);
        preloads().firstFrame = first;
        // Only the kept copy is sorted; the decodes are queued in the scene's order.
        std::sort(preloads().firstFrame.begin(), preloads().firstFrame.end());
    }
    preloadPictures(first, screenW, screenH);
}

void rememberFirstFrame(const std::vector<std::string>& drawn) {
    std::vector<std::string> sorted = drawn;
    std::sort(sorted.begin(), sorted.end());
    std::string file;
    {
        std::lock_guard lock(preloads().mutex);
        // Written once a start draws other pictures first than the last one did.
        if (preloads().firstFrameFile.empty() || preloads().firstFrame == sorted) return;
        file = preloads().firstFrameFile;
        // Updated before the write, so a repeated call with the same pictures returns early.
        preloads().firstFrame = sorted;
    }
    writeFirstFrame(file, sorted);
}

void keepLevels(DecodedPicture& p, KeptLevels kept) {
    // Also keeps a failed decode, which has no levels, away from the size() - 1 below.
    if (p.levels.empty() || (kept.first <= 0 && kept.chain)) return;
    std::size_t first = std::min(std::size_t(std::max(kept.first, 0)), p.levels.size() - 1);
    std::size_t last = kept.chain ? p.levels.size() - 1 : first;
    // Levels lie back to back, so the kept ones are a single slice. An 8x8 chain has offsets 0,
    // 256, 320 and 336 in 340 bytes; keeping from level 1 copies bytes 256 to 340, and the offsets
    // become 0, 64 and 80.
    std::size_t from = p.levels[first].offset;
    std::size_t to = last + 1 < p.levels.size() ? p.levels[last + 1].offset : p.rgba.size();
    // Copied into a new vector because erasing in place would keep the old capacity allocated.
    std::vector<unsigned char> rgba(p.rgba.begin() + std::ptrdiff_t(from), p.rgba.begin() + std::ptrdiff_t(to));
    std::vector<DecodedPicture::Level> levels(p.levels.begin() + std::ptrdiff_t(first),
                                              p.levels.begin() + std::ptrdiff_t(last + 1));
    for (DecodedPicture::Level& l : levels) l.offset -= from;
    p.rgba = std::move(rgba);
    p.levels = std::move(levels);
    p.firstLevel += int(first);
}

DecodePool::Handle submitDecode(const std::string& path, const DecodeOptions& o, KeptLevels kept) {
    std::string folder;
    std::uint64_t limit = 0;
    {
        std::lock_guard lock(preloads().mutex);
        folder = preloads().cacheFolder;
        limit = preloads().cacheLimit;
    }
    // The largest level alone is the same without the chain: none is made, nor copied out.
    DecodeOptions options = o;
    // With kept reset to the whole chain, keepLevels() returns at once on the single level.
    if (kept.first <= 0 && !kept.chain) options.mipmaps = false, kept = {};
    // Captured by value, since the job runs after this call returns; a later usePictureCache()
    // does not affect it.
    return decodePool().submit([path, options, kept, cache = PictureCache(folder, limit)] {
        startup::BackgroundSpan span(("decode " + path.substr(path.find_last_of('/') + 1)).c_str());
        DecodedPicture p = cache.decode(path, options);
        keepLevels(p, kept);
        return p;
    });
}

// claimed() runs under the mutex, so it must not call back into functions here that lock it. A
// dropped job still in the pool's queue runs anyway, and its result is freed with the last handle.
void dropPreloadsExcept(const std::function<bool(const std::string& path)>& claimed) {
    Preloads& p = preloads();
    std::lock_guard lock(p.mutex);
    std::erase_if(p.early, [&](const auto& early) { return !claimed(early.first); });
}

DecodePool::Handle adoptPreload(const std::string& path, const DecodeOptions& o) {
    Preloads& p = preloads();
    std::lock_guard lock(p.mutex);
    auto it = p.early.find(path);
    if (it == p.early.end()) return nullptr;
    // Options must match exactly, even where another screen size would reduce the picture equally.
    // The entry goes either way, so a second request gets null.
    DecodePool::Handle job = sameOptions(it->second.options, o) ? it->second.job : nullptr;
    p.early.erase(it);
    return job;
}

}  // namespace platform::media
