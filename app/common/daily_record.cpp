// The day check: repair an empty record of today, repeat today's, or draw a new day.
#include "common/daily_record.h"

#include <optional>

#include "common/day_history.h"

namespace app {

using namespace platform;

void runDayCheck(Preferences& prefs, const DayCheckInputs& in) {
    // The whole check runs in one transaction: beginning it takes the store's write lock and reads
    // the record again, so parallel starts decide one after the other and agree on one sentence.
    // If the store cannot take it, the store goes on in memory and the day is shown from there.
    PreferencesTransaction tx(prefs);
    keepRecordOfOlderStore(prefs);
    bool drew = false;
    // 1. A record of today without its sentence is repaired by a fresh draw.
    if (prefs.getString(record_keys::Data) == in.today && prefs.getString(record_keys::Text).empty()) {
        in.draw();
        drew = true;
    }
    // 2. Today's record: the same sentence, with the repeat-view date line.
    bool repeat = prefs.getString(record_keys::Data) == in.today;
    // 3. Another day the history holds: its sentence again, the record as it is.
    std::optional<HistoryRow> earlier = repeat ? std::nullopt : drawnDay(prefs, in.today);
    bool newDay = !repeat && !earlier;
    if (newDay) {
        // 4. A day not drawn yet: store today and draw.
        prefs.setString(record_keys::Data, in.today);
        in.draw();
        drew = true;
    }
    // Further writes that belong to the day go here: inside the transaction, after its entries.
    if (drew) keepDrawnDay(prefs, in.today, in.screen, in.language);
    // The window's first start of a day drawn elsewhere shows the first view.
    bool firstView = newDay || (repeat && !drew && prefs.getString(record_keys::Shown) != in.today);
    prefs.setString(record_keys::Shown, in.today);
    tx.commit();
    std::string repeatLine = in.repeatPrefix + in.today + in.repeatSuffix;
    if (earlier) {
        in.create->text = earlier->sentence;
        in.DATE->text = repeatLine;
        in.TOMORROW->text = in.comeBackLine(earlier->language);
        return;
    }
    in.create->text = prefs.getString(record_keys::Text);
    in.DATE->text = firstView ? prefs.getString(record_keys::ForDate) : repeatLine;
    in.TOMORROW->text = prefs.getString(record_keys::ForTomo);
}

void storeDraw(Preferences& prefs, int index, const std::string& sentence, const FirstViewLines& phrases,
               const std::string& today, const std::string& tomorrow) {
    prefs.setInt(record_keys::Index, index);
    prefs.setString(record_keys::Text, sentence);
    prefs.setString(record_keys::ForDate, phrases.prefix + today + phrases.suffix);
    prefs.setString(record_keys::ForTomo, phrases.comeBack + tomorrow);
}

}  // namespace app
