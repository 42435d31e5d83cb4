// The Story screen's language tables as its language files give them: the literal rows, which the
// screen must show byte for byte (codes outside the tables get the default row), and every other
// language by what its rows must be.
#include "story/story_texts.h"

#include <gtest/gtest.h>

#include "app/common/language_literals.h"
#include "app/common/language_properties.h"
#include "platform/data_folder.h"

namespace {

using namespace language_literals;
using namespace language_properties;

// Loads the Story screen's texts once and checks its tables against literal rows. forEachCode
// hands each expected row with a language code to a check, which asks the loaded table for that
// language and compares the fields; a second check then looks at the codes the table lists.
// Languages without literal rows are left to the last test, which judges only the form of their
// texts. The tests share one loaded object and only read it.
struct PromptRow {
    std::vector<std::string> codes;
    const char* tap;
    const char* tapTwo;  // null: the scene's text stays
};

// Several codes may share a row, as "ru", "be" and "uk" do. The row with an empty code list is the
// default one. The null for "ar" means that this language has a first prompt but none for the
// sphere.
const PromptRow kPrompts[] = {
    {{"ru", "be", "uk"}, "Прикоснитесь к экрану", "Прикоснитесь к сфере"},
    {{"de"}, "Berühre den Bildschirm", "Berühre die Kugel"},
    {{"fr"}, "Touche l'écran", "Touchez la sphère"},
    {{"es"}, "Toca la pantalla", "Toca la esfera"},
    {{"it"}, "Tocca lo schermo", "Tocca la sfera"},
    {{"pt"}, "Toque a tela", "Toque na esfera"},
    {{"pl"}, "Dotknij ekranu", "Dotknij kuli"},
    {{"tr"}, "Ekrana dokunun", "Küre'ye dokunun"},
    {{"in"}, "Sentuh layar", "Sentuh bola"},
    {{"vi"}, "Chạm vào màn hình", "Chạm vào hình cầu"},
    {{"th"}, "แตะหน้าจอ", "แตะทรงกลม"},
    {{"zh"}, "触摸屏幕", "触摸球体"},
    {{"ja"}, "画面に触れる", "球に触れる"},
    {{"ko"}, "화면을 터치하십시오", "구를 만지십시오"},
    {{"hi"}, "स्क्रीन स्पर्श करें", "गेंद को स्पर्श करें"},
    {{"bn"}, "পর্দা স্পর্শ করুন", "গোলকটি স্পর্শ করুন"},
    {{"ar"}, "لمس الشاشة", nullptr},
    {{}, "Touch the screen", "Touch the sphere"},
};

// The columns are the codes, the catalogue's name, the text before today's date, the text after it
// and the text before tomorrow's date. Uneven punctuation is part of the expected bytes: the
// suffixes for "zh", "ko" and "hi" start with a space and no full stop, and several rows end
// without a colon.
const FirstViewRow kFirstView[] = {
    {{"ru", "be", "uk"},
     "texts_ru",
     "Сегодня ",
     ". В этот день звезды говорят:",
     "За следующим предсказанием заходите завтра "},
    {{"de"}, "texts_ger", "Heute ", ". An diesem Tag sagen die Sterne:", "Für die nächste Vorhersage komm morgen "},
    {{"fr"},
     "texts_fr",
     "Aujourd'hui ",
     ". En ce jour, les étoiles disent:",
     "Pour la prochaine prédiction, venez demain "},
    {{"es"}, "texts_es", "Hoy ", ". En este día las estrellas dicen", "Para la siguiente predicción, venga mañana "},
    {{"it"},
     "texts_ital",
     "Oggi ",
     ". In questo giorno le stelle dicono:",
     "Per la prossima previsione, vieni domani "},
    {{"pt"}, "texts_pt", "Hoje ", ". Neste dia, as estrelas dizem", "Para a próxima previsão, venha amanhã "},
    {{"pl"}, "texts_pl", "Dzisiaj ", ". W tym dniu gwiazdy mówią:", "Do następnej prognozy przyjdź jutro "},
    {{"tr"}, "texts_tur", "Bugün ", ". Bu gün yıldızlar şöyle diyor:", "Bir sonraki tahmin için yarın gel "},
    {{"in"},
     "texts_id",
     "Hari ini ",
     ". Pada hari ini bintang-bintang mengatakan",
     "Untuk prediksi berikutnya, datang besok "},
    {{"vi"},
     "texts_vie",
     "Hôm nay ",
     ". Vào ngày này các ngôi sao nói:",
     "Đối với dự đoán tiếp theo, hãy đến ngày mai "},
    {{"th"}, "texts_tai", "ในวันนี้ ", ". ในวันนี้ดาวดังกล่าวกล่าวว่า:", "สำหรับการคาดการณ์ต่อไปพรุ่งนี้ "},
    {{"zh"}, "texts_zh", "今日 ", " 在这一天，星星说", "对于下一个预测，明天来 "},
    {{"ja"}, "texts_jp", "今日 ", ". この日、星は言う：", "次の予測のために、明日来る "},
    {{"ko"}, "texts_ko", "오늘 ", " 이 날에는 별들이 말한다", "다음 예측을 위해 내일에와주세요 "},
    {{"hi"}, "texts_hi", "आज ", " इस दिन सितारों का कहना है पर", "अगले भविष्यवाणी के लिए, कल आओ "},
    {{"bn"}, "texts_ben", "আজ ", ". এই দিনে তারা বলে:", "আগামী ভবিষ্যতের জন্য, আগামীকাল আসুন "},
    {{"ar"}, "texts_en", "اليوم ", ". في هذا اليوم يقول النجوم", "للتنبؤ المقبل ، تعال غدا "},
    {{}, "texts_en", "Today ", ". On this day the stars say:", "For the next prediction, come tomorrow "},
};

// The tables are loaded once for the whole suite. A test that changed them would change what the
// tests after it see.
class StoryTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        texts_ = new app::StoryTexts(app::StoryTexts::load(platform::DataFolder(SOOTH_DATA_DIR)));
    }
    // Runs once after the suite's last test. When gtest repeats the suite, the set-up assigns a
    // new object before a test reads the pointer again.
    static void TearDownTestSuite() { delete texts_; }
    static app::StoryTexts* texts_;
};
app::StoryTexts* StoryTables::texts_ = nullptr;

