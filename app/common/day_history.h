// The history of drawn days: one line a day in the store beside the record (date, screen,
// language, index, sentence), for `sooth history`. The record itself stays as it is.
#pragma once

#include <optional>
#include <string>

#include "platform/prefs.h"

namespace app {

// Keeps the day just drawn as its date's line. Called inside the day check's transaction, after
// the draw's entries, so that the record and its line are written together.
void keepDrawnDay(platform::Preferences& prefs, const std::string& todayText, const std::string& screen,
                  const std::string& language);

// The history's line of a day given as its date text, if the day was drawn.
std::optional<platform::HistoryRow> drawnDay(const platform::Preferences& prefs, const std::string& todayText);

// A store from before the history has no lines: its current record becomes the first one (the
// screen and the language of that draw were not kept, so they stay empty).
void keepRecordOfOlderStore(platform::Preferences& prefs);

}  // namespace app
