// The card's backdrop is the screen itself, run headless on a copy of the record to its reveal
// and drawn without its texts; the card lays the day's texts over it in a composition of its own.
#include "day_card.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "card_layout.h"
#include "media/png_files.h"

#include "common/daily_record.h"
#include "common/day_history.h"
#include "output_files.h"
#include "paths.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/headless.h"
#include "platform/prefs_store.h"
#include "platform/render_extract.h"
#include "platform/render_list.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "register.h"

namespace runner {

using namespace platform;

namespace {

// Touches as a person would give them, every half second: one at the centre of the screen
// (a screen may reveal on it once ready, or start on it) and one on each button but the exit
// (a sphere to touch, say). Touches after the reveal change nothing.
constexpr int kTouchEvery = 30;
// The screens reveal within about 20 seconds of touches; this is far beyond.
constexpr int kFrameLimit = 60 * 60;
const char* const kExitOperation = "TaskOnExit";  // the screens' exit button

bool isExit(const GameObject& o) {
    auto* b = o.getComponent<Button>();
    return b && b->operation == kExitOperation;
}

std::vector<ScriptEvent> touches(const std::vector<std::string>& buttons) {
    std::vector<ScriptEvent> script;
    for (int frame = kTouchEvery; frame < kFrameLimit; frame += kTouchEvery) {
        script.push_back({ScriptEvent::Tap, frame, std::nullopt, "", 0, false, "tap"});
        for (std::size_t i = 0; i < buttons.size(); ++i)
            script.push_back({ScriptEvent::Tap, frame + 2 * int(i + 1), std::nullopt, buttons[i], 0, false, "tap"});
    }
    return script;
}

// The buttons a person may press on the way to the reveal, from a first look at the scene.
std::vector<std::string> buttonsToPress(const EngineOptions& eo, const std::string& scenePath) {
    HeadlessBackend probe(kCardWidth, kCardHeight);
    Engine engine(probe.host(), preferencesInMemory(), eo);
    std::vector<std::string> names;
    for (GameObject* o : engine.loadScene(scenePath, app::appComponentRegistry()).objects())
        if (o->getComponent<Button>() && !isExit(*o)) names.push_back(o->name());
    return names;
}

bool revealed(const UIText* t) { return t && t->gameObject().activeInHierarchy() && t->color.a >= 0.99f; }

// The stand-in store: the record and the day's line of the history alone, so that the rating
// prompt is not due and nothing of the person's own store changes.
std::unique_ptr<Preferences> recordCopy(const DayTexts& day) {
    auto store = preferencesInMemory();
    if (day.line) app::putHistoryRow(*store, *day.line);
    for (const auto& [key, value] : day.record) {
        if (const int* n = std::get_if<int>(&value))
            store->setInt(key, *n);
        else
            store->setString(key, std::get<std::string>(value));
    }
    return store;
}

}  // namespace

void writeDayCard(const DayRequest& request, const DayTexts& day, const std::function<std::string()>& preferredLocale,
                  const CaptureAt& captureAt, std::pair<int, int> size, const std::string& file) {
    const int width = size.first, height = size.second;
    if (!captureAt) throw std::invalid_argument("--card: this build cannot draw");
    std::string scenePath;
    EngineOptions eo = dayEngineOptions(request, preferredLocale, scenePath);
    // A seed of the day: the decorative draws (a sphere's colour, say) stay the same all day.
    eo.seeded = true;
    eo.seed = 0;
    // The card's day is the request's (the day the window shows), whatever day the record has
    // moved on to since.
    const std::string dayText = Clock(eo.today).today().format();
    for (char c : dayText) eo.seed = eo.seed * 131 + static_cast<unsigned char>(c);
    auto data = day.record.find(app::record_keys::Data);
    const bool recordOfTheDay = data != day.record.end() && data->second == Preferences::Value{dayText};
    HeadlessBackend backend(width, height, touches(buttonsToPress(eo, scenePath)));
    Engine engine(backend.host(), recordCopy(day), eo);
    Scene& scene = engine.loadScene(scenePath, app::appComponentRegistry());
    DayTextElements texts = boundDayTexts(scene, scenePath, app::appDayScreenRoles());
    for (int frame = 0; frame < kFrameLimit && !engine.finished(); ++frame) {
        engine.step();
        if (!revealed(texts.date) || !revealed(texts.prediction) || !revealed(texts.tomorrow)) continue;
        // The day's own date line (the first view's), however often the card is made that day.
        auto forDate = day.record.find(app::record_keys::ForDate);
        if (recordOfTheDay && forDate != day.record.end() && std::holds_alternative<std::string>(forDate->second))
            texts.date->text = std::get<std::string>(forDate->second);
        // A picture has nothing to press: the exit button goes, and the texts are the card's own.
        for (GameObject* o : scene.objects())
            if (isExit(*o)) o->setActive(false);
        const CardTexts cardTexts{texts.date->text, texts.prediction->text, eo.language};
        for (UIText* t : {texts.date, texts.prediction, texts.tomorrow}) t->gameObject().setActive(false);
        auto [stageW, stageH] = cardBackdropSize(width, height);
        auto capture = captureAt(stageW, stageH);
        RenderList list;
        extractRenderList(engine, stageW, stageH, list);
        writeOutputFile(file, storeFiles(prefsPath(request.prefs)), [&](const std::string& temp) {
            capture(list, temp);
            CardPicture backdrop, icon;
            const std::string iconFile = dataRootBesideExecutable() + "/pictures/icon.png";
            if (!media::loadPremultipliedPng(temp, backdrop.width, backdrop.height, backdrop.rgba))
                throw std::runtime_error(temp + ": the card's backdrop was not drawn");
            if (!media::loadPremultipliedPng(iconFile, icon.width, icon.height, icon.rgba))
                throw LoadError(iconFile + ": cannot read the app's icon");
            std::vector<unsigned char> rgb = composeCard(backdrop, icon, cardTexts, width, height);
            if (std::string why = media::writeRgbPng(temp, width, height, rgb.data()); !why.empty())
                throw std::runtime_error(file + ": " + why);
        });
        return;
    }
    throw LoadError(scenePath + ": the screen did not reach its reveal for the card");
}

}  // namespace runner
