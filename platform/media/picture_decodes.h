// Decodes of pictures for textures, shared by the whole process: the picture cache's folder and
// the decodes started before any window exists, for the texture caches to adopt.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "media/decode_pool.h"
#include "media/png_files.h"

namespace platform::media {

// How a texture's picture is decoded for a screen of this size: reduced to still cover it, rows
// bottom first as GL samples them, with its smaller levels.
DecodeOptions textureOptions(int screenW, int screenH);

// Where decoded pictures are kept between runs (see PictureCache), and the most bytes the folder
// holds; empty, the default, keeps none. Set before the first picture is decoded.
void usePictureCache(const std::string& folder, std::uint64_t limitBytes);

// Starts decoding these files for a screen of this size before any window exists, so that the
// decodes run while the window and its context are made; a texture cache for that screen size
// adopts them instead of decoding again.
void preloadPictures(const std::vector<std::string>& paths, int screenW, int screenH);

// Starts decoding, of the scene's pictures, those its first frame drew at the last start on a
// screen of this size (every one the first time; see first_frame_pictures.h), and keeps the scene
// for rememberFirstFrame().
void preloadFirstFrame(const std::string& sceneFile, const std::vector<std::string>& scenePictures, int screenW,
                       int screenH);

// Keeps the pictures the first frame drew, for the next start of the scene preloadFirstFrame()
// named; without one (no cache folder, nothing preloaded) nothing is kept.
void rememberFirstFrame(const std::vector<std::string>& drawn);

// The levels of a decode's chain a texture keeps: from level `first`, and every smaller one too
// when `chain`.
struct KeptLevels {
    int first = 0;
    bool chain = true;
};

// Leaves out the picture's levels outside `kept`, freeing their pixels: the kept ones are exactly
// those of the whole chain.
void keepLevels(DecodedPicture& picture, KeptLevels kept);

// Queues the file's decode on the process's pool, through the picture cache when one is set
// (which keeps the whole chain); the worker then keeps only the levels `kept` names, so that a
// decode waiting for its upload holds no pixels the texture will not.
DecodePool::Handle submitDecode(const std::string& path, const DecodeOptions& options, KeptLevels kept = {});

// The early decode of this file, taken out of the list, when it was for the same options; null
// otherwise.
DecodePool::Handle adoptPreload(const std::string& path, const DecodeOptions& options);

// Lets go of the early decodes of the files that claimed() says nobody has asked for: once the
// first frame is up, a picture it did not need (another language's, one of a part of the scene
// that never shows) no longer holds its pixels. One asked for later is decoded then.
void dropPreloadsExcept(const std::function<bool(const std::string& path)>& claimed);

}  // namespace platform::media
