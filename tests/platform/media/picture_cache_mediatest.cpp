// The decoded-picture cache: a hit gives exactly what decoding the file gives; an entry that is
// damaged, cut short, grown or left from another version of the file is ignored and written
// again; a folder that cannot be written only means decoding each time. And the decode pool:
// never more workers than it was given, every job's own result.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <stdexcept>
#include <thread>

#include "media/decode_pool.h"
#include "media/picture_cache.h"
#include "media/picture_decodes.h"
#include "support/temp_dir.h"

using platform::media::DecodedPicture;
using platform::media::DecodeOptions;
using platform::media::DecodePool;
using platform::media::PictureCache;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

const std::string kPicture = std::string(SOOTH_DATA_DIR) + "/pictures/rating_panel.png";

DecodeOptions reducedWithLevels() {
    DecodeOptions o;
    o.coverWidth = 300, o.coverHeight = 200;  // 920x720 reduced by 3
    o.bottomUp = true;
    o.mipmaps = true;
    return o;
}

void expectSame(const DecodedPicture& a, const DecodedPicture& b) {
    EXPECT_TRUE(a.error.empty()) << a.error;
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.reduce, b.reduce);
    EXPECT_EQ(a.opaque, b.opaque);
    ASSERT_EQ(a.levels.size(), b.levels.size());
    for (std::size_t i = 0; i < a.levels.size(); ++i) {
        EXPECT_EQ(a.levels[i].width, b.levels[i].width);
        EXPECT_EQ(a.levels[i].height, b.levels[i].height);
        EXPECT_EQ(a.levels[i].offset, b.levels[i].offset);
    }
    EXPECT_TRUE(a.rgba == b.rgba);
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The one entry file in the folder.
std::string onlyEntry(const std::string& folder) {
    std::vector<std::string> entries;
    for (const auto& e : fs::directory_iterator(folder)) entries.push_back(e.path().string());
    EXPECT_EQ(entries.size(), 1u);
    return entries.empty() ? "" : entries[0];
}

}  // namespace

TEST(PictureCache, AHitGivesWhatDecodingTheFileGives) {
    TempDir dir;
    PictureCache cache(dir.file("cache"));
    DecodedPicture fresh = platform::media::decodePng(kPicture, reducedWithLevels());
    ASSERT_EQ(fresh.reduce, 3);
    expectSame(cache.decode(kPicture, reducedWithLevels()), fresh);  // a miss, stored
    std::string entry = onlyEntry(dir.file("cache"));
    EXPECT_NE(entry.find("-307x240-"), std::string::npos) << entry;  // named by the reduced size
    expectSame(cache.decode(kPicture, reducedWithLevels()), fresh);  // a hit

    // The hit is read from the entry: an entry changed consistently (its pixels' hash too)
    // answers with its own pixels.
    std::string bytes = readAll(entry);
    std::uint32_t levels = 0;
    std::memcpy(&levels, bytes.data() + 36, 4);
    std::size_t payload = 56 + 8 * std::size_t(levels);
    bytes[payload] = char(bytes[payload] ^ 0x55);
    std::uint64_t hash = platform::media::contentHash(reinterpret_cast<const unsigned char*>(bytes.data()) + payload,
                                                      bytes.size() - payload);
    std::memcpy(bytes.data() + 48, &hash, 8);
    writeAll(entry, bytes);
    DecodedPicture hit = cache.decode(kPicture, reducedWithLevels());
    ASSERT_EQ(hit.rgba.size(), fresh.rgba.size());
    EXPECT_EQ(hit.rgba[0], fresh.rgba[0] ^ 0x55);

    // Another size is another entry; so are other options.
    DecodeOptions whole;
    expectSame(cache.decode(kPicture, whole), platform::media::decodePng(kPicture, whole));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("cache")), fs::directory_iterator{}), 2);
}

