// One headless start of a screen, stopped after the start-up that restores or draws the day.
#include "day_view.h"

#include <cstdio>
#include <cstdlib>
#include <set>

#include "common/daily_record.h"
#include "paths.h"
#include "platform/errors.h"
#include "platform/headless.h"
#include "platform/language.h"
#include "platform/scene.h"
#include "platform/screens.h"
#include "platform/ui.h"
#include "register.h"
#include "report.h"
#include "store_place.h"
#include "store_view.h"

namespace runner {

using namespace platform;

namespace {

// The element a controller binds under this field name.
UIText* boundText(const Scene& scene, const Json& fields, const std::string& field) {
    // The field may be absent or not a string, and the name in it may match no object or one
    // without a UIText. Each case gives null, which textOf turns into an empty string.
    if (!fields.contains(field) || !fields[field].is_string()) return nullptr;
    GameObject* o = scene.find(fields[field].get<std::string>());
    return o ? o->getComponent<UIText>() : nullptr;
}

std::string textOf(const UIText* t) { return t ? t->text : std::string(); }

}  // namespace

EngineOptions dayEngineOptions(const DayRequest& request, const std::function<std::string()>& preferredLocale,
                               std::string& sceneFile) {
    std::string dataRoot = dataRootBesideExecutable();
    EngineOptions eo;
    eo.dataRoot = dataRoot;
    eo.settings = loadSettings(request.config, dataRoot);
    sceneFile = scenePath(request.scene.empty() ? eo.settings.defaultScene : request.scene, dataRoot);
    eo.today = request.today;
    eo.fixedFps = 60;
    eo.adNever = true;
    eo.echoEvents = false;
    eo.language = !request.lang.empty()
                      ? request.lang
                      : desktopLanguage([](const char* n) { return std::getenv(n); }, preferredLocale);
    return eo;
}

DayTextElements boundDayTexts(const Scene& scene, const std::string& scenePath, const app::DayScreenRoles& roles) {
    for (GameObject* o : scene.objects()) {
        for (auto& c : o->components()) {
            const app::DayScreenRole* role = roles.find(scene.typeName(*c));
            if (!role) continue;
            Json fields = scene.dumpFields(*c);
            return {boundText(scene, fields, role->dateField), boundText(scene, fields, role->predictionField),
                    boundText(scene, fields, role->tomorrowField)};
        }
    }
    throw LoadError(scenePath + ": the scene has no controller that shows the day");
}

std::map<std::string, Preferences::Value> dayRecordOf(const Preferences& prefs) {
    std::map<std::string, Preferences::Value> record;
    const auto entries = prefs.entries();
    for (const std::string* key : {&app::record_keys::Data, &app::record_keys::Index, &app::record_keys::Text,
                                   &app::record_keys::ForDate, &app::record_keys::ForTomo})
        if (auto it = entries.find(*key); it != entries.end()) record.insert(*it);
    return record;
}

DayTexts dayRecordFor(const Preferences& prefs, const Date& day) {
    char iso[16];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", day.year, day.month, day.day);
    DayTexts texts;
    texts.record = dayRecordOf(prefs);
    texts.line = app::historyRow(prefs, iso);
    return texts;
}

DayTexts readDay(const DayRequest& request, const std::function<std::string()>& preferredLocale) {
    std::string scenePath;
    EngineOptions eo = dayEngineOptions(request, preferredLocale, scenePath);
    HeadlessBackend backend(1080, 1920);
    // The day is read, not a start of the window: the rating prompt's count of starts stays as it was.
    const app::DayScreenRoles roles = app::appDayScreenRoles();
    // Nor is it the window's first look at the day: that stays the window's (a day this run draws
    // still shows its first view here).
    std::set<std::string> keptOut = roles.startCountKeys();
    keptOut.insert(app::record_keys::Shown);
    auto store = std::make_unique<StoreView>(openStore(request.prefs), keptOut);
    store->setString(app::record_keys::Shown, Clock(eo.today).today().format());
    Engine engine(backend.host(), std::move(store), eo);
    Scene& s = engine.loadScene(scenePath, app::appComponentRegistry());
    // Frame 0 runs the screen's start-up, which restores or draws the day.
    engine.step();
    DayTextElements shown = boundDayTexts(s, scenePath, roles);
    DayTexts day = dayRecordFor(engine.prefs(), engine.clock().today());
    day.date = textOf(shown.date), day.prediction = textOf(shown.prediction), day.tomorrow = textOf(shown.tomorrow);
    return day;
}

}  // namespace runner
