// The Story screen's start-up: prompts and record by language, the sphere's colour, the pictures' fit.
#include <gtest/gtest.h>

#include <memory>

#include "common/catalogue.h"
#include "platform/java.h"
#include "platform/random.h"
#include "story_world.h"

namespace {

using namespace story_test;
using testing_support::TestWorld;

// Starts the story scene under chosen device languages and seeds, runs one frame, and compares the
// stored record and the shown texts with literal expectations. startIn builds such a world for the
// tests. The language test takes its expected sentence from the catalogue through the index that
// the start-up itself stored, so the random draw needs no fixed outcome. The other tests pin three
// English sentences, the colour drawn for a seed and the scale of six pictures.
constexpr const char* kToday = "31.12.2026";
// The step from kToday rolls over day, month and year at once, so a come-back line made by only
// raising the day number would fail.
constexpr const char* kTomorrow = "01.01.2027";
constexpr const char* kScenePrompt = "prompt from the scene";

// Read straight from the data folder and not through the controller, so the expected sentence does
// not depend on which catalogue the controller chose.
std::vector<std::string> catalogue(const std::string& file) {
    return app::loadCatalogue(platform::DataFolder(SOOTH_DATA_DIR), "catalogues/story/" + file + ".txt", 30, 105);
}

// The code is both the language handed to startIn and the value the controller's Language must
// hold afterwards. The prefixes and the suffix carry their own spaces and punctuation, because the
// test joins them to the dates with nothing between.
struct LanguageCase {
    std::string code;
    std::string tap, tapTwo;  // tapTwo: the scene's text is kept for kScenePrompt
    std::string catalogue;
    std::string datePrefix, dateSuffix, comeBackPrefix;
};

// The code stays empty until as() fills it in. The cases "id" and "EN" expect this row too: only
// "in" gives Indonesian, and case matters.
const LanguageCase kEnglish = {"",
                               "Touch the screen",
                               "Touch the sphere",
                               "texts_en",
                               "Today ",
                               ". On this day the stars say:",
                               "For the next prediction, come tomorrow "};
const LanguageCase kRussian = {"",
                               "Прикоснитесь к экрану",
                               "Прикоснитесь к сфере",
                               "texts_ru",
                               "Сегодня ",
                               ". В этот день звезды говорят:",
                               "За следующим предсказанием заходите завтра "};

LanguageCase as(const std::string& code, LanguageCase c) {
    c.code = code;
    return c;
}

// A device language, with "Error" standing for a failed lookup (the locale class is gone).
// Runs the start-up and the first frame.
std::unique_ptr<TestWorld> startIn(const std::string& code, const std::string& prefsFile = {}, std::uint64_t seed = 1) {
    testing_support::WorldOptions o = storyScene();
    o.lang = code == "Error" ? "en" : code;
    o.seed = seed;
    o.prefsFile = prefsFile;
    auto w = std::make_unique<TestWorld>(o);
    // This must come before step(), because the start-up is what looks the language up. The "en"
    // set above only lets the world be built; Language is expected to end as "Error".
    if (code == "Error") w->engine().javaClasses().clear();
    // Set before the start-up so that a language without a second prompt, "ar" below, can be told
    // from one that writes its own.
    w->get<platform::UIText>("tap_two").text = kScenePrompt;
    w->step();
    return w;
}

TEST(StoryStartup, PromptsCatalogueAndLinesFollowTheLanguageCode) {
    const LanguageCase cases[] = {
        as("en", kEnglish),
        as("ru", kRussian),
        as("be", kRussian),
        as("uk", kRussian),
        {"in", "Sentuh layar", "Sentuh bola", "texts_id", "Hari ini ", ". Pada hari ini bintang-bintang mengatakan",
         "Untuk prediksi berikutnya, datang besok "},
        as("id", kEnglish),
        as("EN", kEnglish),
        as("Error", kEnglish),
        {"ar", "لمس الشاشة", kScenePrompt, "texts_en", "اليوم ", ". في هذا اليوم يقول النجوم",
         "للتنبؤ المقبل ، تعال غدا "},
        {"zh", "触摸屏幕", "触摸球体", "texts_zh", "今日 ", " 在这一天，星星说", "对于下一个预测，明天来 "},
        {"ja", "画面に触れる", "球に触れる", "texts_jp", "今日 ", ". この日、星は言う：",
         "次の予測のために、明日来る "},
        {"de", "Berühre den Bildschirm", "Berühre die Kugel", "texts_ger", "Heute ",
         ". An diesem Tag sagen die Sterne:", "Für die nächste Vorhersage komm morgen "},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.code);
        auto world = startIn(c.code);
        TestWorld& w = *world;
        EXPECT_EQ(story(w).Language, c.code);
        EXPECT_EQ(w.text("tap"), c.tap);
        EXPECT_EQ(w.text("tap_two"), c.tapTwo);
        auto& prefs = w.engine().prefs();
        int index = prefs.getInt("Index");
        // Entry 0 is not an accepted draw. These two checks stop the test on failure, since the
        // index is used below as a subscript into the catalogue.
        ASSERT_GE(index, 1);
        ASSERT_LT(index, 30);
        EXPECT_EQ(prefs.getString("Text"), catalogue(c.catalogue)[std::size_t(index)]);
        EXPECT_EQ(prefs.getString("ForDate"), c.datePrefix + kToday + c.dateSuffix);
        EXPECT_EQ(prefs.getString("ForTomo"), c.comeBackPrefix + kTomorrow);
        // First start: the stored lines are shown, still transparent until the reveal.
        EXPECT_EQ(prefs.getString("Data"), kToday);
        EXPECT_EQ(w.text("Predsk"), prefs.getString("Text"));
        EXPECT_EQ(w.text("DATE"), prefs.getString("ForDate"));
        EXPECT_EQ(w.text("TOMORROW"), prefs.getString("ForTomo"));
        EXPECT_EQ(alpha(w, "Predsk"), 0);
    }
}