TEST(PictureCache, WindowSizesCloseToEachOtherShareAnEntryAndTheFolderKeepsToItsLimit) {
    TempDir dir;
    const std::string folder = dir.file("cache");
    const std::string pictures = std::string(SOOTH_DATA_DIR) + "/pictures/";
    auto coverFor = [](int w, int h) {
        DecodeOptions o;
        o.coverWidth = w, o.coverHeight = h;
        o.bottomUp = true;
        return o;
    };
    auto entries = [&] {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
        return names;
    };
    // A full-screen picture for windows of 540x960 and 500x890: both reduce it by 2.
    {
        PictureCache roomy(folder, 1ull << 30);
        roomy.decode(pictures + "space.png", coverFor(540, 960));
        roomy.decode(pictures + "space.png", coverFor(500, 890));
        EXPECT_EQ(entries().size(), 1u);
        fs::remove_all(folder);
    }

    // Room for the two larger of three entries: the one used longest ago goes, though it was
    // written last but one; the one read again stays.
    const std::string a = pictures + "rating_panel.png", b = pictures + "ball_logo.png", c = pictures + "stand.png";
    PictureCache sizing(folder, 1ull << 30);
    std::map<std::string, std::uintmax_t> bytes;
    for (const std::string& p : {a, b, c}) {
        sizing.decode(p, coverFor(300, 200));
        for (const std::string& e : entries())
            if (!bytes.count(e)) bytes[e] = fs::file_size(folder + "/" + e);
    }
    ASSERT_EQ(bytes.size(), 3u);
    fs::remove_all(folder);
    std::uintmax_t total = 0;
    for (const auto& [name, size] : bytes) total += size;
    PictureCache cache(folder, total - 1);
    cache.decode(a, coverFor(300, 200));
    std::string entryA = *entries().begin();
    cache.decode(b, coverFor(300, 200));
    std::string entryB;
    for (const std::string& e : entries())
        if (e != entryA) entryB = e;
    // Their times of use set apart by hand: a file system's clock may give both the same.
    auto now = fs::file_time_type::clock::now();
    fs::last_write_time(folder + "/" + entryA, now - std::chrono::hours(2));
    fs::last_write_time(folder + "/" + entryB, now - std::chrono::hours(1));
    cache.decode(a, coverFor(300, 200));  // a hit: used now
    cache.decode(c, coverFor(300, 200));  // past the limit
    std::set<std::string> left = entries();
    EXPECT_EQ(left.size(), 2u);
    EXPECT_TRUE(left.count(entryA));
    EXPECT_FALSE(left.count(entryB));
    std::uintmax_t kept = 0;
    for (const std::string& e : left) kept += fs::file_size(folder + "/" + e);
    EXPECT_LE(kept, cache.limitBytes());
}

TEST(PictureCache, ABadEntryIsIgnoredAndWrittenAgain) {
    struct Damage {
        const char* what;
        std::string (*apply)(std::string);
    };
    const Damage damages[] = {
        {"a pixel changed",
         [](std::string b) {
             b[b.size() - 100] ^= 0x40;
             return b;
         }},
        {"cut short",
         [](std::string b) {
             b.resize(b.size() / 2);
             return b;
         }},
        {"a byte longer",
         [](std::string b) {
             b += 'x';
             return b;
         }},
        {"another format's header",
         [](std::string b) {
             b[0] = 'X';
             return b;
         }},
        {"a level's size changed",
         [](std::string b) {
             b[60] ^= 1;
             return b;
         }},
        {"empty",
         [](std::string b) {
             b.clear();
             return b;
         }},
    };
    DecodedPicture fresh = platform::media::decodePng(kPicture, reducedWithLevels());
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        TempDir dir;
        PictureCache cache(dir.file("cache"));
        cache.decode(kPicture, reducedWithLevels());
        std::string entry = onlyEntry(dir.file("cache")), good = readAll(entry);
        writeAll(entry, d.apply(good));
        expectSame(cache.decode(kPicture, reducedWithLevels()), fresh);
        EXPECT_TRUE(readAll(entry) == good);
    }
}

// A pipe where the entry was is passed over at once: reading it would wait for a writer for ever.
TEST(PictureCache, APipeInPlaceOfAnEntryIsNotWaitedOn) {
    DecodedPicture fresh = platform::media::decodePng(kPicture, reducedWithLevels());
    TempDir dir;
    PictureCache cache(dir.file("cache"));
    cache.decode(kPicture, reducedWithLevels());
    std::string entry = onlyEntry(dir.file("cache"));
    fs::remove(entry);
    ASSERT_EQ(::mkfifo(entry.c_str(), 0600), 0);
    auto decoded = std::async(std::launch::async, [&] { return cache.decode(kPicture, reducedWithLevels()); });
    // A bound on the hang, not a measurement; a reader stuck in opening the pipe is let go after it.
    bool answered = decoded.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!answered) ::close(::open(entry.c_str(), O_WRONLY | O_NONBLOCK));
    EXPECT_TRUE(answered) << "the cache waited on the pipe";
    expectSame(decoded.get(), fresh);
}

