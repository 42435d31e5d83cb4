// The device language: interface texts, logo, catalogue and first-view phrases by exact code.
#include "ball/ball.h"
#include "ball_support.h"
#include "platform/java.h"

namespace {

using namespace ball_test;
using testing_support::TestWorld;

// One language code and what the first start must show for it. The rows are filled by position, so
// a field moved here has to move in every row too. All texts are compared whole; only the logo is
// compared by the end of its path.
struct Expected {
    const char* lang;
    const char* tap;
    const char* up;
    const char* down;
    const char* thanks;
    // The bare catalogue name: catalogue() adds the folder and ".txt", and expects 123 sentences
    // for "texts_ru" and 90 for any other name.
    const char* catalogue;
    const char* date;      // the first-view date line for 31.12.2026
    const char* tomorrow;  // the come-back line
    const char* logo;
};

const char* const kEnglishDate = "Today 31.12.2026. On this day the stars say:";
// The date handed to the world is 2026-12-31, so the come-back line has to carry day, month and
// year over at once: 31.12.2026 becomes 01.01.2027.
const char* const kEnglishTomorrow = "For the next prediction, come tomorrow 01.01.2027";
const char* const kRussianDate = "Сегодня 31.12.2026. В этот день звезды говорят:";
const char* const kRussianTomorrow = "За следующим предсказанием заходите завтра 01.01.2027";

// Starts a new world without input, steps it once and compares everything that depends on the
// language. The expected sentence is looked up under the index the screen itself drew, so the
// check holds for any seed.
void expectFirstStart(const Expected& e, std::uint64_t seed = 1) {
    SCOPED_TRACE(e.lang);
    TestWorld w(options(e.lang, "2026-12-31", "", seed));
    // A single step is enough: the start-up in it reads the language, draws MyIndex and fills the
    // texts.
    w.step();
    EXPECT_EQ(ballFields(w)["Language"], e.lang);
    EXPECT_EQ(w.text("tap"), e.tap);
    EXPECT_EQ(w.text("Otziv_Up"), e.up);
    EXPECT_EQ(w.text("Otziv_Down"), e.down);
    EXPECT_EQ(w.text("Otziv_Otmena"), e.thanks);
    EXPECT_TRUE(w.get<platform::UIImage>("Logo_Image").sprite->path().ends_with(e.logo))
        << w.get<platform::UIImage>("Logo_Image").sprite->path();
    auto sentences = catalogue(e.catalogue);
    int index = ballFields(w)["MyIndex"];
    // These two are ASSERTs because the index is used on the vector just below. A failure leaves
    // only this helper, so the caller's loop still goes on to the next language.
    ASSERT_GE(index, 0);
    ASSERT_LT(index, int(sentences.size()));
    EXPECT_EQ(w.text("create"), sentences[std::size_t(index)]);
    EXPECT_EQ(w.text("DATE"), e.date);
    EXPECT_EQ(w.text("TOMORROW"), e.tomorrow);
}

// Covers the three kinds of code: those with a full set of their own, those with interface texts
// only ("de", "ja"), and those that match no row and get English throughout. Indonesian is found
// under "in", which draws from texts_id, while "id" gets the English default.
TEST(BallLanguage, EachCodeGetsItsRowOrTheEnglishDefault) {
    const char* en = "pictures/logo_en.png";
    const char* ru = "pictures/logo_ru.png";
    const Expected cases[] = {
        {"en", "Touch the screen", "Please rate our app!", "It is very important for us!", "Thanks for your rating!",
         "texts_en", kEnglishDate, kEnglishTomorrow, en},
        // Interface texts of its own, but the English catalogue and first-view phrases.
        {"de", "Berühre den Bildschirm", "Bitte bewerten Sie unsere App!", "Das ist sehr wichtig für uns!",
         "Danke für deine Bewertung!", "texts_en", kEnglishDate, kEnglishTomorrow, en},
        {"ja", "画面に触れる", "私たちのアプリを評価してください！", "それは私たちにとって非常に重要です！",
         "あなたの評価に感謝します！", "texts_en", kEnglishDate, kEnglishTomorrow, en},
        {"in", "Sentuh layar", "Silakan menilai aplikasi kami!", "Ini sangat penting bagi kami!",
         "Terima kasih atas penilaian Anda!", "texts_id",
         "Hari ini 31.12.2026. Pada hari ini bintang-bintang mengatakan",
         "Untuk prediksi berikutnya, datang besok 01.01.2027", en},
        {"id", "Touch the screen", "Please rate our app!", "It is very important for us!", "Thanks for your rating!",
         "texts_en", kEnglishDate, kEnglishTomorrow, en},
        {"ru", "Прикоснитесь к экрану", "Пожалуйста оцените наше приложение!", "Это очень важно для нас!",
         "Спасибо за вашу оценку!", "texts_ru", kRussianDate, kRussianTomorrow, ru},
        {"uk", "Прикоснитесь к экрану", "Пожалуйста оцените наше приложение!", "Это очень важно для нас!",
         "Спасибо за вашу оценку!", "texts_ru", kRussianDate, kRussianTomorrow, ru},
        {"be", "Прикоснитесь к экрану", "Пожалуйста оцените наше приложение!", "Это очень важно для нас!",
         "Спасибо за вашу оценку!", "texts_ru", kRussianDate, kRussianTomorrow, ru},
        {"hi", "स्क्रीन स्पर्श करें", "कृपया हमारे ऐप को रेट करें!", "यह हमारे लिए बहुत महत्वपूर्ण है!", "आपकी रेटिंग के लिए धन्यवाद!",
         "texts_hi", "आज 31.12.2026 इस दिन सितारों का कहना है पर", "अगले भविष्यवाणी के लिए, कल आओ 01.01.2027", en},
        {"zh", "触摸屏幕", "请给我们的应用评分！", "这对我们来说非常重要！", "谢谢你的评价！", "texts_zh",
         "今日 31.12.2026 在这一天，星星说", "对于下一个预测，明天来 01.01.2027", en},
        {"ko", "화면을 터치하십시오", "우리의 응용 프로그램을 평가하십시오!", "그것은 우리에게 매우 중요합니다!",
         "귀하의 평가에 감사드립니다!", "texts_ko", "오늘 31.12.2026 이 날에는 별들이 말한다",
         "다음 예측을 위해 내일에와주세요 01.01.2027", en},
        {"es", "Toca la pantalla", "Por favor califique nuestra aplicación!", "Es muy importante para nosotros!",
         "Gracias por su calificación!", "texts_es", "Hoy 31.12.2026. En este día las estrellas dicen",
         "Para la siguiente predicción, venga mañana 01.01.2027", en},
        {"pt", "Toque a tela", "Por favor, classifique o nosso app!", "É muito importante para nós!",
         "Obrigado pela sua avaliação!", "texts_pt", "Hoje 31.12.2026. Neste dia, as estrelas dizem",
         "Para a próxima previsão, venha amanhã 01.01.2027", en},
        // Exact, case-sensitive comparison: no folding, no region stripping.
        {"FR", "Touch the screen", "Please rate our app!", "It is very important for us!", "Thanks for your rating!",
         "texts_en", kEnglishDate, kEnglishTomorrow, en},
        {"fr_FR", "Touch the screen", "Please rate our app!", "It is very important for us!", "Thanks for your rating!",
         "texts_en", kEnglishDate, kEnglishTomorrow, en},
        {"RU", "Touch the screen", "Please rate our app!", "It is very important for us!", "Thanks for your rating!",
         "texts_en", kEnglishDate, kEnglishTomorrow, en},
        {"ru-RU", "Touch the screen", "Please rate our app!", "It is very important for us!", "Thanks for your rating!",
         "texts_en", kEnglishDate, kEnglishTomorrow, en},
    };
    for (const Expected& e : cases) expectFirstStart(e);
}

// texts_ru is longer than the others: its draw reaches the indices past 89.
TEST(BallLanguage, RussianCodesDrawFromTheWholeRussianCatalogue) {
    for (const char* lang : {"ru", "uk", "be"}) {
        // The seed makes the first draw from [0, 123) come out as 117. The other catalogues end at
        // index 89, so 117 can only appear if the draw spans all 123 Russian sentences. The check
        // also relies on MyIndex being the first random draw of the start-up.
        std::uint64_t seed = seedDrawingFirst(117, 123);
        TestWorld w(options(lang, "2026-12-31", "", seed));
        w.step();
        EXPECT_EQ(ballFields(w)["MyIndex"], 117) << lang;
        EXPECT_EQ(w.text("create"), catalogue("texts_ru")[117]) << lang;
    }
}

TEST(BallLanguage, GetLanguageReturnsTheLocaleCodeUnchangedOrError) {
    {
        // GetLanguage is static and finds its class through the attached registry, so the registry
        // lives in a block of its own: the last check needs it gone.
        platform::JavaClasses classes;
        classes.attach();
        // The spaces and the region part would show any trimming or shortening of the code.
        classes.installLocale(" pt_BR ");
        EXPECT_EQ(app::Ball::GetLanguage(), " pt_BR ");
        // The registry is still attached here but holds no class any more, which must give the
        // same "Error" as having no registry.
        classes.clear();
        EXPECT_EQ(app::Ball::GetLanguage(), "Error");
    }
    // With no registry attached, the class itself is not found.
    EXPECT_EQ(app::Ball::GetLanguage(), "Error");
}

// The device is set to French, which has texts of its own, so an English screen can only come from
// the failed lookup.
TEST(BallLanguage, FailedLookupGivesTheEnglishScreen) {
    TestWorld w(options("fr"));
    // The engine installed the locale class; without it the lookup fails at start-up.
    w.engine().javaClasses().clear();
    w.step();
    // "Error" is kept as if it were a language code; it matches no row, and that is how the
    // default texts are reached.
    EXPECT_EQ(ballFields(w)["Language"], "Error");
    EXPECT_EQ(w.text("tap"), "Touch the screen");
    EXPECT_EQ(w.text("DATE"), kEnglishDate);
    auto texts_en = catalogue("texts_en");
    EXPECT_EQ(w.text("create"), texts_en[std::size_t(int(ballFields(w)["MyIndex"]))]);
}

}  // namespace