TEST(StoryStartup, TheEnglishCatalogueHoldsTheThreeGivenEntries) {
    auto english = catalogue("texts_en");
    EXPECT_EQ(english[0], "Today is an auspicious day to solve important matters.");
    EXPECT_EQ(english[10], "Take care of yourself and your health.");
    EXPECT_EQ(english[17], "If you are asked about something - tell the truth.");
}

// The colour is the first draw of the start-up; a seed picked for each index gets that entry.
TEST(StoryStartup, TheSphereTakesEachOfTheSevenColours) {
    const platform::Color table[] = {{0.58f, 0, 0.82f, 1}, {0.29f, 0, 0.5f, 1}, {0, 0, 1, 1}, {0, 1, 0, 1},
                                     {1, 1, 0, 1},         {1, 0.5f, 0, 1},     {1, 0, 0, 1}};
    for (int k = 0; k < 7; ++k) {
        // Tries seeds 1, 2, 3 and so on, each with a fresh generator, until the first draw from 0
        // to 6 gives k. Another draw placed before the colour in the start-up would break the
        // match with the table.
        std::uint64_t seed = 1;
        while (platform::Random(seed).range(0, 7) != k) ++seed;
        auto world = startIn("en", {}, seed);
        EXPECT_EQ(world->get<platform::MeshRenderer>("Sphere").material->color, table[k]) << "index " << k;
    }
}

// Start-up fits the six pictures to the screen: a portrait screen shows 5.625 x 10 units, the
// pictures are 3 x 5.333 units, so each is stretched by 1.875 both ways.
TEST(StoryStartup, FitsTheSixPicturesToTheScreen) {
    auto world = startIn("en");
    TestWorld& w = *world;
    for (const char* name : {"Space", "Space2", "Story1", "Story2", "Stol", "Blur"}) {
        platform::Vector3 s = w.object(name).transform().localScale();
        EXPECT_FLOAT_EQ(s.x, 1.875f) << name;
        EXPECT_FLOAT_EQ(s.y, 1.875f) << name;
        // Z is expected to be exactly 0, while x and y are quotients (5.625 / 3 and 10 / 5.333)
        // and get a float tolerance.
        EXPECT_EQ(s.z, 0) << name;
    }
}

}  // namespace