TEST(PictureCache, AChangedFileIsNotAnsweredFromTheOldEntry) {
    TempDir dir;
    PictureCache cache(dir.file("cache"));
    std::string file = dir.file("picture.png");
    fs::copy_file(kPicture, file);
    cache.decode(file, reducedWithLevels());
    // The same name, other pixels: a different content hash.
    fs::copy_file(std::string(SOOTH_DATA_DIR) + "/pictures/logo_en.png", file, fs::copy_options::overwrite_existing);
    expectSame(cache.decode(file, reducedWithLevels()), platform::media::decodePng(file, reducedWithLevels()));
}

TEST(PictureCache, AFolderThatCannotBeWrittenStillDecodes) {
    TempDir dir;
    writeAll(dir.file("file"), "not a folder");
    PictureCache cache(dir.file("file") + "/cache");
    expectSame(cache.decode(kPicture, reducedWithLevels()), platform::media::decodePng(kPicture, reducedWithLevels()));
    // And a file that is not a picture says why, as decoding it does.
    EXPECT_FALSE(cache.decode(dir.file("file"), reducedWithLevels()).error.empty());
    EXPECT_FALSE(cache.decode(dir.file("missing.png"), reducedWithLevels()).error.empty());
}

TEST(DecodePool, NoMoreWorkersThanGivenAndEachJobItsOwnResult) {
    EXPECT_EQ(DecodePool(0).threads(), 1u);
    EXPECT_LE(DecodePool(100000).threads(), std::max(1u, std::thread::hardware_concurrency()));
    EXPECT_EQ(platform::media::decodeThreadsFor(0), 1u);
    EXPECT_EQ(platform::media::decodeThreadsFor(64), 4u);

    DecodePool pool(2);
    std::mutex mutex;
    std::set<std::thread::id> workers;
    std::vector<DecodePool::Handle> jobs;
    jobs.reserve(40);
    for (int i = 0; i < 40; ++i)
        jobs.push_back(pool.submit([&, i] {
            {
                std::lock_guard lock(mutex);
                workers.insert(std::this_thread::get_id());
            }
            DecodedPicture p;
            p.width = i;
            return p;
        }));
    // Taken in reverse: a job still queued runs on the caller instead of waiting its turn.
    for (int i = 39; i >= 0; --i) EXPECT_EQ(pool.take(jobs[std::size_t(i)]).width, i);
    workers.erase(std::this_thread::get_id());
    EXPECT_LE(workers.size(), 2u);
}

// A decode that runs out of memory skips its picture (the caller warns as for any picture it
// cannot decode); anything else a job throws reaches the caller that takes it, whether a worker
// or the caller ran the job, and never ends the process from a worker thread.
TEST(DecodePool, AJobOutOfMemoryIsSkippedAndAnotherFailureIsThrownToTheCaller) {
    DecodePool pool(1);
    for (bool byCaller : {false, true}) {
        SCOPED_TRACE(byCaller ? "run by the caller" : "run by the worker");
        // The worker held busy, so that the caller runs the jobs still queued itself.
        std::atomic<bool> release{!byCaller};
        DecodePool::Handle busy = pool.submit([&] {
            while (!release) std::this_thread::yield();
            return DecodedPicture{};
        });
        DecodePool::Handle full = pool.submit([]() -> DecodedPicture { throw std::bad_alloc(); });
        DecodePool::Handle broken = pool.submit([]() -> DecodedPicture { throw std::runtime_error("broken"); });
        if (!byCaller)
            while (!pool.ready(broken)) std::this_thread::yield();
        DecodedPicture skipped = pool.take(full);
        EXPECT_TRUE(skipped.levels.empty());
        EXPECT_EQ(skipped.error, "out of memory");
        try {
            pool.take(broken);
            ADD_FAILURE() << "the job's exception was not thrown to the caller";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "broken");
        }
        release = true;
        pool.take(busy);
    }
}

TEST(EarlyDecodes, OnlyThoseAskedForOutliveTheDrop) {
    const std::string pictures = std::string(SOOTH_DATA_DIR) + "/pictures/";
    const std::string asked = pictures + "ok_button.png", unasked = pictures + "star_button.png";
    platform::media::preloadPictures({asked, unasked}, 200, 300);
    platform::media::dropPreloadsExcept([&](const std::string& path) { return path == asked; });
    DecodeOptions o = platform::media::textureOptions(200, 300);
    EXPECT_EQ(platform::media::adoptPreload(unasked, o), nullptr);
    DecodePool::Handle kept = platform::media::adoptPreload(asked, o);
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(platform::media::decodePool().take(kept).levels.empty());
}
