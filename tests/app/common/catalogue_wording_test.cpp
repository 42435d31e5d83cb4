// Wording checks over every shipped catalogue: no two lines of one file say nearly the same, French
// lines follow French typesetting (’, and a no-break space before high punctuation), and no line
// speaks of games of chance or promises health.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/screens.h"

namespace {

namespace fs = std::filesystem;

// Code points of UTF-8 text; the loader rejects malformed files, so a bad byte is skipped here.
std::u32string decode(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the sequence length; 0 marks a continuation byte or a lead
        // of F8 and above.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // A sequence cut off by the end of the text is skipped too. Moving on by one byte lets
        // decoding pick up again at the next valid lead.
        if (n == 0 || i + n > text.size()) {
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload and each later byte adds six bits: C3 A9 gives 3,
        // then 3 << 6 | 0x29 = 0xE9, é.
        char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += cp;
        i += n;
    }
    return out;
}

// Lower case for the alphabets the catalogues use (Latin with its extensions, Cyrillic).
char32_t lower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    // 0xD7 is the multiplication sign, which sits among the capitals but has no small form.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    // Must come before the range test below, where 0x130 | 1 would give 0x131, the dotless ı, and
    // İyi would no longer match iyi.
    if (c == 0x130) return U'i';  // Turkish dotted capital I
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177) || (c >= 0x1E00 && c <= 0x1EFF))
        return c | 1;  // pairs: capital even, small odd
    // In these two ranges the parity is reversed, capitals being odd: 0x139 becomes 0x13A, and an
    // even letter is already small.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return c % 2 ? c + 1 : c;
    if (c == 0x1A0 || c == 0x1AF) return c + 1;  // Vietnamese horned O and U
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    // Ё and its neighbours lie 0x50 below their small forms, not 0x20: 0x401 becomes 0x451.
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

// Punctuation, spaces and symbols: what separates words and is stripped before comparing.
bool separates(char32_t c) {
    if (c < 0x80) return !((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9'));
    // The 0x2000 block holds ’ and the narrow no-break space, so "l’amour" splits into "l" and
    // "amour". The later ranges cover CJK and full-width punctuation, then Indic and Thai marks.
    return (c >= 0xA0 && c <= 0xBF) || c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x206F) ||
           (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) ||
           c == 0x0964 || c == 0x0965 || c == 0x0E5A || c == 0x0E5B;
}

// Scripts written without spaces between words, compared by pairs of neighbouring characters.
bool unspaced(char32_t c) {
    return (c >= 0x0E00 && c <= 0x0E7F) || (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF);
}

std::set<std::u32string> tokens(const std::string& line) {
    // Starts with one empty run so that back() is valid. A separator opens a new run only after a
    // non-empty one, so at most the last run stays empty.
    std::vector<std::u32string> runs(1);
    for (char32_t c : decode(line)) {
        if (!separates(c))
            runs.back() += lower(c);
        else if (!runs.back().empty())
            runs.emplace_back();
    }
    std::set<std::u32string> out;
    for (const std::u32string& run : runs) {
        if (run.empty()) continue;
        // The first character decides for the whole run. A lone character has no neighbour to pair
        // with and is kept as it is; 好消息 gives 好消 and 消息.
        if (!unspaced(run[0]) || run.size() == 1)
            out.insert(run);
        else
            for (std::size_t i = 0; i + 1 < run.size(); ++i) out.insert(run.substr(i, 2));
    }
    return out;
}

// Pairs of lines whose tokens overlap by four fifths or more of the shorter line's tokens.
std::vector<std::string> nearRepeats(const std::vector<std::string>& lines) {
    // Tokens are computed once per line, since the loops below compare every line with all later
    // ones.
    std::vector<std::set<std::u32string>> sets;
    sets.reserve(lines.size());
    for (const std::string& line : lines) sets.push_back(tokens(line));
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            std::size_t shared = 0;
            for (const auto& t : sets[i]) shared += sets[j].count(t);
            // Measuring against the smaller set catches a short line contained in a long one,
            // however much the long one adds.
            std::size_t smaller = std::min(sets[i].size(), sets[j].size());
            // Four fifths in whole numbers: "Your courage will be rewarded" shares 4 of 5 words
            // with its variant, and 20 >= 20 is a fault. A line without tokens is left out, as 0
            // >= 0 would match it with everything.
            if (smaller > 0 && shared * 5 >= smaller * 4)
                faults.push_back("lines " + std::to_string(i + 1) + " and " + std::to_string(j + 1) + " share " +
                                 std::to_string(shared) + " of " + std::to_string(smaller) + " words: \"" + lines[i] +
                                 "\" / \"" + lines[j] + "\"");
        }
    return faults;
}

