// History lines from the record's entries.
#include "common/day_history.h"

#include <optional>

#include "common/daily_record.h"
#include "platform/date.h"

namespace app {

using namespace platform;

namespace {

// "dd.MM.yyyy" as YYYY-MM-DD, which sorts by date; nothing for a text that is not a real date.
std::optional<std::string> isoDate(const std::string& dateText) {
    if (dateText.size() != 10 || dateText[2] != '.' || dateText[5] != '.') return std::nullopt;
    std::string iso = dateText.substr(6, 4) + "-" + dateText.substr(3, 2) + "-" + dateText.substr(0, 2);
    if (!Date::parseIso(iso)) return std::nullopt;
    return iso;
}

}  // namespace

void keepDrawnDay(Preferences& prefs, const std::string& todayText, const std::string& screen,
                  const std::string& language) {
    std::optional<std::string> date = isoDate(todayText);
    if (!date) return;
    prefs.putHistoryRow(
        {*date, screen, language, prefs.getInt(record_keys::Index), prefs.getString(record_keys::Text)});
}

std::optional<HistoryRow> drawnDay(const Preferences& prefs, const std::string& todayText) {
    std::optional<std::string> date = isoDate(todayText);
    if (!date) return std::nullopt;
    return prefs.historyRow(*date);
}

void keepRecordOfOlderStore(Preferences& prefs) {
    if (!prefs.historyRows(1).empty()) return;
    std::optional<std::string> date = isoDate(prefs.getString(record_keys::Data));
    std::string sentence = prefs.getString(record_keys::Text);
    if (!date || sentence.empty()) return;
    prefs.putHistoryRow({*date, "", "", prefs.getInt(record_keys::Index), sentence});
}

}  // namespace app
