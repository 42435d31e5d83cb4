// Text through Pango: every catalogue sentence shapes without tofu, faces follow the language,
// and the bitmap is premultiplied white over a dark halo, wrapped inside its width.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "media/text_layout.h"

using platform::media::TextLayouter;
using platform::media::TextStyle;

namespace {

// Each catalogue file and a device language it is shown for.
struct Catalogue {
    const char* file;
    // Indonesian is given as "in", the withdrawn ISO 639 code, although its files are named "id".
    const char* language;
};
const Catalogue kCatalogues[] = {
    {"catalogues/ball/texts_en.txt", "en"},    {"catalogues/ball/texts_es.txt", "es"},
    {"catalogues/ball/texts_fr.txt", "fr"},    {"catalogues/ball/texts_hi.txt", "hi"},
    {"catalogues/ball/texts_id.txt", "in"},    {"catalogues/ball/texts_ko.txt", "ko"},
    {"catalogues/ball/texts_pt.txt", "pt"},    {"catalogues/ball/texts_ru.txt", "ru"},
    {"catalogues/ball/texts_zh.txt", "zh"},    {"catalogues/story/texts_ben.txt", "bn"},
    {"catalogues/story/texts_en.txt", "en"},   {"catalogues/story/texts_es.txt", "es"},
    {"catalogues/story/texts_fr.txt", "fr"},   {"catalogues/story/texts_ger.txt", "de"},
    {"catalogues/story/texts_hi.txt", "hi"},   {"catalogues/story/texts_id.txt", "in"},
    {"catalogues/story/texts_ital.txt", "it"}, {"catalogues/story/texts_jp.txt", "ja"},
    {"catalogues/story/texts_ko.txt", "ko"},   {"catalogues/story/texts_pl.txt", "pl"},
    {"catalogues/story/texts_pt.txt", "pt"},   {"catalogues/story/texts_ru.txt", "ru"},
    {"catalogues/story/texts_tai.txt", "th"},  {"catalogues/story/texts_tur.txt", "tr"},
    {"catalogues/story/texts_vie.txt", "vi"},  {"catalogues/story/texts_zh.txt", "zh"},
};

// Keeps blank lines as empty strings, so entry i is line i + 1 of the file, as the failure message
// prints it. A file that cannot be opened yields an empty vector instead of an error.
std::vector<std::string> lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Walks the JSON depth first and appends in visiting order. "type" may be absent, but where
// present it must be a string, and so must the "text" of a UIText: the json library throws on a
// failed conversion.
void collectTexts(const nlohmann::json& j, std::vector<std::string>& out) {
    if (j.is_object()) {
        if (j.value("type", "") == "UIText" && j.contains("text")) out.push_back(j["text"]);
        // Descends into a matched object as well, since it may hold further objects under its
        // other keys.
        for (auto& [k, v] : j.items()) collectTexts(v, out);
    } else if (j.is_array()) {
        for (auto& v : j) collectTexts(v, out);
    }
}

TextStyle style(std::string text, const std::string& language, int width = 900, float size = 44) {
    return TextStyle{std::move(text), size, width, language, false};
}

}  // namespace

TEST(TextLayout, EveryCatalogueSentenceShapesWithoutUnknownGlyphs) {
    TextLayouter layouter;
    for (const Catalogue& c : kCatalogues) {
        auto sentences = lines(std::string(SOOTH_DATA_DIR) + "/" + c.file);
        // A missing or empty file stops the test here; the loop below would otherwise run zero
        // times and pass.
        ASSERT_FALSE(sentences.empty()) << c.file;
        for (std::size_t i = 0; i < sentences.size(); ++i)
            EXPECT_EQ(layouter.unknownGlyphs(style(sentences[i], c.language)), 0) << c.file << ":" << i + 1;
    }
}

TEST(TextLayout, EveryTextOfTheScenesShapesWithoutUnknownGlyphs) {
    TextLayouter layouter;
    // Counts texts over both scenes, so a change of scene format that makes collectTexts find
    // nothing fails the test instead of passing it without a check.
    int seen = 0;
    for (const char* scene : {"scenes/ball.json", "scenes/story.json"}) {
        std::ifstream in(std::string(SOOTH_DATA_DIR) + "/" + scene);
        ASSERT_TRUE(in) << scene;
        std::vector<std::string> texts;
        collectTexts(nlohmann::json::parse(in), texts);
        seen += int(texts.size());
        for (const std::string& t : texts) EXPECT_EQ(layouter.unknownGlyphs(style(t, "en")), 0) << scene << ": " << t;
    }
    EXPECT_GT(seen, 0);
}

