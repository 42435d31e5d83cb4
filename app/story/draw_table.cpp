// The draw's table: catalogue, date-line phrases and come-back phrase by language code.
#include <vector>

#include "story/story.h"

// Picks the draw's catalogue and phrases for a language code by scanning a fixed table and
// comparing whole codes, case included. The first row holding the code wins, and a code without a
// row gets the English one. The tables are function statics, built on the first call, so the
// returned reference stays valid for later use and callers share the same rows.
const Story::DrawRow& Story::DrawRowFor(const std::string& language) {
    // Pairs a row with the codes that select it, so that several languages can share one: "ru",
    // "be" and "uk" all give the first row. Indonesian is listed as "in", the older code that
    // Java's Locale uses for it; "id" matches no row.
    struct Row {
        std::vector<std::string> codes;
        DrawRow row;
    };
    // Inside the class's scope, so that the rows can name the private catalogues.
    static const Row rows[] = {
        {{"ru", "be", "uk"},
         {&Story::texts_ru, "Сегодня ", ". В этот день звезды говорят:", "За следующим предсказанием заходите завтра "}},
        {{"de"}, {&Story::texts_ger, "Heute ", ". An diesem Tag sagen die Sterne:", "Für die nächste Vorhersage komm morgen "}},
        {{"fr"},
         {&Story::texts_fr, "Aujourd'hui ", ". En ce jour, les étoiles disent:", "Pour la prochaine prédiction, venez demain "}},
        {{"es"}, {&Story::texts_es, "Hoy ", ". En este día las estrellas dicen", "Para la siguiente predicción, venga mañana "}},
        {{"it"}, {&Story::texts_ital, "Oggi ", ". In questo giorno le stelle dicono:", "Per la prossima previsione, vieni domani "}},
        {{"pt"}, {&Story::texts_pt, "Hoje ", ". Neste dia, as estrelas dizem", "Para a próxima previsão, venha amanhã "}},
        {{"pl"}, {&Story::texts_pl, "Dzisiaj ", ". W tym dniu gwiazdy mówią:", "Do następnej prognozy przyjdź jutro "}},
        {{"tr"}, {&Story::texts_tur, "Bugün ", ". Bu gün yıldızlar şöyle diyor:", "Bir sonraki tahmin için yarın gel "}},
        {{"in"},
         {&Story::texts_id, "Hari ini ", ". Pada hari ini bintang-bintang mengatakan", "Untuk prediksi berikutnya, datang besok "}},
        {{"vi"},
         {&Story::texts_vie, "Hôm nay ", ". Vào ngày này các ngôi sao nói:", "Đối với dự đoán tiếp theo, hãy đến ngày mai "}},
        {{"th"}, {&Story::texts_tai, "ในวันนี้ ", ". ในวันนี้ดาวดังกล่าวกล่าวว่า:", "สำหรับการคาดการณ์ต่อไปพรุ่งนี้ "}},
        {{"zh"}, {&Story::texts_zh, "今日 ", " 在这一天，星星说", "对于下一个预测，明天来 "}},
        {{"ja"}, {&Story::texts_jp, "今日 ", ". この日、星は言う：", "次の予測のために、明日来る "}},
        {{"ko"}, {&Story::texts_ko, "오늘 ", " 이 날에는 별들이 말한다", "다음 예측을 위해 내일에와주세요 "}},
        {{"hi"}, {&Story::texts_hi, "आज ", " इस दिन सितारों का कहना है पर", "अगले भविष्यवाणी के लिए, कल आओ "}},
        {{"bn"}, {&Story::texts_ben, "আজ ", ". এই দিনে তারা বলে:", "আগামী ভবিষ্যতের জন্য, আগামীকাল আসুন "}},
        // No Arabic catalogue: the English sentences with Arabic phrases.
        {{"ar"}, {&Story::texts_en, "اليوم ", ". في هذا اليوم يقول النجوم", "للتنبؤ المقبل ، تعال غدا "}},
    };
    // Kept outside the table because it answers for whatever is not listed: "en", a longer form
    // such as "pt-BR", or the "Error" that LookupDeviceLanguage returns on failure.
    static const DrawRow english = {&Story::texts_en, "Today ", ". On this day the stars say:",
                                    "For the next prediction, come tomorrow "};
    // With about twenty codes a plain scan is enough. A code entered in two rows would silently
    // use the earlier one.
    for (const Row& r : rows)
        for (const std::string& code : r.codes)
            if (language == code) return r.row;
    return english;
}
