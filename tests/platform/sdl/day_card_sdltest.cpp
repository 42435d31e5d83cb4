// The day's card: its own composition over the revealed screen, the same file all day.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/daily_record.h"
#include "day_card.h"
#include "frame_probe.h"
#include "platform/desktop.h"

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
        runner::DayRequest request{scene, "en", dir.file("prefs.sqlite3"), "", platform::Date::parseIso("2026-06-01")};
        // The first start draws the day, the second repeats it: the card is the same.
        runner::DayTexts first = runner::readDay(request, {});
        runner::writeDayCard(request, first, {}, platform::createOffscreenCapture, {kW, kH}, dir.file("a.png"));
        runner::DayTexts again = runner::readDay(request, {});
        ASSERT_NE(first.date, again.date) << "the second start should show the repeat-view line";
        runner::writeDayCard(request, again, {}, platform::createOffscreenCapture, {kW, kH}, dir.file("b.png"));
        sdl_testing::Frame a = load(dir.file("a.png"));
        EXPECT_EQ(a.width, kW);
        EXPECT_EQ(a.height, kH);
        EXPECT_GT(a.distinctColours(), 50);
        EXPECT_EQ(bytesOf(dir.file("a.png")), bytesOf(dir.file("b.png")));
    }
}

// Rows of the card where text is: pixels near white, which the darkened backdrop never is.
std::vector<int> inkedRows(const sdl_testing::Frame& f) {
    std::vector<int> rows(std::size_t(f.height), 0);
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            const unsigned char* p = f.at(x, y);
            if (p[0] > 235 && p[1] > 235 && p[2] > 235) ++rows[std::size_t(y)];
        }
    return rows;
}

// The card's own composition at its three shapes: the date line in the top fifth, the sentence
// large in the middle, the name at the foot, and no come-back line between them; another sentence
// changes the middle alone, another date line the top alone.
TEST(DayCard, ComposesTheDateTheSentenceLargeAndTheNameAtTheFootWithNoComeBackLine) {
    for (const char* scene : {"ball", "story"})
        for (const auto& size : {std::pair{540, 675}, std::pair{540, 540}, std::pair{540, 960}}) {
            const int w = size.first, h = size.second;
            SCOPED_TRACE(std::string(scene) + " " + std::to_string(w) + "x" + std::to_string(h));
            TempDir dir;
            runner::DayRequest request{scene, "en", dir.file("prefs.sqlite3"), "",
                                       platform::Date::parseIso("2026-06-01")};
            runner::DayTexts day = runner::readDay(request, {});
            runner::DayTexts otherSentence = day, otherDate = day;
            otherSentence.record[app::record_keys::Text] = std::string("Quiet waters run deep");
            otherDate.record[app::record_keys::ForDate] = std::string("Another date line");
            runner::writeDayCard(request, day, {}, platform::createOffscreenCapture, {w, h}, dir.file("day.png"));
            runner::writeDayCard(request, otherSentence, {}, platform::createOffscreenCapture, {w, h},
                                 dir.file("s.png"));
            runner::writeDayCard(request, otherDate, {}, platform::createOffscreenCapture, {w, h}, dir.file("d.png"));
            sdl_testing::Frame card = load(dir.file("day.png")), s = load(dir.file("s.png")),
                               d = load(dir.file("d.png"));
            ASSERT_EQ(card.width, w);
            ASSERT_EQ(card.height, h);
            // Where each change shows: its top and bottom rows and how wide it reaches.
            auto changes = [&](const sdl_testing::Frame& other, int& top, int& bottom, int& left, int& right) {
                top = h, bottom = -1, left = w, right = -1;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        if (std::memcmp(card.at(x, y), other.at(x, y), 3) != 0) {
                            top = std::min(top, y), bottom = std::max(bottom, y);
                            left = std::min(left, x), right = std::max(right, x);
                        }
            };
            int top, bottom, left, right;
            changes(d, top, bottom, left, right);
            EXPECT_LT(bottom, h / 5) << "the date line";
            EXPECT_GE(top, 0);
            changes(s, top, bottom, left, right);
            EXPECT_GT(top, h / 5) << "the sentence";
            EXPECT_LT(bottom, h * 3 / 4) << "the sentence";
            EXPECT_GT(right - left, w / 2) << "the sentence is large";
            // Ink at the foot (the name), none from below the sentence to the foot (no come-back line).
            std::vector<int> rows = inkedRows(card);
            int foot = 0, between = 0;
            for (int y = bottom + 1; y < h; ++y) {
                if (y > h * 17 / 20)
                    foot += rows[std::size_t(y)];
                else
                    between += rows[std::size_t(y)];
            }
            EXPECT_GT(foot, 20) << "the name at the foot";
            EXPECT_EQ(between, 0) << "text between the sentence and the foot";
        }
}

}  // namespace