TEST(TextLayout, FacesFollowTheScriptAndTheLanguageTag) {
    TextLayouter layouter;
    // Joins the family names into one string, as in "A;B;", so the checks can search for part of a
    // name and a failure can print the list.
    auto families = [&](const std::string& text, const std::string& lang) {
        auto f = layouter.faceFamilies(style(text, lang));
        std::string all;
        for (auto& s : f) all += s + ";";
        return all;
    };
    // Noto Sans alone would hand Arabic to DejaVu.
    std::string arabic = families("النجوم تميل لصالحك اليوم", "ar");
    EXPECT_NE(arabic.find("Noto Sans Arabic"), std::string::npos) << arabic;
    EXPECT_EQ(arabic.find("DejaVu"), std::string::npos) << arabic;
    // The same Han characters take the simplified Chinese face for "zh", the Japanese one for "ja".
    EXPECT_NE(families("今天星星站在你这边", "zh").find("CJK SC"), std::string::npos);
    EXPECT_NE(families("今日は大切な日です", "ja").find("CJK JP"), std::string::npos);
    EXPECT_NE(families("오늘은 좋은 날입니다", "ko").find("CJK KR"), std::string::npos);
    EXPECT_NE(families("आज सितारे आपके पक्ष में हैं", "hi").find("Devanagari"), std::string::npos);
    EXPECT_NE(families("วันนี้ดวงดาวเข้าข้างคุณ", "th").find("Thai"), std::string::npos);
}

TEST(TextLayout, KoreanWrapsBetweenWordsNotInsideThem) {
    TextLayouter layouter;
    std::string sentence = "아침부터 저녁까지 마음이 기쁨으로 가득합니다 우리의 응용 프로그램을 평가하십시오";
    auto lines = layouter.lines(style(sentence, "ko", 260));
    ASSERT_GE(lines.size(), 3u);
    // Text of the lines so far, so its size is the byte offset in the sentence where the next line
    // begins. If the first line were the first word and its space, end would be 4 * 3 + 1 = 13
    // (these Hangul syllables take three UTF-8 bytes) and sentence[12] the space.
    std::string joined;
    for (const std::string& line : lines) {
        // Each line ends where a word ends: at a space or the end of the text.
        std::size_t end = joined.size() + line.size();
        EXPECT_TRUE(end == sentence.size() || sentence[end - 1] == ' ' || sentence[end] == ' ') << line;
        joined += line;
    }
    // Holds only if the lines keep the spaces they break at; a dropped one would also shift the
    // offsets computed above.
    EXPECT_EQ(joined, sentence);
}

TEST(TextLayout, BitmapIsPremultipliedWhiteTextOverADarkHalo) {
    TextLayouter layouter;
    auto b = layouter.render(style("Sooth", "en", 400, 60));
    ASSERT_EQ(b.rgba.size(), std::size_t(b.width) * std::size_t(b.height) * 4);
    int white = 0, shadow = 0;
    for (std::size_t i = 0; i < b.rgba.size(); i += 4) {
        const unsigned char* p = &b.rgba[i];
        // Premultiplied means the colour is already scaled by alpha: white at alpha 128 is stored
        // as 128, 128, 128, 128, while 255 beside alpha 128 would be straight alpha.
        for (int c = 0; c < 3; ++c) ASSERT_LE(p[c], p[3]) << "colour above alpha is not premultiplied";
        if (p[0] == 255 && p[1] == 255 && p[2] == 255) ++white;
        if (p[3] > 200 && std::max({p[0], p[1], p[2]}) < 40) ++shadow;
    }
    EXPECT_GT(white, 100);   // solid glyph cores: the colour comes from the tint, exactly
    EXPECT_GT(shadow, 100);  // a dark halo under them
}

TEST(TextLayout, LongTextWrapsInsideItsWidthAndIsNotCut) {
    TextLayouter layouter;
    std::string sentence = "A long sentence that cannot fit on one line of a narrow rectangle, so it wraps.";
    // A short text at the same size and width gives the height to measure against: four times that
    // height means the sentence took about four lines or more.
    auto one = layouter.render(style("A long", "en", 300));
    auto many = layouter.render(style(sentence, "en", 300));
    EXPECT_GE(many.layoutHeight, 4 * one.layoutHeight);
    // Thai has no spaces between words but still wraps, at word boundaries.
    auto thai = layouter.render(style("วันนี้เป็นวันมงคลสำหรับการจัดการเรื่องสำคัญ", "th", 300));
    EXPECT_GE(thai.layoutHeight, 2 * one.layoutHeight);
    // Nothing is inked right of the width: every column past it holds only the halo's spread.
    for (auto* b : {&many, &thai}) {
        // Rightmost bright column, counted from the layout's left edge: with originX at 10, bitmap
        // column 305 counts as 295. Testing the red byte against 128 finds the white text and
        // passes over the dark halo, which may reach beyond the width.
        int inkRight = 0;
        for (int y = 0; y < b->height; ++y)
            for (int x = 0; x < b->width; ++x)
                if (b->rgba[(std::size_t(y) * std::size_t(b->width) + std::size_t(x)) * 4] > 128)
                    inkRight = std::max(inkRight, x - b->originX);
        EXPECT_LE(inkRight, 300);
    }
}
