// The daily prediction record shared by both screens, and the day check that reads it.
#pragma once

#include <functional>
#include <string>

#include "platform/prefs.h"
#include "platform/ui.h"

// Keys of the record in the preference store.
namespace record_keys {
inline const std::string Data = "Data";
inline const std::string Index = "Index";
inline const std::string Text = "Text";
inline const std::string ForDate = "ForDate";
inline const std::string ForTomo = "ForTomo";
}  // namespace record_keys

// What the day check shows and how it draws; each screen brings its own.
struct DayCheckInputs {
    std::string today;                       // today's date text
    std::function<void()> draw;              // the screen's Randoms
    std::string repeatPrefix, repeatSuffix;  // the repeat-view line's phrases for the language
    platform::UIText* create;
    platform::UIText* DATE;
    platform::UIText* TOMORROW;
    std::string screen, language;  // for the day's line in the history
};

// Restores today's prediction or draws a new one, and fills create, DATE and TOMORROW.
// The check reads the record and writes "Data" and the draw's four entries in one transaction,
// so a process killed half-way leaves either the whole old record or the whole new one, and
// parallel starts on one day show one sentence; a store that cannot take the transaction
// writes nothing of the day.
void RunDayCheck(platform::Preferences& prefs, const DayCheckInputs& in);