// French: the typographic apostrophe, and a no-break space (narrow or not) before : ; ! ?
std::vector<std::string> frenchTypography(const std::vector<std::string>& lines) {
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string where = "line " + std::to_string(i + 1) + ": ";
        std::u32string text = decode(lines[i]);
        if (text.find(U'\'') != std::u32string::npos) faults.push_back(where + "straight apostrophe, use ’");
        for (std::size_t k = 0; k < text.size(); ++k) {
            if (text[k] != U':' && text[k] != U';' && text[k] != U'!' && text[k] != U'?') continue;
            // A mark that opens the line has nothing before it; the NUL stands for that and is
            // reported as a missing no-break space.
            char32_t before = k > 0 ? text[k - 1] : U'\0';
            // "?!" takes one space, before its first mark.
            bool afterMark = before == U':' || before == U';' || before == U'!' || before == U'?';
            if (before == 0x202F || before == 0xA0 || afterMark) continue;
            // Only the four ASCII marks get this far, so narrowing to char loses nothing.
            std::string mark(1, char(text[k]));
            faults.push_back(where + (before == U' ' ? "plain space before '" + mark + "'"
                                                     : "no no-break space before '" + mark + "'"));
        }
    }
    return faults;
}

// Words no line may hold, by catalogue suffix (texts_SUFFIX.txt): games of chance and windfalls,
// which a gambler could take as a sign, and the words of illness and cure, which make a promise
// about health. Latin and Cyrillic terms match whole words; one ending in '*' matches the words it
// begins (inflected forms). Terms of the other scripts match anywhere in the line.
const std::map<std::string, std::vector<std::string>> kForbidden = {
    {"en", {"lottery*", "jackpot*",  "casino*",  "gambl*",        "bet",      "bets",        "betting",
            "wager*",   "windfall*", "win big",  "lucky number*", "cure*",    "heal",        "heals",
            "healing",  "illness*",  "disease*", "sickness*",     "recover*", "good health", "medicine*"}},
    {"fr",
     {"loterie*", "loto", "casino*", "pari", "paris", "parier", "jackpot*", "gros lot", "guéri*", "maladie*",
      "bonne santé", "médicament*"}},
    {"es",
     {"lotería*", "casino*", "apuesta*", "apostar", "premio gordo", "jackpot*", "curación*", "curar*", "enfermedad*",
      "buena salud", "sanar*"}},
    {"pt",
     {"loteria*", "cassino*", "aposta*", "apostar", "jackpot*", "bolada", "cura", "curar*", "doença*", "boa saúde"}},
    {"id", {"lotre*", "judi*", "taruhan*", "kasino*", "jackpot*", "sembuh*", "penyakit*", "obat*"}},
    {"ru",
     {"лотере*", "казино", "ставк*", "азарт*", "джекпот*", "выигрыш*", "болезн*", "излеч*", "выздоров*", "исцел*",
      "крепкое здоровье"}},
    {"ger",
     {"lotto", "lotterie*", "casino*", "glücksspiel*", "wette*", "wetten", "jackpot*", "heilung*", "heilen",
      "krankheit*", "gute gesundheit"}},
    {"ital",
     {"lotteria*", "lotto", "casinò", "scommess*", "jackpot*", "guarigion*", "guarire", "malatti*", "buona salute"}},
    {"pl", {"loteri*", "kasyn*", "hazard*", "jackpot*", "wylecz*", "chorob*", "dobre zdrowie"}},
    {"tur", {"piyango*", "kumar*", "bahis*", "jackpot*", "hastalı*", "şifa*"}},
    {"vie", {"xổ số", "cờ bạc", "cá cược", "sòng bạc", "bệnh tật", "chữa khỏi", "khỏi bệnh"}},
    {"hi", {"लॉटरी", "जुआ", "सट्टा", "कैसीनो", "जैकपॉट", "बीमारी", "रोग", "इलाज"}},
    {"ben", {"লটারি", "জুয়া", "ক্যাসিনো", "রোগ", "অসুখ", "আরোগ্য"}},
    {"ko", {"복권", "도박", "카지노", "로또", "베팅", "잭팟", "질병", "치료", "완치"}},
    {"zh", {"彩票", "赌", "博彩", "中奖", "头奖", "疾病", "治愈", "痊愈", "康复"}},
    {"jp", {"宝くじ", "ギャンブル", "賭け", "カジノ", "病気", "完治", "治る"}},
    {"tai", {"ลอตเตอรี่", "หวย", "พนัน", "คาสิโน", "รักษาโรค", "โรคภัย", "หายป่วย"}},
};

