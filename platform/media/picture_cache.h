// Reduced, decoded pictures kept on disk between runs, so that a second start reads their pixels
// instead of inflating the PNGs again. Each entry is named by the PNG's content hash and the size
// it was reduced to (a whole factor of the file's, so window sizes close to each other share an
// entry); an entry that is damaged or does not match is ignored and written again, and the folder
// may be deleted at any time. The folder is held to a size limit: once a new entry takes it past
// the limit, the entries used longest ago go first (an entry read is an entry used).
#pragma once

#include <cstdint>
#include <string>

#include "media/png_files.h"

namespace platform::media {

// A 64-bit hash of the bytes (not for security: it tells one picture file from another).
std::uint64_t contentHash(const unsigned char* data, std::size_t size);

class PictureCache {
public:
    static constexpr std::uint64_t kDefaultLimitBytes = 64ull << 20;
    // An empty folder keeps nothing: every picture is decoded from its file.
    explicit PictureCache(std::string folder, std::uint64_t limitBytes = kDefaultLimitBytes)
        : folder_(std::move(folder)), limitBytes_(limitBytes) {}
    const std::string& folder() const { return folder_; }
    std::uint64_t limitBytes() const { return limitBytes_; }
    // The file decoded as decodePng would, read from the cache when it holds a sound entry for
    // these bytes and options, decoded and stored otherwise.
    DecodedPicture decode(const std::string& path, const DecodeOptions& options) const;
    // The entry's file for a picture of this hash reduced to width x height.
    std::string entryPath(std::uint64_t hash, int width, int height, const DecodeOptions& options) const;

private:
    bool read(const std::string& entry, std::uint64_t hash, int width, int height, const DecodeOptions& options,
              DecodedPicture& out) const;
    void write(const std::string& entry, std::uint64_t hash, const DecodeOptions& options,
               const DecodedPicture& picture) const;
    // Removes the entries used longest ago until the folder's entries fit the limit.
    void trim() const;
    std::string folder_;
    std::uint64_t limitBytes_;
};

// $XDG_CACHE_HOME/sooth, else ~/.cache/sooth; empty when neither is set.
std::string defaultPictureCacheFolder();

}  // namespace platform::media
