// The day's prediction as a screen shows it: one run of the screen's own start-up, headless.
// `sooth today`, `sooth notify` and the card all read the day through here, so that the record
// and the draw are the window's.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/day_history.h"
#include "day_screens.h"
#include "platform/date.h"
#include "platform/engine.h"
#include "platform/prefs.h"

namespace platform {
class Scene;
class UIText;
}  // namespace platform

namespace runner {

// What the day commands share on their command lines.
struct DayRequest {
    std::string scene, lang, prefs, config;
    std::optional<platform::Date> today;
};

// The three texts the screen shows with its prediction, and the day's record as stored.
struct DayTexts {
    std::string date, prediction, tomorrow;
    std::map<std::string, platform::Preferences::Value> record;
    // The history's line of the day shown: a day shown again from the history is not the record's.
    std::optional<app::HistoryRow> line;
};

// The store's record, and the history's line of day, as the card needs them to draw that day.
DayTexts dayRecordFor(const platform::Preferences& prefs, const platform::Date& day);

// The text elements that the scene's day's screen controller binds for the date line, the
// prediction and the come-back line (any may be null).
struct DayTextElements {
    platform::UIText *date = nullptr, *prediction = nullptr, *tomorrow = nullptr;
};

// The five entries of the day's record as the store holds them (absent ones left out).
std::map<std::string, platform::Preferences::Value> dayRecordOf(const platform::Preferences& prefs);

// Engine options for a day command: settings, date, language, no ad and no event lines.
// sceneFile receives the scene file. Throws LoadError or std::invalid_argument.
platform::EngineOptions dayEngineOptions(const DayRequest& request, const std::function<std::string()>& preferredLocale,
                                         std::string& sceneFile);

// Finds the controller by its role among the given ones (the app's, app::appDayScreenRoles()).
// Throws LoadError when the scene has no day's screen controller.
DayTextElements boundDayTexts(const platform::Scene& scene, const std::string& scenePath,
                              const app::DayScreenRoles& roles);

// Runs the screen's start-up on the user's store (restoring or drawing the day) and returns
// what it shows. Throws LoadError or std::invalid_argument.
DayTexts readDay(const DayRequest& request, const std::function<std::string()>& preferredLocale);

}  // namespace runner
