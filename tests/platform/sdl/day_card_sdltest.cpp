// The day's card: the revealed screen drawn offscreen, the same file all day, the sentence inked.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "common/daily_record.h"
#include "day_card.h"
#include "frame_probe.h"
#include "platform/desktop.h"
#include "platform/stage.h"

namespace {

using testing_support::TempDir;

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

sdl_testing::Frame load(const std::string& path) {
    sdl_testing::Frame f;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return f;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    f.width = s->w;
    f.height = s->h;
    f.rgba.resize(std::size_t(s->w) * std::size_t(s->h) * 4);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(f.rgba.data() + std::size_t(y) * std::size_t(s->w) * 4,
                    static_cast<unsigned char*>(s->pixels) + std::size_t(y) * std::size_t(s->pitch),
                    std::size_t(s->w) * 4);
    SDL_FreeSurface(s);
    return f;
}

constexpr int kW = 540, kH = 675;

TEST(DayCard, IsAPictureOfTheRequestedSizeAndTheSameFileEveryTimeThatDay) {
    for (const char* scene : {"ball", "story"}) {
        SCOPED_TRACE(scene);
        TempDir dir;
        DayRequest request{scene, "en", dir.file("prefs.sqlite3"), "", platform::Date::parseIso("2026-06-01")};
        // The first start draws the day, the second repeats it: the card is the same.
        DayTexts first = ReadDay(request, {});
        WriteDayCard(request, first, {}, platform::createOffscreenCapture, kW, kH, dir.file("a.png"));
        DayTexts again = ReadDay(request, {});
        ASSERT_NE(first.date, again.date) << "the second start should show the repeat-view line";
        WriteDayCard(request, again, {}, platform::createOffscreenCapture, kW, kH, dir.file("b.png"));
        sdl_testing::Frame a = load(dir.file("a.png"));
        EXPECT_EQ(a.width, kW);
        EXPECT_EQ(a.height, kH);
        EXPECT_GT(a.distinctColours(), 50);
        EXPECT_EQ(bytesOf(dir.file("a.png")), bytesOf(dir.file("b.png")));
    }
}

TEST(DayCard, InksTheSentenceBetweenTheDateLineAndTheComeBackLine) {
    for (const char* scene : {"ball", "story"}) {
        SCOPED_TRACE(scene);
        TempDir dir;
        DayRequest request{scene, "en", dir.file("prefs.sqlite3"), "", platform::Date::parseIso("2026-06-01")};
        DayTexts day = ReadDay(request, {});
        // The same day with another sentence: the two cards differ exactly where the sentence is.
        DayTexts other = day;
        other.record[record_keys::Text] = std::string("Quiet waters run deep");
        WriteDayCard(request, day, {}, platform::createOffscreenCapture, kW, kH, dir.file("day.png"));
        WriteDayCard(request, other, {}, platform::createOffscreenCapture, kW, kH, dir.file("other.png"));
        sdl_testing::Frame a = load(dir.file("day.png")), b = load(dir.file("other.png"));
        ASSERT_EQ(a.width, kW);
        // Only the stage counts: the bars beside it echo the whole stage, blurred.
        const platform::Stage stage = platform::fitStage(kW, kH);
        int top = kH, bottom = -1, changed = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = stage.x; x < stage.x + stage.width; ++x)
                if (std::memcmp(a.at(x, y), b.at(x, y), 3) != 0) {
                    ++changed;
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        EXPECT_GT(changed, kW * kH / 200) << "too little ink";
        // The date line sits above a sixth of the height at most, the come-back line below 60 %.
        EXPECT_GT(top, kH / 6) << top;
        EXPECT_LT(bottom, kH * 6 / 10) << bottom;
    }
}

}  // namespace
