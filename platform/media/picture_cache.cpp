// The cache's entries: a fixed header, the levels' sizes, then the pixels, with a hash of them.
#include "media/picture_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/input_file.h"
#include "platform/replacing_file.h"

namespace platform::media {

namespace {

// Stores decoded pictures as files, so that a later run can load pixels instead of inflating a
// PNG. decode() hashes the PNG's bytes, works out the reduced size from its header alone and looks
// for the entry of that name. A hit must pass the checks in read(); a miss goes through
// decodePngBytes(), write() and trim(). No pixels stay in the object between calls, so concurrent
// decodes meet only in the folder.
constexpr char kMagic[8] = {'S', 'O', 'O', 'T', 'H', 'P', 'I', 'C'};
constexpr std::uint32_t kVersion = 1;
// kOpaque records what the pixels turned out to be, the other two what the caller asked for; so
// read() masks kOpaque out before comparing, and entry names leave it out.
constexpr std::uint32_t kOpaque = 1, kBottomUp = 2, kMipmaps = 4;

// Written and read as raw memory, so this layout is the file format: 56 bytes without padding, in
// the machine's byte order. A changed field needs a new kVersion, or old entries would be misread.
struct Header {
    char magic[8];
    std::uint32_t version;
    std::uint32_t flags;
    std::uint64_t sourceHash;
    // The PNG's own size and its reduction factor; the reduced sizes follow in the LevelSize list.
    std::int32_t width, height, reduce;
    std::uint32_t levelCount;
    std::uint64_t payloadSize;
    std::uint64_t payloadHash;
};

struct LevelSize {
    std::int32_t width, height;
};

std::uint32_t optionFlags(const DecodeOptions& o) { return (o.bottomUp ? kBottomUp : 0) | (o.mipmaps ? kMipmaps : 0); }

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

}  // namespace

// Entry names and payload checks both rest on this result, so changing the arithmetic orphans the
// entries already on disk.
std::uint64_t contentHash(const unsigned char* data, std::size_t size) {
    // Eight bytes a step, each word mixed before it is folded in.
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    std::uint64_t h = 0xCBF29CE484222325ull ^ (std::uint64_t(size) * kMul);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, data + i, 8);
        w *= kMul;
        w ^= w >> 29;
        h = (h ^ w) * 0x100000001B3ull;
        h ^= h >> 32;
    }
    // The last 0 to 7 bytes go in singly: 20 bytes make two words and four single steps.
    for (; i < size; ++i) h = (h ^ data[i]) * 0x100000001B3ull;
    h ^= h >> 31;
    h *= kMul;
    return h ^ (h >> 29);
}

std::string PictureCache::entryPath(std::uint64_t hash, int width, int height, const DecodeOptions& options) const {
    char name[80];
    // With both options set, a 1920x1080 entry ends in "-1920x1080-6.pic" (2 + 4). trim() finds
    // entries by that extension.
    std::snprintf(name, sizeof name, "%016llx-%dx%d-%u.pic", static_cast<unsigned long long>(hash), width, height,
                  unsigned(optionFlags(options)));
    return folder_ + "/" + name;
}

DecodedPicture PictureCache::decode(const std::string& path, const DecodeOptions& options) const {
    std::vector<unsigned char> bytes;
    if (!readWholeFile(path, bytes)) {
        DecodedPicture out;
        out.error = "cannot open the file";
        return out;
    }
    int fileW = 0, fileH = 0;
    if (folder_.empty() || !pngSize(bytes.data(), bytes.size(), fileW, fileH))
        return decodePngBytes(bytes.data(), bytes.size(), options);
    int k = coverReduction(fileW, fileH, options.coverWidth, options.coverHeight);
    // Rounded up exactly as the decoder sizes level 0, or read() would reject each entry: a
    // 4001x3000 file on a 1920x1080 screen has k = 2 and gives 2001x1500.
    int w = (fileW + k - 1) / k, h = (fileH + k - 1) / k;
    std::uint64_t hash = contentHash(bytes.data(), bytes.size());
    std::string entry = entryPath(hash, w, h, options);
    DecodedPicture out;
    if (read(entry, hash, w, h, options, out)) {
        // Used now: the last entry to go when the folder outgrows its limit.
        utimensat(AT_FDCWD, entry.c_str(), nullptr, 0);
        return out;
    }
    // Replaces the whole picture, since a failed read() may have left levels or pixels in it.
    out = decodePngBytes(bytes.data(), bytes.size(), options);
    // A failed decode has no levels and is not stored, so its error comes up afresh next time.
    if (!out.levels.empty()) {
        write(entry, hash, options, out);
        trim();
    }
    return out;
}

