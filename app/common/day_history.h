// The history of drawn days: one line a day in the store beside the record (date, screen,
// language, index, sentence), for `sooth history`. The record itself stays as it is.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs.h"

namespace app {

// One line of the history: a day and what was drawn on it.
struct HistoryRow {
    std::string date;  // YYYY-MM-DD: one row a date
    std::string screen, language;
    int index = 0;
    std::string sentence;
    bool operator==(const HistoryRow&) const = default;
};

// The store's table of the history, as every release since the history began has kept it.
const platform::StoreTable& historyTable();

// Keeps row as the line of its date, in place of an earlier one (inside a transaction, durable
// with the record or not at all).
void putHistoryRow(platform::Preferences& prefs, const HistoryRow& row);
// The line of a date (YYYY-MM-DD), if one is kept.
std::optional<HistoryRow> historyRow(const platform::Preferences& prefs, const std::string& date);
// Hands the newest count lines to each, the latest date first, one at a time.
void eachHistoryRow(const platform::Preferences& prefs, std::size_t count,
                    const std::function<void(const HistoryRow&)>& each);
// The newest count lines, the latest date first.
std::vector<HistoryRow> historyRows(const platform::Preferences& prefs, std::size_t count);

// Keeps the day just drawn as its date's line. Called inside the day check's transaction, after
// the draw's entries, so that the record and its line are written together.
void keepDrawnDay(platform::Preferences& prefs, const std::string& todayText, const std::string& screen,
                  const std::string& language);

// The history's line of a day given as its date text, if the day was drawn.
std::optional<HistoryRow> drawnDay(const platform::Preferences& prefs, const std::string& todayText);

// A store from before the history has no lines: its current record becomes the first one (the
// screen and the language of that draw were not kept, so they stay empty).
void keepRecordOfOlderStore(platform::Preferences& prefs);

}  // namespace app