// A catalogue of a language with no list of its own is checked for the words that languages
// borrow unchanged: it cannot be told its own words, but an added language breaks no test.
const std::vector<std::string> kBorrowed = {"casino*", "kasino*", "jackpot*", "lotto"};

std::string encode(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6)), out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12)), out += char(0x80 | ((c >> 6) & 0x3F)), out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18)), out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F)), out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The terms of list that the lines hold, as "line N: term".
std::vector<std::string> forbiddenWords(const std::vector<std::string>& lines, const std::vector<std::string>& list) {
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Lower case, every separator a single space, a space at each end: " word word ".
        std::u32string words = U" ";
        for (char32_t c : decode(lines[i])) {
            char32_t l = lower(c);
            if (!separates(l))
                words += l;
            else if (words.back() != U' ')
                words += U' ';
        }
        if (words.back() != U' ') words += U' ';
        std::string spaced = encode(words);
        for (const std::string& term : list) {
            bool prefix = term.back() == '*';
            std::string stem = prefix ? term.substr(0, term.size() - 1) : term;
            bool alphabetic = decode(stem)[0] < 0x0900;
            std::string needle = alphabetic ? " " + stem + (prefix ? "" : " ") : stem;
            if (spaced.find(needle) != std::string::npos)
                faults.push_back("line " + std::to_string(i + 1) + ": \"" + term + "\"");
        }
    }
    return faults;
}

std::vector<std::string> readLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> out;
    // getline drops the newline, and a newline at the end of the file adds no empty line.
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::vector<fs::path> shippedCatalogues() {
    std::vector<fs::path> files;
    for (const std::string& screen : platform::installedScreens(SOOTH_DATA_DIR))
        for (const auto& entry : fs::directory_iterator(fs::path(SOOTH_DATA_DIR) / "catalogues" / screen))
            if (entry.path().extension() == ".txt") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

TEST(CatalogueWording, NearRepeatsAreFoundInEveryScript) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::size_t faults;
    };
    // Some cases sit close to the threshold. The Japanese pair shares 5 of 7 character pairs, and
    // 25 < 28 lets it pass; the two lines with the same opening share 6 of 10 words.
    const Case cases[] = {
        {"one word swapped", {"Your courage will be rewarded", "Your generosity will be rewarded!"}, 1},
        {"case and punctuation ignored", {"Today, trust your luck.", "today trust your LUCK"}, 1},
        {"a short line inside a long one", {"Take care of your health", "Today take good care of your health"}, 1},
        {"same opening only",
         {"Today is a good day to start learning something new.", "Today is a good day to put your finances in order."},
         0},
        {"Cyrillic capitals", {"Вас ждёт успех.", "ВАС ЖДЁТ УСПЕХ в делах"}, 1},
        {"Turkish dotted capital", {"İyi haberler yolda.", "iyi haberler yolda, hazır ol"}, 1},
        {"Chinese by character pairs", {"好消息即将到来。", "好消息即将到来，准备好迎接它吧。"}, 1},
        {"Chinese, different sentences", {"今天适合开始学习新的东西。", "今天适合整理一下你的财务。"}, 0},
        {"Thai by character pairs", {"วันนี้เป็นวันดีที่จะเริ่มเรียนรู้", "วันนี้เป็นวันดีที่จะเริ่มเรียน"}, 1},
        {"Japanese by character pairs", {"今日は良い日です。", "今日は悪い日です。"}, 0},
    };
    for (const Case& c : cases) {
        // The first fault's text is added to the message, so an unexpected match shows which
        // tokens counted.
        auto faults = nearRepeats(c.lines);
        EXPECT_EQ(faults.size(), c.faults) << c.what << (faults.empty() ? "" : ": " + faults[0]);
    }
}

