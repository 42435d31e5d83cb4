// The repeat-view date line's literals, by language code, as both screens must show them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/catalogue_map.h"
#include "common/screen_texts.h"

namespace language_literals {

// A row of a screen's first-view table: the catalogue drawn from and the lines stored with it.
struct FirstViewRow {
    std::vector<std::string> codes;  // none: the default row
    const char* catalogue;
    const char* prefix;
    const char* suffix;
    const char* comeBack;
};

struct RepeatRow {
    std::vector<std::string> codes;  // none: the default row
    const char* prefix;
    const char* suffix;
};

// Every row of the table; the default row last.
inline const RepeatRow kRepeatView[] = {
    {{"be"}, "Вы уже узнали предсказание на сегодня ", ". Оно звучало так:"},
    {{"bn"}, "আপনি ইতিমধ্যে আজ জন্য ভবিষ্যদ্বাণী জানি ", ". এটা এই মত ছিল:"},
    {{"de"}, "Sie kennen bereits die Vorhersage für heute ", ". Es war so:"},
    {{"es"}, "Ya sabes la predicción de hoy ", ". Era como este"},
    {{"fr"}, "Vous connaissez déjà la prédiction pour aujourd'hui ", ". C'était comme ça:"},
    {{"hi"}, "आप पहले से ही आज के लिए भविष्यवाणी पता ", " यह इस तरह था"},
    {{"in"}, "Anda sudah tahu prediksi hari ini ", ". Itu seperti ini"},
    {{"it"}, "Conosci già la previsione per oggi ", ". Era così:"},
    {{"ja"}, "あなたはすでに今日の予測を知っています ", ". それはこのようだった："},
    {{"ko"}, "당신은 이미 오늘의 예측을 알고 ", " 그것은이 같았다"},
    {{"pl"}, "Już znasz prognozę na dziś ", ". To było tak:"},
    {{"pt"}, "Você já sabe a previsão para hoje ", ". Foi assim"},
    {{"ru"}, "Вы уже узнали предсказание на сегодня ", ". Оно звучало так:"},
    {{"th"}, "คุณรู้อยู่แล้วว่าทำนายวันนี้ ", ". เป็นเช่นนี้:"},
    {{"tr"}, "Bugün için tahmini önceden biliyorsunuz ", ". Şöyle oldu:"},
    {{"uk"}, "Вы уже узнали предсказание на сегодня ", ". Оно звучало так:"},
    {{"vi"}, "Bạn đã biết dự đoán cho hôm nay ", ". Nó giống như thế này:"},
    {{"zh"}, "你已经知道今天预测 ", " 它是这样的"},
    {{}, "You already know the prediction for today ", ". It was like this:"},
};

// The one row only the Story screen has.
inline const RepeatRow kArabicRepeatView = {{"ar"}, "أنت تعرف بالفعل التنبؤ لهذا اليوم ", ". كان مثل هذا:"};

// Codes no table names, and a failed lookup: each takes the default row.
inline const std::vector<std::string> kUnlistedCodes = {"Error", "en", "EN", "id", "FR", "fr_FR", "ru-RU", "xx", ""};

// Each row under each of its codes, and the default row (no codes) under every unlisted code.
template <class Rows, class Check>
inline void forEachCode(const Rows& rows, Check check) {
    for (const auto& row : rows) {
        const std::vector<std::string>& codes = row.codes.empty() ? kUnlistedCodes : row.codes;
        for (const std::string& code : codes) {
            SCOPED_TRACE("language \"" + code + "\"");
            check(code, row);
        }
    }
}

inline void expectFirstViewLines(const app::FirstViewLines& t, const FirstViewRow& row) {
    EXPECT_EQ(t.catalogue, row.catalogue);
    EXPECT_EQ(t.prefix, row.prefix);
    EXPECT_EQ(t.suffix, row.suffix);
    EXPECT_EQ(t.comeBack, row.comeBack);
}

inline void expectRepeatViewLine(const app::RepeatViewLine& t, const RepeatRow& row) {
    EXPECT_EQ(t.prefix, row.prefix);
    EXPECT_EQ(t.suffix, row.suffix);
}

// The catalogues' names in the map's order.
inline std::vector<std::string> catalogueNames(const app::CatalogueMap& catalogues) {
    std::vector<std::string> names;
    for (const auto& [name, sentences] : catalogues.all()) names.push_back(name);
    return names;
}

}  // namespace language_literals
