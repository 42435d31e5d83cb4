// The house ad's picture and close button, and the note as a caption: a label on a dark band, in
// the interface language, with the saved card's file on a second line.
#include "overlays.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>

#include "platform/accessible_view.h"
#include "platform/ads.h"
#include "platform/app.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/house_ad.h"
#include "platform/input_file.h"
#include "platform/printable.h"
#include "platform/render_list.h"
#include "platform/stage.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace runner {

namespace {

constexpr double kFadeIn = 0.15, kFadeOut = 0.45;
constexpr float kFontSize = 40;  // in the stage's reference pixels, as scene texts are
constexpr float kFileFontSize = 26;
// On a small stage the note does not shrink below these pixel sizes: a file's name stays readable.
constexpr float kMinFontPixels = 16, kMinFilePixels = 13;
// A line wider than this share of the stage wraps within it rather than running off it.
constexpr float kWidest = 0.86f;
// Of the stage's height: below the lowest line of the screens' texts (down to about 0.74), above
// their exit button.
constexpr float kCentreFromTop = 0.80f;
// The note's lines in the text cache: scene texts are keyed by their addresses, never these.
constexpr std::uint64_t kWordsKey = 1, kFileKey = 2;

struct Words {
    const char* tableFile;
    const char* english;
};
// By ShownNote::Kind.
const Words kWords[] = {
    {"interface/copied.txt", "Copied"}, {"interface/saved.txt", "Saved"}, {"interface/not_saved.txt", "Not saved"}};

// The house ad's colours, opaque: light words on a night-blue page (over 12:1) and on the
// violet button (over 7:1).
constexpr platform::Color kAdPage{0.055f, 0.045f, 0.13f, 1}, kAdTitle{1, 0.87f, 0.55f, 1}, kAdBody{0.93f, 0.91f, 1, 1},
    kAdButton{0.36f, 0.22f, 0.75f, 1}, kAdLabel{1, 1, 1, 1}, kAdRing{1, 0.87f, 0.55f, 1}, kNoBand{0, 0, 0, 0};
// The ad's lines in the text cache, apart from the note's.
constexpr std::uint64_t kAdTitleKey = 11, kAdBodyKey = 12, kAdLabelKey = 13;

// How a caption's line is set: on one line unless wider than `widest`, then wrapped within it.
struct LineStyle {
    float pixelSize;
    bool bold;
    bool balanced;
    platform::Color color;
    float widest;
};

void addCaptionLine(platform::RenderList& list, std::uint64_t key, const std::string& text, const LineStyle& style) {
    platform::TextItem& t = list.newText();
    t.key = key;
    t.text = text;
    t.language = list.language;
    t.pixelSize = style.pixelSize;
    t.bold = style.bold;
    t.balanced = style.balanced;
    t.color = style.color;
    t.box = {0, 0, style.widest, 0};
}

// A ring of four bars just outside r.
void addRing(platform::RenderList& list, const platform::ScreenRect& r, float scale) {
    float line = std::max(2.0f, std::round(4 * scale)), gap = std::max(2.0f, std::round(8 * scale));
    platform::ScreenRect o{r.x - gap - line, r.y - gap - line, r.w + 2 * (gap + line), r.h + 2 * (gap + line)};
    for (platform::ScreenRect side :
         {platform::ScreenRect{o.x, o.y, o.w, line}, platform::ScreenRect{o.x, o.y + o.h - line, o.w, line},
          platform::ScreenRect{o.x, o.y, line, o.h}, platform::ScreenRect{o.x + o.w - line, o.y, line, o.h}}) {
        platform::UiItem bar;
        bar.rect = side;
        bar.image = true;
        bar.imageColor = kAdRing;
        list.overlay.push_back(bar);
    }
}

// The house ad: a page with the offer's title and words in the interface's language, its action
// button and the close button, and the focus ring around the focused one.
void addHouseAd(platform::Engine& engine, platform::RenderList& list, const HouseAdWords& ad) {
    using platform::RenderList;
    // Decoded with the scene, so that the frame showing the ad does not wait.
    if (list.sceneStarts)
        list.prefetch.push_back(
            RenderList::numberOf(list.pictures, engine.assets().resolve(platform::kHouseAdCloseButton)));
    const platform::Ads& ads = engine.ads();
    if (!ads.modalShown()) return;
    int w = list.stage.width, h = list.stage.height;
    float scale = platform::UIRect::scaleFactor(w, h);
    platform::UiItem page;
    page.rect = {0, 0, float(w), float(h)};
    page.image = true;
    page.imageColor = kAdPage;
    list.overlay.push_back(page);

    platform::Caption words;
    words.firstText = list.texts.size();
    float widest = std::round(float(w) * 0.84f);
    addCaptionLine(list, kAdTitleKey, ad.title, {64 * scale, true, true, kAdTitle, widest});
    addCaptionLine(list, kAdBodyKey, ad.body, {42 * scale, false, true, kAdBody, widest});
    words.textCount = 2;
    words.gap = 36 * scale;
    words.centreY = std::round(float(h) * 0.40f);
    words.band = kNoBand;
    list.captions.push_back(words);

    platform::ScreenRect action = platform::houseAdOpenButton(w, h);
    if (!ad.action.empty()) {
        platform::UiItem button = page;
        button.rect = action;
        button.imageColor = kAdButton;
        list.overlay.push_back(button);
        platform::Caption label;
        label.firstText = list.texts.size();
        addCaptionLine(list, kAdLabelKey, ad.action, {44 * scale, true, true, kAdLabel, action.w - 32 * scale});
        label.textCount = 1;
        label.centreY = action.centerY();
        label.band = kNoBand;
        list.captions.push_back(label);
    }
    platform::UiItem close;
    close.rect = platform::houseAdCloseButton(w, h);
    close.image = true;
    close.picture = RenderList::numberOf(list.pictures, engine.assets().resolve(platform::kHouseAdCloseButton));
    close.fit = platform::PictureFit::Stretch;
    close.shownOnce = true;
    list.overlay.push_back(close);
    if (ads.focusedButton() == platform::Ads::kAdAction) addRing(list, action, scale);
    if (ads.focusedButton() == platform::Ads::kAdClose) addRing(list, close.rect, scale);
}

// Keys of the ad's accessible elements: addresses of their own, apart from every scene object's.
struct AdKeys {
    char dialog, title, body, action, close;
};
const AdKeys kAdKeys{};

// The house ad as a screen reader is offered it while it shows: a dialog covering the screen,
// named by its title, with its words and its buttons, which a touch at their centres presses.
// The lines' wrapped heights are known only where they are drawn: each text is given the room of
// a usual ad's lines (a title line and three of the body), stacked about the words' centre.
void describeHouseAd(platform::Engine& engine, platform::OverlayAccess& access, const HouseAdWords& ad) {
    using Role = platform::AccessibleElement::Role;
    platform::Ads& ads = engine.ads();
    if (!ads.modalShown()) return;
    platform::Stage stage = engine.stage();
    int w = stage.width, h = stage.height;
    float scale = platform::UIRect::scaleFactor(w, h);
    access.covers = true;
    access.elements.push_back({Role::Dialog, &kAdKeys.dialog, ad.title, {0, 0, float(w), float(h)}});
    float widest = std::round(float(w) * 0.84f), left = (float(w) - widest) / 2;
    float titleHeight = 1.2f * 64 * scale, bodyHeight = 3 * 1.2f * 42 * scale, gap = 36 * scale;
    float top = std::round(float(h) * 0.40f) - (titleHeight + gap + bodyHeight) / 2;
    access.elements.push_back({Role::Label, &kAdKeys.title, ad.title, {left, top, widest, titleHeight}, 0});
    access.elements.push_back(
        {Role::Label, &kAdKeys.body, ad.body, {left, top + titleHeight + gap, widest, bodyHeight}, 0});
    if (!ad.action.empty())
        access.elements.push_back({Role::Button, &kAdKeys.action, ad.action, platform::houseAdOpenButton(w, h), 0,
                                   ads.focusedButton() == platform::Ads::kAdAction});
    access.elements.push_back({Role::Button, &kAdKeys.close, ad.close, platform::houseAdCloseButton(w, h), 0,
                               ads.focusedButton() == platform::Ads::kAdClose});
}

// The offer's words, read once, the first time the ad shows.
class HouseAdOverlay {
public:
    explicit HouseAdOverlay(HouseAdOffer offer) : offer_(offer) {}
    const HouseAdWords& words(platform::Engine& engine) {
        if (!words_ && engine.ads().modalShown())
            words_ = houseAdWordsFor(offer_, engine.options().language, engine.options().dataRoot);
        return words_ ? *words_ : kNone;
    }

private:
    static inline const HouseAdWords kNone{};
    HouseAdOffer offer_;
    std::optional<HouseAdWords> words_;
};

// Each words table is read once, the first time its note shows.
class NoteOverlay {
public:
    explicit NoteOverlay(std::shared_ptr<const Overlays> overlays) : overlays_(std::move(overlays)) {}
    void add(platform::Engine& engine, platform::RenderList& list) {
        if (!overlays_->note()) return;
        const ShownNote& note = *overlays_->note();
        bool withFile = !note.file.empty();
        float alpha = ScreenNote::alphaAt(engine.time().timeExact() - note.at,
                                          withFile ? ScreenNote::kSecondsWithFile : ScreenNote::kSeconds);
        if (alpha <= 0) return;
        int width = list.stage.width, height = list.stage.height;
        float scale = platform::UIRect::scaleFactor(width, height);
        float widest = float(int(float(width) * kWidest));
        const Words& words = kWords[note.kind];
        platform::Caption caption;
        caption.firstText = list.texts.size();
        float pixelSize = std::max(kFontSize * scale, kMinFontPixels);
        const platform::Color white{1, 1, 1, alpha};
        addCaptionLine(list, kWordsKey,
                       ScreenNote::wordsFor(table(engine, words.tableFile), list.language, words.english),
                       {pixelSize, false, true, white, widest});
        if (withFile)
            addCaptionLine(list, kFileKey, ScreenNote::shownFile(note.file, std::getenv("HOME")),
                           {std::max(kFileFontSize * scale, kMinFilePixels), false, false, white, widest});
        caption.textCount = list.texts.size() - caption.firstText;
        // Spacing goes with the word's size, as large as the texts it holds.
        float unit = pixelSize / kFontSize;
        caption.gap = withFile ? 6 * unit : 0;
        caption.padX = 36 * unit, caption.padY = 14 * unit;
        caption.centreY = std::round(float(height) * kCentreFromTop);
        caption.band = {0, 0, 0, 0.55f * alpha};
        list.captions.push_back(caption);
    }

private:
    const ScreenNote::Table& table(platform::Engine& engine, const std::string& file) {
        auto [it, fresh] = tables_.try_emplace(file);
        if (fresh) it->second = ScreenNote::readTable(engine.assets().resolve(file));
        return it->second;
    }
    std::shared_ptr<const Overlays> overlays_;
    std::map<std::string, ScreenNote::Table> tables_;  // by file, read once
};

}  // namespace

