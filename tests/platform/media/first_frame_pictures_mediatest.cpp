// The first frame's pictures kept between starts: the next start of the same scene on a screen of
// the same size decodes only those before its window; anything else the list names is ignored.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "media/decode_pool.h"
#include "media/first_frame_pictures.h"
#include "media/picture_decodes.h"
#include "support/temp_dir.h"

using testing_support::TempDir;
namespace media = platform::media;

namespace {

const std::string kPictures = std::string(SOOTH_DATA_DIR) + "/pictures/";
// The order counts: the tests compare whole vectors, so a result holding the right pictures in
// another order fails.
const std::vector<std::string> kScene = {kPictures + "ok_button.png", kPictures + "star_button.png",
                                         kPictures + "close_button.png"};

}  // namespace

TEST(FirstFramePictures, TheListChoosesAmongTheScenesPicturesOnly) {
    TempDir dir;
    const std::string file = dir.file("first.txt");
    struct Case {
        const char* what;
        std::optional<std::vector<std::string>> lines;  // the file's; none: no file
        std::vector<std::string> expected;
    };
    // The list only filters the scene, so the second case writes pictures 2 and 0 and expects 0
    // and 2. When no line matches, the whole scene comes back rather than an empty result.
    const Case cases[] = {
        {"no file: every picture", std::nullopt, kScene},
        {"two of them, in the scene's order", std::vector{kScene[2], kScene[0]}, {kScene[0], kScene[2]}},
        {"a file that is not the scene's is never decoded",
         std::vector<std::string>{"/etc/passwd", kScene[1]},
         {kScene[1]}},
        {"none of the scene's: every picture", std::vector<std::string>{"/etc/passwd", ""}, kScene},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(file);
        if (c.lines) {
            std::ofstream out(file);
            // The stream closes at the end of this block, so the lines are on file before
            // firstFramePictures reads them.
            for (const std::string& line : *c.lines) out << line << "\n";
        }
        EXPECT_EQ(media::firstFramePictures(file, kScene), c.expected);
    }
}

TEST(FirstFramePictures, EachSceneAndScreenSizeHasItsOwnListAndNoFolderKeepsNone) {
    EXPECT_EQ(media::firstFrameFile("", "ball.json", 540, 960), "");
    std::string ball = media::firstFrameFile("/c", "ball.json", 540, 960);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(ball.rfind("/c/first-frame-", 0), 0u);
    EXPECT_NE(ball, media::firstFrameFile("/c", "story.json", 540, 960));
    // Width and height swapped: a name built from their product or their sum would collide here.
    EXPECT_NE(ball, media::firstFrameFile("/c", "ball.json", 960, 540));
    EXPECT_EQ(ball, media::firstFrameFile("/c", "ball.json", 540, 960));
}

TEST(FirstFramePictures, TheNextStartDecodesOnlyWhatTheFirstFrameDrew) {
    TempDir dir;
    media::usePictureCache(dir.path(), 64ull << 20);
    // Returns the scene's pictures that have a preload waiting for this size, in scene order.
    // Taking each job finishes it; the pixels are dropped, since only the job's existence matters
    // here.
    auto preloaded = [&](int w, int h) {
        std::vector<std::string> out;
        for (const std::string& path : kScene)
            if (media::DecodePool::Handle job = media::adoptPreload(path, media::textureOptions(w, h))) {
                media::decodePool().take(job);
                out.push_back(path);
            }
        return out;
    };
    // The first start decodes every picture and keeps what its first frame drew.
    media::preloadFirstFrame("scene.json", kScene, 200, 300);
    EXPECT_EQ(preloaded(200, 300), kScene);
    // The call names neither scene nor size, so it must follow the preloadFirstFrame it belongs
    // to.
    media::rememberFirstFrame({kScene[1]});
    media::preloadFirstFrame("scene.json", kScene, 200, 300);
    EXPECT_EQ(preloaded(200, 300), std::vector<std::string>{kScene[1]});
    // Another screen size has no list yet: every picture.
    media::preloadFirstFrame("scene.json", kScene, 300, 200);
    EXPECT_EQ(preloaded(300, 200), kScene);
    media::dropPreloadsExcept([](const std::string&) { return false; });
    // The cache setting outlives this test, so it is reset before the temporary folder goes out of
    // scope.
    media::usePictureCache("", 0);
}