TEST(CatalogueWording, FrenchTypographyFaultsAreNamed) {
    // The two correct lines come first, so the expected numbers 3 to 5 also prove that correct
    // lines still count in the numbering.
    auto faults = frenchTypography({
        "Fiez-vous à votre intuition\u202F: elle ne vous trompera pas.",  // right
        "Quelle joie\u00A0! Pourquoi pas\u202F?",                         // right
        "L'amour est proche.",
        "Croyez en vous : vous pouvez tout.",
        "Osez; tout ira bien.",
    });
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_EQ(faults[0], "line 3: straight apostrophe, use ’");
    EXPECT_EQ(faults[1], "line 4: plain space before ':'");
    EXPECT_EQ(faults[2], "line 5: no no-break space before ';'");
}

TEST(CatalogueWording, ShippedCataloguesHaveNoNearRepeatsAndFrenchIsTypeset) {
    auto files = shippedCatalogues();
    // Guards against an empty search, with which the loop below would pass without checking
    // anything.
    ASSERT_GE(files.size(), 2u);
    for (const fs::path& file : files) {
        auto lines = readLines(file);
        // The screen's folder is part of the name, because a file name alone does not tell which
        // screen's catalogue is at fault.
        std::string name = file.parent_path().filename().string() + "/" + file.filename().string();
        EXPECT_FALSE(lines.empty()) << name;
        // ADD_FAILURE does not stop the test, so one run lists the faults of all files.
        for (const std::string& fault : nearRepeats(lines)) ADD_FAILURE() << name << ": " << fault;
        if (file.filename() == "texts_fr.txt")
            for (const std::string& fault : frenchTypography(lines)) ADD_FAILURE() << name << ": " << fault;
    }
}

TEST(CatalogueWording, ForbiddenWordsAreFoundWholeAndInflected) {
    auto faults = forbiddenWords(
        {
            "A lucky bet pays off",                        // whole word
            "The alphabet of the stars",                   // inside a word: not "bet"
            "Lotteries favour the bold",                   // inflected, by its stem
            "Скоро вы выиграете в лотерею",                // Cyrillic stem
            "今天适合去赌一把",                            // anywhere in an unspaced script
            "Take care of yourself and your health",       // care, not a promise
            "You will recover your calm and Good Health",  // a phrase, any case
        },
        {"bet", "lottery*", "lotteri*", "лотере*", "赌", "recover*", "good health"});
    std::vector<std::string> expected = {"line 1: \"bet\"", "line 3: \"lotteri*\"", "line 4: \"лотере*\"",
                                         "line 5: \"赌\"",  "line 7: \"recover*\"", "line 7: \"good health\""};
    EXPECT_EQ(faults, expected);
}

TEST(CatalogueWording, ShippedCataloguesNameNoGameOfChanceNorIllness) {
    std::set<std::string> suffixes;
    for (const fs::path& file : shippedCatalogues()) {
        std::string stem = file.stem().string(), suffix = stem.substr(stem.find('_') + 1);
        std::string name = file.parent_path().filename().string() + "/" + file.filename().string();
        suffixes.insert(suffix);
        auto list = kForbidden.find(suffix);
        for (const std::string& fault :
             forbiddenWords(readLines(file), list == kForbidden.end() ? kBorrowed : list->second))
            ADD_FAILURE() << name << ": " << fault;
    }
    // A list whose catalogue is gone (or renamed) would leave that language checked by the
    // borrowed words alone.
    for (const auto& [suffix, words] : kForbidden)
        EXPECT_TRUE(suffixes.contains(suffix)) << "no catalogue texts_" << suffix << ".txt for its list";
}