bool PictureCache::read(const std::string& entry, std::uint64_t hash, int width, int height,
                        const DecodeOptions& options, DecodedPicture& out) const {
    // Not waited on, should a pipe stand where the entry was.
    File file(openRegularFile(entry), std::fclose);
    if (!file) return false;
    Header hd{};
    if (std::fread(&hd, sizeof hd, 1, file.get()) != 1) return false;
    // The level count is bounded before it sizes a vector; a 16384-pixel side needs only 15
    // levels.
    if (std::memcmp(hd.magic, kMagic, sizeof kMagic) != 0 || hd.version != kVersion || hd.sourceHash != hash ||
        (hd.flags & ~kOpaque) != optionFlags(options) || hd.levelCount == 0 || hd.levelCount > 32 || hd.reduce < 1)
        return false;
    std::vector<LevelSize> sizes(hd.levelCount);
    if (std::fread(sizes.data(), sizeof(LevelSize), sizes.size(), file.get()) != sizes.size()) return false;
    // The levels must be the chain this decode would make, and fill the payload exactly.
    if (sizes[0].width != width || sizes[0].height != height) return false;
    std::size_t offset = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const LevelSize& l = sizes[i];
        // Each side halves, rounding down but not below 1: 5x3, 2x1, 1x1.
        if (i > 0 &&
            (l.width != std::max(1, sizes[i - 1].width / 2) || l.height != std::max(1, sizes[i - 1].height / 2)))
            return false;
        out.levels.push_back({l.width, l.height, offset});
        offset += std::size_t(l.width) * std::size_t(l.height) * 4;
    }
    const LevelSize& last = sizes.back();
    bool chainEnds = options.mipmaps ? last.width == 1 && last.height == 1 : sizes.size() == 1;
    if (!chainEnds || offset != hd.payloadSize) return false;
    // Allocated only now that the size is known to follow from the dimensions the caller expects,
    // not just from the header's word.
    out.rgba.resize(offset);
    if (std::fread(out.rgba.data(), 1, offset, file.get()) != offset) return false;
    if (std::fgetc(file.get()) != EOF) return false;  // longer than its header says
    if (contentHash(out.rgba.data(), offset) != hd.payloadHash) return false;
    out.width = hd.width, out.height = hd.height, out.reduce = hd.reduce;
    out.opaque = (hd.flags & kOpaque) != 0;
    // Not stored but worked out again; it reads the levels, pixels and opaque flag, so those are
    // filled in first.
    out.visible = visibleBox(out);
    return true;
}

void PictureCache::write(const std::string& entry, std::uint64_t hash, const DecodeOptions& options,
                         const DecodedPicture& p) const {
    // Best effort: a folder that cannot be written only means the next start decodes again.
    std::error_code ignored;
    std::filesystem::create_directories(folder_, ignored);
    // A file of its own per writer, renamed into place whole: a reader never sees half an entry.
    Header hd{};
    std::memcpy(hd.magic, kMagic, sizeof kMagic);
    hd.version = kVersion;
    hd.flags = optionFlags(options) | (p.opaque ? kOpaque : 0);
    hd.sourceHash = hash;
    hd.width = p.width, hd.height = p.height, hd.reduce = p.reduce;
    hd.levelCount = std::uint32_t(p.levels.size());
    hd.payloadSize = p.rgba.size();
    hd.payloadHash = contentHash(p.rgba.data(), p.rgba.size());
    std::vector<LevelSize> sizes;
    // Offsets are left out: read() rebuilds them by adding up the level sizes.
    for (const auto& l : p.levels) sizes.push_back({l.width, l.height});
    auto bytesOf = [](const void* data, std::size_t size) {
        return std::string_view(static_cast<const char*>(data), size);
    };
    try {
        ReplacingFile file(entry);
        file.write(bytesOf(&hd, sizeof hd));
        file.write(bytesOf(sizes.data(), sizes.size() * sizeof(LevelSize)));
        file.write(bytesOf(p.rgba.data(), p.rgba.size()));
        file.commit();
    } catch (const FileWriteError&) {
        // Not kept: the next start decodes again.
    }
}

// Counts only .pic files, so the first-frame lists in the same folder are neither measured nor
// removed. With 70 MiB against a limit of 64 and oldest entries of 4 and 3 MiB, both go and 63 MiB
// stay.
void PictureCache::trim() const {
    struct Entry {
        std::filesystem::path path;
        std::filesystem::file_time_type used;
        std::uintmax_t bytes;
    };
    std::vector<Entry> entries;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(folder_, ec)) {
        std::error_code fileEc;
        if (f.path().extension() != ".pic" || !f.is_regular_file(fileEc)) continue;
        std::uintmax_t bytes = f.file_size(fileEc);
        auto used = f.last_write_time(fileEc);
        // Gone meanwhile: another process trimmed it.
        if (fileEc) continue;
        entries.push_back({f.path(), used, bytes});
        total += bytes;
    }
    if (total <= limitBytes_) return;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    for (const Entry& e : entries) {
        if (total <= limitBytes_) break;
        std::error_code removeEc;
        std::filesystem::remove(e.path, removeEc);
        total -= e.bytes;
    }
}

std::string defaultPictureCacheFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // Only an absolute path counts; a relative one falls through to HOME, and an empty result
    // turns the cache off in decode().
    if (xdg && *xdg == '/') return std::string(xdg) + "/sooth";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::string(home) + "/.cache/sooth";
    return "";
}

}  // namespace platform::media
