// Both screens drawn at the moment their prediction is revealed: the prediction shows as ink
// in its own rectangle, and the picture around it is a scene, not one flat colour.
#include <gtest/gtest.h>

#include <set>

#include "ball/ball_texts.h"
#include "frame_probe.h"
#include "media/text_layout.h"
#include "platform/data_folder.h"
#include "story/story_texts.h"

using namespace sdl_testing;
using testing_support::TestWorld;
using testing_support::WorldOptions;

namespace {

struct Reveal {
    const char* scene;
    const char* lang;
    const char* input;
    int frame;
    const char* prediction;  // the text object that shows it
};

const Reveal kReveals[] = {
    {"ball", "en", "tap@500", 650, "create"},
    {"ball", "zh", "tap@500", 650, "create"},
    {"ball", "hi", "tap@500", 650, "create"},
    {"story", "en", "tap@200,tap@700:Sphere", 1300, "Predsk"},
    {"story", "th", "tap@200,tap@700:Sphere", 1300, "Predsk"},
    {"story", "ja", "tap@200,tap@700:Sphere", 1300, "Predsk"},
};

}  // namespace

TEST(SdlScreens, EachScreenAtItsRevealShowsThePredictionInked) {
    constexpr int kW = 540, kH = 960;
    platform::sdl::OffscreenTarget target(kW, kH);
    for (const Reveal& r : kReveals) {
        SCOPED_TRACE(std::string(r.scene) + " " + r.lang);
        WorldOptions o = worldOptions(r.scene, kW, kH);
        o.lang = r.lang;
        o.input = r.input;
        TestWorld w(o);
        w.runUntil(r.frame);
        auto& text = w.get<platform::UIText>(r.prediction);
        ASSERT_FALSE(text.text.empty());
        ASSERT_GT(text.color.a, 0.9f);
        Frame shown = draw(target, w);
        EXPECT_GT(shown.distinctColours(), 100);

        // The same frame without the prediction: what differs inside its rectangle is its ink.
        platform::Color kept = text.color;
        text.color.a = 0;
        Frame hidden = draw(target, w);
        text.color = kept;
        platform::ScreenRect rect = w.get<platform::UIRect>(r.prediction).screenRect(kW, kH);
        int ink = shown.changedPixels(hidden, rect);
        EXPECT_GT(ink, int(rect.w * rect.h) / 50);
        // Nothing of it spills far outside: wrapped inside its width, centred in its rectangle.
        platform::ScreenRect wide{rect.x - 12, rect.y - 200, rect.w + 24, rect.h + 400};
        EXPECT_EQ(shown.changedPixels(hidden, {0, 0, float(kW), float(kH)}), shown.changedPixels(hidden, wide));
    }
}

namespace {
// Every language code the screens' tables name, and one they do not (the English default).
std::set<std::string> languagesOf(const app::BallTexts& ball, const app::StoryTexts& story) {
    std::set<std::string> codes = {"en"};
    for (const std::vector<std::string>& table :
         {ball.interface.codes(), ball.firstView.codes(), ball.repeatView.codes(), story.prompts.codes(),
          story.firstView.codes(), story.repeatView.codes()})
        codes.insert(table.begin(), table.end());
    return codes;
}

// Every text the scene holds now, shown or not.
void collect(TestWorld& w, std::set<std::string>& out) {
    for (platform::GameObject* o : w.scene().objects())
        if (auto* t = o->getComponent<platform::UIText>(); t && !t->text.empty()) out.insert(t->text);
}
}  // namespace

// The interface literals reach the screen through the controllers' tables; each screen is run in
// each language to its reveal, and every text it holds on the way is laid out in that language.
TEST(SdlScreens, EveryTextEachScreenShowsShapesInItsLanguage) {
    platform::media::TextLayouter layouter;
    const platform::DataFolder data(SOOTH_DATA_DIR);
    const app::BallTexts ballTexts = app::BallTexts::load(data);
    const app::StoryTexts storyTexts = app::StoryTexts::load(data);
    for (const std::string& lang : languagesOf(ballTexts, storyTexts)) {
        std::set<std::string> texts;
        const app::BallInterfaceTexts& ball = ballTexts.interface.forLanguage(lang);
        const app::FirstViewLines& first = ballTexts.firstView.forLanguage(lang);
        const app::TouchPrompts& prompts = storyTexts.prompts.forLanguage(lang);
        for (const std::string* t : {&ball.tap, &ball.Otziv_Up, &ball.Otziv_Down, &ball.Otziv_Otmena, &first.prefix,
                                     &first.suffix, &first.comeBack, &prompts.tap})
            texts.insert(*t);
        if (prompts.tapTwo) texts.insert(*prompts.tapTwo);
        for (const Reveal& r : kReveals) {
            if (std::string(r.lang) != "en") continue;
            WorldOptions o = worldOptions(r.scene, 540, 960);
            o.lang = lang;
            o.input = r.input;
            TestWorld w(o);
            for (int frame : {1, r.frame / 2, r.frame}) {
                w.runUntil(frame);
                collect(w, texts);
            }
        }
        for (const std::string& t : texts) {
            platform::media::TextStyle style{t, 44, 900, lang, false};
            EXPECT_EQ(layouter.unknownGlyphs(style), 0) << lang << ": " << t;
        }
    }
}
