// Fuzzes the preference store with a store file made of the input: opening it (judging, setting
// aside, starting afresh), the day check and the rating writes. Any file must give a store that
// keeps the day, or one that runs in memory; never a crash, and never a half record.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/daily_record.h"
#include "common/day_history.h"
#include "platform/ui.h"
#include "sqlite_prefs.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kSentences = {"first", "second", "third"};

void checkOrTrap(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // In memory where the machine has such a folder: every input writes a few files.
    static const testing_support::TempDir dir(fs::exists("/dev/shm") ? "/dev/shm" : "");
    for (auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
    const std::string path = dir.file("prefs.sqlite3");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::string today = "24.12.2026";
    {
        auto prefs = platform::SqlitePreferences::open(path, [](const std::string&) {});
        platform::UIText create, date, tomorrow;
        int myIndex = 0;
        auto draw = [&] {
            while (prefs->getInt(app::record_keys::Index) == myIndex) myIndex = (myIndex + 1) % int(kSentences.size());
            prefs->setInt(app::record_keys::Index, myIndex);
            prefs->setString(app::record_keys::Text, kSentences[std::size_t(myIndex)]);
            prefs->setString(app::record_keys::ForDate, "Today " + today);
            prefs->setString(app::record_keys::ForTomo, "Come back 25.12.2026");
        };
        auto comeBack = [](const std::string&) { return std::string("Come back 25.12.2026"); };
        app::runDayCheck(*prefs, {today, draw, "Again ", "", comeBack, &create, &date, &tomorrow, "fuzz", "en"});
        // The record the screen shows is today's, from the file or from memory, or the day's
        // line of the history.
        std::optional<app::HistoryRow> kept = app::historyRow(*prefs, "2026-12-24");
        checkOrTrap((prefs->getString(app::record_keys::Data) == today &&
                     create.text == prefs->getString(app::record_keys::Text)) ||
                    (kept && create.text == kept->sentence));
        // The rating window's writes: asked, then answered, each saved at once.
        prefs->setInt("Perviy", 1);
        prefs->save();
        prefs->setInt("Perviy", 2);
        prefs->save();
        if (prefs->persistent()) {
            // What the store kept is the whole day.
            auto again = platform::SqlitePreferences::open(path, [](const std::string&) {});
            if (again->persistent()) {
                checkOrTrap(again->getString(app::record_keys::Data) == today);
                checkOrTrap(again->getString(app::record_keys::Text) == prefs->getString(app::record_keys::Text));
                checkOrTrap(again->getInt("Perviy") == 2);
            }
        }
    }
    return 0;
}
