// sooth today shows and stores the day's record, but it is not a start of the Ball window: the
// rating prompt's count of starts ("Perviy") is left as it was.
#include <gtest/gtest.h>

#include "day_view.h"
#include "platform/prefs_store.h"
#include "support/test_world.h"

namespace {

std::map<std::string, platform::Preferences::Value> storedEntries(const std::string& file) {
    return platform::openPreferences(file, [](const std::string&) {})->entries();
}

}  // namespace

TEST(TodayStarts, ReadingTheDayStoresItsRecordButLeavesTheStartCountAlone) {
    testing_support::TempDir dir;
    struct Case {
        std::optional<int> before;  // Perviy in the store before sooth today
    } cases[] = {{std::nullopt}, {1}, {2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before ? std::to_string(*c.before) : "absent");
        std::string file =
            dir.file("prefs-" + (c.before ? std::to_string(*c.before) : std::string("none")) + ".sqlite3");
        if (c.before) platform::openPreferences(file, [](const std::string&) {})->setInt("Perviy", *c.before);
        runner::DayRequest request;
        request.scene = "ball";
        request.lang = "en";
        request.prefs = file;
        request.today = platform::Date{2026, 12, 24};
        runner::DayTexts day = runner::readDay(request, {});
        EXPECT_FALSE(day.prediction.empty());
        auto entries = storedEntries(file);
        EXPECT_EQ(entries.count("Text"), 1u);
        EXPECT_EQ(entries.count("Data"), 1u);
        if (c.before) {
            EXPECT_EQ(entries.at("Perviy"), platform::Preferences::Value{*c.before});
        } else {
            EXPECT_EQ(entries.count("Perviy"), 0u);
        }
    }
}
