// Pieces a line keeps together, by language, on top of Pango's own line-breaking rules.
#include "media/word_breaks.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <map>
#include <mutex>
#include <string_view>

namespace platform::media {

namespace {

// Prepositions, conjunctions and particles of one or two letters that typesetting in Russian,
// Ukrainian, Belarusian and Polish never leaves at a line's end: each goes onto the line of the
// word after it. One list serves the four, since the Russian catalogue serves uk and be too.
constexpr std::string_view kBoundToNext[] = {
    // Russian
    "а", "в", "во", "да", "до", "за", "и", "из", "к", "ко", "на", "не", "ни", "но", "о", "об", "от", "по", "с", "со",
    "у",
    // Ukrainian and Belarusian, where they differ
    "й", "з", "із", "зі", "зо", "ні", "та", "як", "чи", "ў", "са", "ад", "аб", "па", "ці",
    // Polish
    "a", "i", "o", "u", "w", "we", "z", "ze", "do", "na", "za", "po", "od", "ku", "że", "iż", "bo"};

// German separable prefixes: standing alone at a clause's end ("Hören Sie mehr zu, als ..."),
// one stays on the line of the word before it, and its comma with it.
constexpr std::string_view kSeparablePrefixes[] = {
    "ab",   "an",     "auf",    "aus", "bei",    "da",       "dar",  "durch",  "ein",
    "fest", "fort",   "her",    "hin", "los",    "mit",      "nach", "vor",    "vorbei",
    "weg",  "weiter", "wieder", "zu",  "zurück", "zusammen", "um",   "heraus", "hinaus"};

// Thai words ICU's dictionary parts into two or three ("พรุ่ง|นี้", "ได้|รับ"): kept whole.
constexpr std::string_view kThaiCompounds[] = {
    "วันนี้",     "คืนนี้",     "พรุ่งนี้",   "ได้รับ",   "เรียนรู้",   "ผิดหวัง",    "รอคอย",  "เดินทาง",  "ใกล้ชิด",     "พักผ่อน",
    "มองเห็น",  "ทุกอย่าง",  "บางคน",  "ตัวเอง",  "โล่งใจ",   "ผลตอบแทน", "ในไม่ช้า", "ช่วยเหลือ", "แพร่กระจาย", "พบเจอ",
    "คาดคิด",   "กลายเป็น", "เข้านอน", "แบ่งปัน",  "ผู้อื่น",     "เชื่อมั่น",    "เล็กน้อย", "ใจดี",     "ก้าวแรก",    "ไอเดีย",
    "กลางแจ้ง", "เดินเล่น",  "ย้อนกลับ", "เปิดใจ",  "สดใส",    "ชัดเจน",    "ผู้ที่",     "อบอุ่น",    "ต้อนรับ",     "ปล่อยวาง",
    "เจ็บใจ",   "สนับสนุน",  "ระเบียบ", "มิตรภาพ", "ครอบครัว", "หัวใจ",     "รอบคอบ", "ความสุข",  "ยินดี",       "ใส่ใจ",
    "ตั้งใจ",    "ขอบคุณ",   "ทำงาน",  "รอยยิ้ม",  "ส่งต่อ",    "รอบข้าง",   "ขอให้",   "ได้เลย",   "สดชื่น"};
// Thai prefixes that make a noun of the word after them ("ความ|รัก" is one word, love).
constexpr std::string_view kThaiPrefixes[] = {"ความ", "การ", "นัก"};

template <std::size_t N>
bool listed(const std::string_view (&list)[N], std::string_view word) {
    for (std::string_view w : list)
        if (w == word) return true;
    return false;
}

// The code point at byte i, and the byte after it.
UChar32 codePointAt(const std::string& text, std::size_t& i) {
    UChar32 c = 0;
    auto at = int32_t(i);
    U8_NEXT(text.data(), at, int32_t(text.size()), c);
    i = std::size_t(at);
    return c;
}

UChar32 lastCodePoint(const std::string& text, std::size_t end) {
    UChar32 c = 0;
    auto at = int32_t(end);
    U8_PREV(text.data(), 0, at, c);
    return c;
}

bool isHiragana(UChar32 c) { return c >= 0x3041 && c <= 0x309F; }
// Letters, digits and the marks that combine with them (Thai vowels and tones among them).
bool isLetter(UChar32 c) { return u_isalnum(c) || (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0; }

std::string lowered(std::string_view word) {
    std::string out;
    icu::UnicodeString::fromUTF8(icu::StringPiece(word.data(), int32_t(word.size())))
        .toLower(icu::Locale::getRoot())
        .toUTF8String(out);
    return out;
}

// The words between single spaces, as byte ranges: Korean lines break between words, not between
// the syllables of one word (as Pango would).
std::vector<KeptTogether> spacedWords(const std::string& text) {
    std::vector<KeptTogether> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out.push_back({start, end});
        start = end + 1;
    }
    return out;
}

// A short preposition or conjunction and the word after it, as if a no-break space joined them.
std::vector<KeptTogether> slavicBindings(const std::string& text) {
    std::vector<KeptTogether> out;
    std::vector<KeptTogether> words = spacedWords(text);
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        const KeptTogether& w = words[i];
        // Only when one space parts it from the next word, and an opening mark may lead it.
        if (words[i + 1].start != w.end + 1) continue;
        std::size_t from = w.start;
        for (std::size_t next = from; from < w.end && !u_isalpha(codePointAt(text, next));) from = next;
        std::string word = lowered(std::string_view(text).substr(from, w.end - from));
        if (listed(kBoundToNext, word)) out.push_back({w.start, words[i + 1].start + 1});
    }
    return out;
}

// A separable prefix that ends a clause stays with the word before it.
std::vector<KeptTogether> germanPrefixes(const std::string& text) {
    std::vector<KeptTogether> out;
    std::vector<KeptTogether> words = spacedWords(text);
    for (std::size_t i = 1; i < words.size(); ++i) {
        const KeptTogether& w = words[i];
        std::size_t end = w.end;
        while (end > w.start && std::string_view(",.;:!?").find(text[end - 1]) != std::string_view::npos) --end;
        bool endsClause = end < w.end || i + 1 == words.size();
        if (endsClause && listed(kSeparablePrefixes, lowered(std::string_view(text).substr(w.start, end - w.start))))
            out.push_back({words[i - 1].end, w.start + 1});
    }
    return out;
}

// Japanese phrases (a word with the kana after it: its endings, particles and auxiliaries) from
// ICU's words, which part a verb from its endings ("分|か|ち|合|いま|しょう"). A word in kanji
// after kana starts a phrase only after a particle ("人と|分かち合い", not "分かち|合い"); kana
// of two or more after one of the particles that end a phrase starts one too ("今日は|たくさん").
std::vector<KeptTogether> japanesePhrases(const std::string& text, const std::vector<KeptTogether>& words) {
    const std::u16string particles = u"はがをにでとのもへやて", closing = u"はがをにともへ";
    auto in = [](const std::u16string& set, UChar32 c) { return set.find(char16_t(c)) != std::u16string::npos; };
    std::vector<KeptTogether> out;
    for (const KeptTogether& word : words) {
        std::size_t at = word.start;
        UChar32 lead = codePointAt(text, at);
        bool single = at == word.end;
        bool joins = false;
        if (!out.empty() && out.back().end == word.start) {
            UChar32 before = lastCodePoint(text, word.start);
            if (isHiragana(lead))
                joins = isLetter(before) && (single || !in(closing, before) || !isHiragana(before));
            else if (u_hasBinaryProperty(lead, UCHAR_IDEOGRAPHIC))
                joins = isHiragana(before) && !in(particles, before);
        }
        if (joins)
            out.back().end = word.end;
        else
            out.push_back(word);
    }
    return out;
}

// Thai words from ICU's, which part some compounds ("พรุ่ง|นี้") and a noun from the prefix that
// makes it ("ความ|รัก").
std::vector<KeptTogether> thaiWords(const std::string& text, const std::vector<KeptTogether>& words) {
    auto piece = [&](std::size_t from, std::size_t to) {
        return std::string_view(text).substr(words[from].start, words[to].end - words[from].start);
    };
    std::vector<KeptTogether> out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        KeptTogether word = words[i];
        // The longest listed compound of this word and the next one or two.
        for (std::size_t last = std::min(i + 2, words.size() - 1); last > i; --last)
            if (listed(kThaiCompounds, piece(i, last))) {
                word.end = words[last].end;
                i = last;
                break;
            }
        std::size_t at = word.start;
        bool afterPrefix =
            !out.empty() && out.back().end == word.start &&
            listed(kThaiPrefixes, std::string_view(text).substr(out.back().start, out.back().end - out.back().start));
        if (afterPrefix && isLetter(codePointAt(text, at)))
            out.back().end = word.end;
        else
            out.push_back(word);
    }
    return out;
}

}  // namespace

