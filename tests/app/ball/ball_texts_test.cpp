// The Ball screen's language tables as its language files give them: the literal rows, which the
// screen must show byte for byte (codes outside the tables get the default row), and every other
// language by what its rows must be.
#include "ball/ball_texts.h"

#include <gtest/gtest.h>

#include "app/common/language_literals.h"
#include "app/common/language_properties.h"
#include "platform/data_folder.h"

namespace {

using namespace language_literals;
using namespace language_properties;

// The interface texts expected for the listed codes. A row with an empty code list holds the
// default texts.
struct InterfaceRow {
    std::vector<std::string> codes;
    const char* tap;
    const char* up;
    const char* down;
    const char* thanks;
};

// Eighteen codes and the default. English has no row, as its texts are the default ones, and "be",
// "ru" and "uk" repeat the same Russian texts so that each code is checked for itself.
const InterfaceRow kInterface[] = {
    {{"be"},
     "Прикоснитесь к экрану",
     "Пожалуйста оцените наше приложение!",
     "Это очень важно для нас!",
     "Спасибо за вашу оценку!"},
    {{"bn"},
     "পর্দা স্পর্শ করুন",
     "আমাদের অ্যাপ্লিকেশন রেট দয়া করে!",
     "এটা আমাদের জন্য খুবই গুরুত্বপূর্ণ!",
     "আপনার রেটিং করার জন্য ধন্যবাদ!"},
    {{"de"},
     "Berühre den Bildschirm",
     "Bitte bewerten Sie unsere App!",
     "Das ist sehr wichtig für uns!",
     "Danke für deine Bewertung!"},
    {{"es"},
     "Toca la pantalla",
     "Por favor califique nuestra aplicación!",
     "Es muy importante para nosotros!",
     "Gracias por su calificación!"},
    {{"fr"},
     "Touche l'écran",
     "S'il vous plaît noter notre application!",
     "C'est très important pour nous!",
     "Merci pour votre évaluation!"},
    {{"hi"}, "स्क्रीन स्पर्श करें", "कृपया हमारे ऐप को रेट करें!", "यह हमारे लिए बहुत महत्वपूर्ण है!", "आपकी रेटिंग के लिए धन्यवाद!"},
    {{"in"},
     "Sentuh layar",
     "Silakan menilai aplikasi kami!",
     "Ini sangat penting bagi kami!",
     "Terima kasih atas penilaian Anda!"},
    {{"it"},
     "Tocca lo schermo",
     "Si prega di valutare la nostra app!",
     "È molto importante per noi!",
     "Grazie per il tuo voto!"},
    {{"ja"},
     "画面に触れる",
     "私たちのアプリを評価してください！",
     "それは私たちにとって非常に重要です！",
     "あなたの評価に感謝します！"},
    {{"ko"},
     "화면을 터치하십시오",
     "우리의 응용 프로그램을 평가하십시오!",
     "그것은 우리에게 매우 중요합니다!",
     "귀하의 평가에 감사드립니다!"},
    {{"pl"}, "Dotknij ekranu", "Oceń naszą aplikację!", "Jest to dla nas bardzo ważne!", "Dziękuję za twoją ocenę!"},
    {{"pt"},
     "Toque a tela",
     "Por favor, classifique o nosso app!",
     "É muito importante para nós!",
     "Obrigado pela sua avaliação!"},
    {{"ru"},
     "Прикоснитесь к экрану",
     "Пожалуйста оцените наше приложение!",
     "Это очень важно для нас!",
     "Спасибо за вашу оценку!"},
    {{"th"}, "แตะหน้าจอ", "กรุณาอัตรา app ของเรา!", "มันสำคัญมากสำหรับเรา!", "ขอบคุณสำหรับคะแนนของคุณ!"},
    {{"tr"}, "Ekrana dokunun", "Lütfen bizim app oranı!", "Bizim için çok önemli!", "Puanladığınız için teşekkürler!"},
    {{"uk"},
     "Прикоснитесь к экрану",
     "Пожалуйста оцените наше приложение!",
     "Это очень важно для нас!",
     "Спасибо за вашу оценку!"},
    {{"vi"},
     "Chạm vào màn hình",
     "Hãy đánh giá ứng dụng của chúng tôi!",
     "Nó rất quan trọng đối với chúng tôi!",
     "Cảm ơn vì đánh giá của bạn!"},
    {{"zh"}, "触摸屏幕", "请给我们的应用评分！", "这对我们来说非常重要！", "谢谢你的评价！"},
    {{}, "Touch the screen", "Please rate our app!", "It is very important for us!", "Thanks for your rating!"},
};

// After the codes and the catalogue name come the pieces around the dates: the text before today's
// date, the text after it, and the text before tomorrow's. For "es", "Hoy " + 31.12.2026 + ". En
// este día las estrellas dicen" gives the whole line. The spaces at the edges belong to the texts,
// as nothing else separates them from the date; the Hindi, Korean and Chinese endings start with a
// space instead of a full stop.
const FirstViewRow kFirstView[] = {
    {{"be"}, "texts_ru", "Сегодня ", ". В этот день звезды говорят:", "За следующим предсказанием заходите завтра "},
    {{"es"}, "texts_es", "Hoy ", ". En este día las estrellas dicen", "Para la siguiente predicción, venga mañana "},
    {{"fr"},
     "texts_fr",
     "Aujourd'hui ",
     ". En ce jour, les étoiles disent:",
     "Pour la prochaine prédiction, venez demain "},
    {{"hi"}, "texts_hi", "आज ", " इस दिन सितारों का कहना है पर", "अगले भविष्यवाणी के लिए, कल आओ "},
    {{"in"},
     "texts_id",
     "Hari ini ",
     ". Pada hari ini bintang-bintang mengatakan",
     "Untuk prediksi berikutnya, datang besok "},
    {{"ko"}, "texts_ko", "오늘 ", " 이 날에는 별들이 말한다", "다음 예측을 위해 내일에와주세요 "},
    {{"pt"}, "texts_pt", "Hoje ", ". Neste dia, as estrelas dizem", "Para a próxima previsão, venha amanhã "},
    {{"ru"}, "texts_ru", "Сегодня ", ". В этот день звезды говорят:", "За следующим предсказанием заходите завтра "},
    {{"uk"}, "texts_ru", "Сегодня ", ". В этот день звезды говорят:", "За следующим предсказанием заходите завтра "},
    {{"zh"}, "texts_zh", "今日 ", " 在这一天，星星说", "对于下一个预测，明天来 "},
    {{}, "texts_en", "Today ", ". On this day the stars say:", "For the next prediction, come tomorrow "},
};

// Loads the tables from the data folder once for all the tests of the suite. They share that one
// object, so a test must only read it: a change would show up in the tests that run after it.
class BallTables : public ::testing::Test {
protected:
    // GoogleTest calls this once before the suite's first test, so texts_ can be used in every
    // test body but not in static initialisers.
    static void SetUpTestSuite() {
        texts_ = new app::BallTexts(app::BallTexts::load(platform::DataFolder(SOOTH_DATA_DIR)));
    }
    // Runs once after the suite's last test; the fixture owns the object until then.
    static void TearDownTestSuite() { delete texts_; }
    static app::BallTexts* texts_;
};
// A static data member that is not inline needs this definition outside the class. It stays null
// until SetUpTestSuite has run.
app::BallTexts* BallTables::texts_ = nullptr;

TEST_F(BallTables, InterfaceTextsAndLogo) {
    // The lambda captures nothing: texts_ is static and can be reached without a fixture object.
    forEachCode(kInterface, [](const std::string& code, const InterfaceRow& row) {
        const app::BallInterfaceTexts& t = texts_->interface.forLanguage(code);
        EXPECT_EQ(t.tap, row.tap);
        EXPECT_EQ(t.Otziv_Up, row.up);
        EXPECT_EQ(t.Otziv_Down, row.down);
        EXPECT_EQ(t.Otziv_Otmena, row.thanks);
        // Only the Russian codes switch the logo, to Logoss entry 1.
        bool russian = code == "ru" || code == "uk" || code == "be";
        // An empty optional means that the row names no logo of its own. Both branches become
        // std::optional<std::size_t>, so a row that wrongly names entry 0 is still told apart from
        // one that names none.
        EXPECT_EQ(t.logo, russian ? std::optional<std::size_t>(1) : std::nullopt);
    });
    // Lookups alone cannot prove that a code has a row, because forLanguage answers an unknown
    // code with the default one. That is why the table's own list of codes is compared as well.
    EXPECT_TRUE(holdsAll(texts_->interface.codes(), literalCodes(kInterface)));
}

// Checks the lines of each row and then follows its catalogue name into the loaded catalogues, so
// a row naming the wrong catalogue or one of the wrong length fails here: 123 sentences for
// texts_ru, 90 for the others.
TEST_F(BallTables, FirstViewCatalogueAndLines) {
    forEachCode(kFirstView, [](const std::string& code, const FirstViewRow& row) {
        const app::FirstViewLines& t = texts_->firstView.forLanguage(code);
        expectFirstViewLines(t, row);
        EXPECT_EQ(texts_->catalogues.sentences(t.catalogue).size(),
                  t.catalogue == std::string("texts_ru") ? 123u : 90u);
    });
    // Languages with interface texts of their own but no catalogue draw in English.
    for (const char* code : {"bn", "de", "it", "ja", "pl", "th", "tr", "vi"})
        EXPECT_EQ(texts_->firstView.forLanguage(code).catalogue, "texts_en") << code;
    EXPECT_TRUE(holdsAll(texts_->firstView.codes(), literalCodes(kFirstView)));
}

TEST_F(BallTables, RepeatViewLines) {
    // The expected rows come from the shared literals and not from this test, so editing them
    // changes what is asked of this screen without any change here.
    forEachCode(kRepeatView, [](const std::string& code, const RepeatRow& row) {
        expectRepeatViewLine(texts_->repeatView.forLanguage(code), row);
    });
    // The Arabic row is the Story screen's alone.
    EXPECT_EQ(texts_->repeatView.forLanguage("ar").prefix, "You already know the prediction for today ");
    EXPECT_TRUE(holdsAll(texts_->repeatView.codes(), literalCodes(kRepeatView)));
}

// The nine catalogues, once each, under the names the dumps show; a language added later may
// bring one more.
TEST_F(BallTables, CataloguesHoldTheNineNamedOnes) {
    // The names are checked one by one and their number is not, which leaves room for a tenth
    // catalogue.
    const std::vector<std::string> names = catalogueNames(texts_->catalogues);
    for (const char* name :
         {"texts_en", "texts_es", "texts_fr", "texts_hi", "texts_id", "texts_ko", "texts_pt", "texts_ru", "texts_zh"})
        EXPECT_TRUE(holds(names, name)) << name;
}

// Languages without literal rows here have no fixed wording to compare with, so their texts are
// only held to general rules. A language added to the data files is thus checked without touching
// this test.
TEST_F(BallTables, EveryOtherLanguageHasWholeWellFormedRows) {
    const std::vector<std::string> own = texts_->interface.codes();
    // The codes of all three literal tables are passed together, since a language may have a row
    // in one of them and not in another: "de" has interface texts but no first-view row.
    for (const std::string& code : codesBeyond(*texts_, own, literalCodes(kInterface, kFirstView, kRepeatView))) {
        // The expectations sit in shared helpers, so without this trace a failure would not say
        // which language it belongs to.
        SCOPED_TRACE("language \"" + code + "\"");
        const app::BallInterfaceTexts& t = texts_->interface.forLanguage(code);
        expectShowable(t.tap, "interface.tap");
        expectShowable(t.Otziv_Up, "interface.Otziv_Up");
        expectShowable(t.Otziv_Down, "interface.Otziv_Down");
        expectShowable(t.Otziv_Otmena, "interface.Otziv_Otmena");
        expectWholeSharedRows(*texts_, own, code);
    }
}

}  // namespace
