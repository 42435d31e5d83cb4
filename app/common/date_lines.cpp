// The repeat-view table: one row per language, the English default last.
#include "common/repeat_view.h"

#include <vector>

#include "common/language_table.h"

namespace {

struct Row {
    std::vector<std::string> codes;
    RepeatViewLine line;
};

// "be", "ru" and "uk" share the Russian row.
const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {{"be", "ru", "uk"}, {"Вы уже узнали предсказание на сегодня ", ". Оно звучало так:"}},
        {{"bn"}, {"আপনি ইতিমধ্যে আজ জন্য ভবিষ্যদ্বাণী জানি ", ". এটা এই মত ছিল:"}},
        {{"de"}, {"Sie kennen bereits die Vorhersage für heute ", ". Es war so:"}},
        {{"es"}, {"Ya sabes la predicción de hoy ", ". Era como este"}},
        {{"fr"}, {"Vous connaissez déjà la prédiction pour aujourd'hui ", ". C'était comme ça:"}},
        {{"hi"}, {"आप पहले से ही आज के लिए भविष्यवाणी पता ", " यह इस तरह था"}},
        {{"in"}, {"Anda sudah tahu prediksi hari ini ", ". Itu seperti ini"}},
        {{"it"}, {"Conosci già la previsione per oggi ", ". Era così:"}},
        {{"ja"}, {"あなたはすでに今日の予測を知っています ", ". それはこのようだった："}},
        {{"ko"}, {"당신은 이미 오늘의 예측을 알고 ", " 그것은이 같았다"}},
        {{"pl"}, {"Już znasz prognozę na dziś ", ". To było tak:"}},
        {{"pt"}, {"Você já sabe a previsão para hoje ", ". Foi assim"}},
        {{"th"}, {"คุณรู้อยู่แล้วว่าทำนายวันนี้ ", ". เป็นเช่นนี้:"}},
        {{"tr"}, {"Bugün için tahmini önceden biliyorsunuz ", ". Şöyle oldu:"}},
        {{"vi"}, {"Bạn đã biết dự đoán cho hôm nay ", ". Nó giống như thế này:"}},
        {{"zh"}, {"你已经知道今天预测 ", " 它是这样的"}},
        {{}, {"You already know the prediction for today ", ". It was like this:"}},
    };
    return table;
}

// Only the Story screen's table has this row.
const RepeatViewLine& arabic() {
    static const RepeatViewLine line = {"أنت تعرف بالفعل التنبؤ لهذا اليوم ", ". كان مثل هذا:"};
    return line;
}

}  // namespace

const RepeatViewLine& RepeatViewPhrases(const std::string& language, bool withArabic) {
    if (withArabic && language == "ar") return arabic();
    return RowForLanguage(rows(), language).line;
}
