// Finding asset files and reading the sizes of pictures and the lengths of sounds.
#include "platform/assets.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/errors.h"
#include "platform/input_file.h"

namespace platform {

namespace {
// Sprites and sounds are loaded on first request and kept, so later requests for the same key
// return the same object. Before one is made, its file's header is checked and measured: pngSize
// gives a picture's width and height, wavLength a sound's seconds. A file that fails these checks
// ends in a LoadError that starts with its path.
std::vector<unsigned char> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

// Width and height from the PNG header, without decoding the picture.
std::pair<int, int> pngSize(const std::string& path) {
    // 24 bytes reach just to the end of the height: 8 of signature, 4 of chunk length, 4 of
    // "IHDR", then 4 each for width and height, both big-endian.
    auto h = bytesOf(readInputHead(path, 24, kPictureFileLimit, "file"));
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (h.size() < 24 || std::memcmp(h.data(), sig, 8) != 0 || std::memcmp(h.data() + 12, "IHDR", 4) != 0)
        throw LoadError(path + ": not a PNG picture");
    std::uint32_t w = be32(h.data() + 16), hh = be32(h.data() + 20);
    // The upper bound also keeps the casts to int below from overflowing.
    if (w == 0 || hh == 0 || w > 16384 || hh > 16384) throw LoadError(path + ": picture size out of range");
    return {int(w), int(hh)};
}

// Length in seconds of a PCM WAV file, from its format and data chunks.
double wavLength(const std::string& path) {
    std::vector<unsigned char> all = bytesOf(readInputFile(path, kSoundFileLimit, "file"));
    if (all.size() < 12 || std::memcmp(all.data(), "RIFF", 4) != 0 || std::memcmp(all.data() + 8, "WAVE", 4) != 0)
        throw LoadError(path + ": not a WAV sound");
    std::uint32_t byteRate = 0;
    std::size_t pos = 12;
    while (pos + 8 <= all.size()) {
        std::uint32_t size = le32(all.data() + pos + 4);
        const unsigned char* body = all.data() + pos + 8;
        // The 16 bytes read below must lie both inside the chunk and inside the file.
        if (std::memcmp(all.data() + pos, "fmt ", 4) == 0 && size >= 16 && pos + 8 + 16 <= all.size()) {
            std::uint16_t channels = le16(body + 2);
            std::uint32_t rate = le32(body + 4);
            std::uint16_t bits = le16(body + 14);
            // Worked out from the other fields: 44100 Hz, 2 channels and 16 bits give 44100 * 2 *
            // 2 = 176400 bytes a second.
            byteRate = rate * channels * (bits / 8);
        } else if (std::memcmp(all.data() + pos, "data", 4) == 0) {
            // A data chunk that comes before a usable format cannot be timed, and dividing by zero
            // is avoided by ending in the error below.
            if (byteRate == 0) break;
            // A chunk may claim more bytes than the file holds, so the length counts those really
            // there. At 176400 bytes a second, 352800 bytes last 2.0 seconds.
            std::size_t available = all.size() - (pos + 8);
            return double(std::min<std::size_t>(size, available)) / byteRate;
        }
        pos += 8 + size + (size & 1);
    }
    throw LoadError(path + ": WAV sound without format or data");
}
}  // namespace

Sprite& AssetCache::sprite(const std::string& relative, float pixelsPerUnit) {
    // The scale is part of the key, so one picture used at 100 and at 360 pixels per unit gives
    // two sprites.
    std::string key = relative + "@" + std::to_string(pixelsPerUnit);
    // The empty slot is made before loading. When loading throws, it stays empty and the next
    // request tries again.
    auto& slot = sprites_[key];
    if (!slot) {
        // Written as a negation so that NaN is refused along with zero and negative values.
        if (!(pixelsPerUnit > 0)) throw LoadError(relative + ": pixels per unit must be positive");
        auto [w, h] = pngSize(resolve(relative));
        slot = std::make_unique<Sprite>(resolve(relative), w, h, pixelsPerUnit);
    }
    // The sprite lives on the heap behind its slot, so this reference stays good when more sprites
    // are added.
    return *slot;
}

AudioClip& AssetCache::clip(const std::string& relative) {
    auto& slot = clips_[relative];
    if (!slot) slot = std::make_unique<AudioClip>(resolve(relative), wavLength(resolve(relative)));
    return *slot;
}

}  // namespace platform
