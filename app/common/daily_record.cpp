// The day check: repair an empty record of today, repeat today's, or draw a new day.
#include "common/daily_record.h"

using namespace platform;

namespace {
void showStoredFirstView(Preferences& prefs, const DayCheckInputs& in) {
    in.create->text = prefs.getString(record_keys::Text);
    in.DATE->text = prefs.getString(record_keys::ForDate);
    in.TOMORROW->text = prefs.getString(record_keys::ForTomo);
}
}  // namespace

void RunDayCheck(Preferences& prefs, const DayCheckInputs& in) {
    // 1. A record of today without its sentence is repaired by a fresh draw.
    if (prefs.getString(record_keys::Data) == in.today && prefs.getString(record_keys::Text).empty()) {
        PreferencesTransaction tx(prefs);
        in.draw();
        tx.commit();
        showStoredFirstView(prefs, in);
    }
    // 2. Today's record: the same sentence, with the repeat-view date line.
    if (prefs.getString(record_keys::Data) == in.today) {
        in.create->text = prefs.getString(record_keys::Text);
        in.DATE->text = in.repeatPrefix + in.today + in.repeatSuffix;
        in.TOMORROW->text = prefs.getString(record_keys::ForTomo);
    } else {
        // 3. Another day (or none): store today and draw.
        PreferencesTransaction tx(prefs);
        prefs.setString(record_keys::Data, in.today);
        in.draw();
        tx.commit();
        showStoredFirstView(prefs, in);
    }
}
