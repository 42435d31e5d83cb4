// A decode keeping only some of its levels holds exactly those of the whole chain, and no more
// pixels than they need.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "media/decode_pool.h"
#include "media/picture_decodes.h"

using platform::media::DecodedPicture;
using platform::media::KeptLevels;

namespace {

const std::string kPicture = std::string(SOOTH_DATA_DIR) + "/pictures/rating_panel.png";

// Levels first..last of the whole chain, as keepLevels must leave them.
void expectSlice(const DecodedPicture& kept, const DecodedPicture& whole, std::size_t first, std::size_t last) {
    ASSERT_EQ(kept.levels.size(), last - first + 1);
    EXPECT_EQ(kept.firstLevel, int(first));
    EXPECT_EQ(kept.width, whole.width);
    EXPECT_EQ(kept.reduce, whole.reduce);
    EXPECT_EQ(kept.visible.x1, whole.visible.x1);
    std::size_t bytes = 0;
    for (std::size_t i = first; i <= last; ++i) {
        const DecodedPicture::Level &k = kept.levels[i - first], &w = whole.levels[i];
        EXPECT_EQ(k.width, w.width);
        EXPECT_EQ(k.height, w.height);
        std::size_t size = std::size_t(w.width) * std::size_t(w.height) * 4;
        ASSERT_LE(k.offset + size, kept.rgba.size());
        EXPECT_TRUE(std::equal(kept.rgba.begin() + std::ptrdiff_t(k.offset),
                               kept.rgba.begin() + std::ptrdiff_t(k.offset + size),
                               whole.rgba.begin() + std::ptrdiff_t(w.offset)))
            << "level " << i;
        bytes += size;
    }
    EXPECT_EQ(kept.rgba.size(), bytes);
}

TEST(KeptLevels, TheKeptLevelsAreThoseOfTheWholeChainAndNothingElse) {
    const DecodedPicture whole = platform::media::decodePng(kPicture, platform::media::textureOptions(540, 960));
    ASSERT_GT(whole.levels.size(), 4u);
    const std::size_t end = whole.levels.size() - 1;
    struct Case {
        KeptLevels kept;
        std::size_t first, last;
    };
    const Case cases[] = {
        {{0, true}, 0, end},      // everything
        {{2, true}, 2, end},      // the largest two left out
        {{0, false}, 0, 0},       // drawn no smaller than the largest
        {{3, false}, 3, 3},       // one level in the middle
        {{99, false}, end, end},  // past the smallest: the smallest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("first " + std::to_string(c.kept.first) + (c.kept.chain ? " with the chain" : " alone"));
        DecodedPicture p = whole;
        platform::media::keepLevels(p, c.kept);
        expectSlice(p, whole, c.first, c.last);
    }
}

// The largest level alone is decoded without the chain, one in the middle copied out of it.
TEST(KeptLevels, ADecodeOnThePoolKeepsWhatItWasAskedTo) {
    const auto o = platform::media::textureOptions(540, 960);
    const DecodedPicture whole = platform::media::decodePng(kPicture, o);
    for (int first : {0, 1}) {
        SCOPED_TRACE("level " + std::to_string(first) + " alone");
        DecodedPicture kept =
            platform::media::decodePool().take(platform::media::submitDecode(kPicture, o, KeptLevels{first, false}));
        expectSlice(kept, whole, std::size_t(first), std::size_t(first));
    }
}

}  // namespace
