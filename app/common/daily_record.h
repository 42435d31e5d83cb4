// The daily prediction record shared by both screens, and the day check that reads it.
#pragma once

#include <functional>
#include <string>

#include "common/screen_texts.h"
#include "platform/prefs.h"
#include "platform/ui.h"

namespace app {

// Keys of the record in the preference store.
namespace record_keys {
inline const std::string Data = "Data";
inline const std::string Index = "Index";
inline const std::string Text = "Text";
inline const std::string ForDate = "ForDate";
inline const std::string ForTomo = "ForTomo";
// Beside the record: the date text of the day a start of the window last showed. A day drawn by
// `sooth today` or `sooth notify` still gets the first view at the window's first start.
inline const std::string Shown = "Shown";
}  // namespace record_keys

// What the day check shows and how it draws; each screen brings its own.
struct DayCheckInputs {
    std::string today;                       // today's date text
    std::function<void()> draw;              // the screen's Randoms
    std::string repeatPrefix, repeatSuffix;  // the repeat-view line's phrases for the language
    // The come-back line for tomorrow in a language: a day shown again from the history keeps
    // the language of its draw.
    std::function<std::string(const std::string& language)> comeBackLine;
    platform::UIText* create;
    platform::UIText* DATE;
    platform::UIText* TOMORROW;
    std::string screen, language;  // for the day's line in the history
};

// Restores today's prediction or draws a new one, and fills create, DATE and TOMORROW.
// A day is drawn once: one the history already holds (the date went back, or hopped across
// time zones) shows its sentence again, with the repeat-view line, and leaves the record alone.
// The first-view line is shown by a draw, and by the first start of a day that marks it shown.
// The check reads the record and writes "Data" and the draw's four entries in one transaction,
// so a process killed half-way leaves either the whole old record or the whole new one, and
// parallel starts on one day show one sentence; a store that cannot take the transaction
// writes nothing of the day.
void runDayCheck(platform::Preferences& prefs, const DayCheckInputs& in);

// A draw's four entries, written in their order: the index, its sentence, the first-view date
// line of today and the come-back line naming tomorrow, in the phrases of the draw's language.
// Both screens' draws end here.
void storeDraw(platform::Preferences& prefs, int index, const std::string& sentence, const FirstViewLines& phrases,
               const std::string& today, const std::string& tomorrow);

}  // namespace app