std::shared_ptr<Overlays> addOverlays(platform::Engine& engine, HouseAdOffer offer) {
    auto overlays = std::make_shared<Overlays>();
    const platform::Time& time = engine.time();
    overlays->now_ = [&time] { return time.timeExact(); };
    engine.app().setCopyListener([o = overlays.get(), &time] { o->show({ShownNote::Copied, time.timeExact(), {}}); });
    auto ad = std::make_shared<HouseAdOverlay>(offer);
    engine.addOverlay(
        [ad](platform::Engine& e, platform::RenderList& list) { addHouseAd(e, list, ad->words(e)); },
        [ad](platform::Engine& e, platform::OverlayAccess& access) { describeHouseAd(e, access, ad->words(e)); });
    auto note = std::make_shared<NoteOverlay>(overlays);
    engine.addOverlay([note](platform::Engine& e, platform::RenderList& list) { note->add(e, list); });
    return overlays;
}

std::function<std::string()> Overlays::noting(std::function<std::string()> saver) {
    return [this, saver = std::move(saver)] {
        try {
            std::string file = saver();
            show({ShownNote::Saved, now_(), file});
            return file;
        } catch (const std::exception&) {
            show({ShownNote::NotSaved, now_(), {}});
            throw;
        }
    };
}

float ScreenNote::alphaAt(double since, double seconds) {
    if (since < 0 || since >= seconds) return 0;
    if (since < kFadeIn) return float(since / kFadeIn);
    if (since > seconds - kFadeOut) return float((seconds - since) / kFadeOut);
    return 1;
}

std::string ScreenNote::wordsFor(const Table& table, const std::string& language, const std::string& english) {
    std::string base = language.substr(0, language.find_first_of("-_"));
    for (const std::string& code : {language, base})
        for (const auto& [c, words] : table)
            if (c == code) return words;
    return english;
}

std::string ScreenNote::shownFile(const std::string& file, const char* home) {
    std::string h = home ? home : "";
    while (h.size() > 1 && h.back() == '/') h.pop_back();
    if (h.size() > 1 && file.size() > h.size() && file.compare(0, h.size(), h) == 0 && file[h.size()] == '/')
        return "~" + file.substr(h.size());
    return file;
}

ScreenNote::Table ScreenNote::readTable(const std::string& path) {
    Table table;
    std::string text;
    try {
        text = platform::readInputFile(path, platform::kCatalogueFileLimit, "note table");
    } catch (const platform::LoadError& e) {
        std::fprintf(stderr, "sooth: warning: %s\n", platform::printable(e.what()).c_str());
        return table;
    }
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
        table.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return table;
}

}  // namespace runner