TEST_F(StoryTables, TouchPrompts) {
    forEachCode(kPrompts, [](const std::string& code, const PromptRow& row) {
        const app::TouchPrompts& t = texts_->prompts.forLanguage(code);
        EXPECT_EQ(t.tap, row.tap);
        // Compared as an optional, so a null row demands that there is no value at all. An empty
        // string would not do: it is the absent value that keeps the scene's text.
        EXPECT_EQ(t.tapTwo, row.tapTwo ? std::optional<std::string>(row.tapTwo) : std::nullopt);
    });
    // A code the table does not know would quietly get the default row from forLanguage, so the
    // listed codes are checked as well. The table may hold further ones.
    EXPECT_TRUE(holdsAll(texts_->prompts.codes(), literalCodes(kPrompts)));
}

TEST_F(StoryTables, FirstViewCatalogueAndLines) {
    forEachCode(kFirstView, [](const std::string& code, const FirstViewRow& row) {
        const app::FirstViewLines& t = texts_->firstView.forLanguage(code);
        expectFirstViewLines(t, row);
        // The row holds only a catalogue's name, which is looked up here. The size matters because
        // the start-up stores an index below 30 into that catalogue.
        EXPECT_EQ(texts_->catalogues.sentences(t.catalogue).size(), 30u);
    });
    EXPECT_TRUE(holdsAll(texts_->firstView.codes(), literalCodes(kFirstView)));
}

// The Ball screen's repeat-view table with one more row, for "ar".
TEST_F(StoryTables, RepeatViewLines) {
    // Copied into a vector so that the "ar" row can be added without touching the shared table.
    std::vector<RepeatRow> rows(std::begin(kRepeatView), std::end(kRepeatView));
    rows.insert(rows.begin(), kArabicRepeatView);
    forEachCode(rows, [](const std::string& code, const RepeatRow& row) {
        expectRepeatViewLine(texts_->repeatView.forLanguage(code), row);
    });
    EXPECT_TRUE(holdsAll(texts_->repeatView.codes(), literalCodes(rows)));
}

// Seventeen catalogues: "ar" shares the English one, which is loaded once; a language added later
// may bring one more.
TEST_F(StoryTables, CataloguesHoldTheSeventeenNamedOnes) {
    const std::vector<std::string> names = catalogueNames(texts_->catalogues);
    for (const char* name : {"texts_ben", "texts_en", "texts_es", "texts_fr", "texts_ger", "texts_hi", "texts_id",
                             "texts_ital", "texts_jp", "texts_ko", "texts_pl", "texts_pt", "texts_ru", "texts_tai",
                             "texts_tur", "texts_vie", "texts_zh"})
        EXPECT_TRUE(holds(names, name)) << name;
}

TEST_F(StoryTables, EveryOtherLanguageHasWholeWellFormedRows) {
    const std::vector<std::string> own = texts_->prompts.codes();
    // The single Arabic row is wrapped in a vector to be passed like the other tables. Codes with
    // a literal row are covered by the tests above; if there are no others, the loop below does
    // not run and the test passes.
    const std::set<std::string> literal =
        literalCodes(kPrompts, kFirstView, kRepeatView, std::vector<RepeatRow>{kArabicRepeatView});
    for (const std::string& code : codesBeyond(*texts_, own, literal)) {
        SCOPED_TRACE("language \"" + code + "\"");
        const app::TouchPrompts& t = texts_->prompts.forLanguage(code);
        expectShowable(t.tap, "prompts.tap");
        // A language may leave this prompt out, as "ar" does, so it is checked only when present.
        // The first prompt has no such exception.
        if (t.tapTwo) expectShowable(*t.tapTwo, "prompts.tap_two");
        expectWholeSharedRows(*texts_, own, code);
    }
}

}  // namespace
