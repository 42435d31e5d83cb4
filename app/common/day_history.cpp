// History lines from the record's entries, and the history's table in the store.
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
    // The length check above keeps these cuts in range: "05.03.2024" becomes "2024-03-05".
    std::string iso = dateText.substr(6, 4) + "-" + dateText.substr(3, 2) + "-" + dateText.substr(0, 2);
    if (!Date::parseIso(iso)) return std::nullopt;
    return iso;
}

using Kind = StoreTable::Column::Kind;

HistoryRow historyRowOf(const StoreRow& row) {
    auto text = [&row](std::size_t i) { return std::get<std::string>(row.fields[i]); };
    return {row.key, text(0), text(1), std::get<int>(row.fields[2]), text(3)};
}

}  // namespace

const StoreTable& historyTable() {
    static const StoreTable table{
        "history",
        "date",
        {{"screen", Kind::Text}, {"language", Kind::Text}, {"idx", Kind::Integer}, {"sentence", Kind::Text}}};
    return table;
}

void putHistoryRow(Preferences& prefs, const HistoryRow& row) {
    prefs.putRow(historyTable(), {row.date, {row.screen, row.language, row.index, row.sentence}});
}

std::optional<HistoryRow> historyRow(const Preferences& prefs, const std::string& date) {
    std::optional<StoreRow> row = prefs.findRow(historyTable(), date);
    if (!row) return std::nullopt;
    return historyRowOf(*row);
}

void eachHistoryRow(const Preferences& prefs, std::size_t count, const std::function<void(const HistoryRow&)>& each) {
    prefs.eachRow(historyTable(), count, [&each](const StoreRow& row) { each(historyRowOf(row)); });
}

std::vector<HistoryRow> historyRows(const Preferences& prefs, std::size_t count) {
    std::vector<HistoryRow> rows;
    eachHistoryRow(prefs, count, [&rows](const HistoryRow& row) { rows.push_back(row); });
    return rows;
}

void keepDrawnDay(Preferences& prefs, const std::string& todayText, const std::string& screen,
                  const std::string& language) {
    std::optional<std::string> date = isoDate(todayText);
    if (!date) return;
    putHistoryRow(prefs,
                  {*date, screen, language, prefs.getInt(record_keys::Index), prefs.getString(record_keys::Text)});
}

std::optional<HistoryRow> drawnDay(const Preferences& prefs, const std::string& todayText) {
    std::optional<std::string> date = isoDate(todayText);
    if (!date) return std::nullopt;
    return historyRow(prefs, *date);
}

void keepRecordOfOlderStore(Preferences& prefs) {
    if (!historyRows(prefs, 1).empty()) return;
    std::optional<std::string> date = isoDate(prefs.getString(record_keys::Data));
    std::string sentence = prefs.getString(record_keys::Text);
    if (!date || sentence.empty()) return;
    putHistoryRow(prefs, {*date, "", "", prefs.getInt(record_keys::Index), sentence});
}

}  // namespace app