// ICU's word iterators, one per language, made when that language is first laid out (each loads
// its dictionary) and reused for every text after.
struct WordBreaks::Iterators {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<icu::BreakIterator>> byTag;

    icu::BreakIterator* forTag(const std::string& tag) {
        auto it = byTag.find(tag);
        if (it != byTag.end()) return it->second.get();
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
        std::unique_ptr<icu::BreakIterator> made;
        if (U_SUCCESS(status)) made.reset(icu::BreakIterator::createWordInstance(locale, status));
        if (U_FAILURE(status)) made.reset();
        return byTag.emplace(tag, std::move(made)).first->second.get();
    }
};

WordBreaks::WordBreaks() : iterators_(std::make_unique<Iterators>()) {}
WordBreaks::~WordBreaks() = default;

bool WordBreaks::byDictionary(const std::string& tag) {
    std::string language = tag.substr(0, tag.find('-'));
    for (const char* l : {"ja", "zh", "th", "lo", "km", "my"})
        if (language == l) return true;
    return false;
}

std::vector<std::size_t> WordBreaks::wordBoundaries(const std::string& text, const std::string& tag) const {
    std::vector<std::size_t> out;
    if (!byDictionary(tag)) return out;
    std::lock_guard lock(iterators_->mutex);
    icu::BreakIterator* words = iterators_->forTag(tag);
    if (!words) return out;
    UErrorCode status = U_ZERO_ERROR;
    UText* utf8 = utext_openUTF8(nullptr, text.data(), int64_t(text.size()), &status);
    words->setText(utf8, status);
    if (U_SUCCESS(status))
        for (int32_t b = words->first(); b != icu::BreakIterator::DONE; b = words->next())
            out.push_back(std::size_t(b));
    // The iterator keeps no pointer into the text past this call.
    words->setText(icu::UnicodeString());
    utext_close(utf8);
    return out;
}

std::vector<KeptTogether> WordBreaks::keptTogether(const std::string& text, const std::string& tag,
                                                   bool phrases) const {
    std::string language = tag.substr(0, tag.find('-'));
    if (language == "ko") return spacedWords(text);
    if (language == "ru" || language == "uk" || language == "be" || language == "pl") return slavicBindings(text);
    if (language == "de") return germanPrefixes(text);
    std::vector<KeptTogether> words;
    std::vector<std::size_t> bounds = wordBoundaries(text, tag);
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) words.push_back({bounds[i], bounds[i + 1]});
    if (language == "ja" && phrases) return japanesePhrases(text, words);
    if (language == "th") return thaiWords(text, words);
    return words;
}

}  // namespace platform::media
