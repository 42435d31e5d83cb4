// Prints the newest lines of the store's history, as text (one day a line) or as one JSON array.
#include "history.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>

#include "common/day_history.h"
#include "flag_values.h"
#include "paths.h"
#include "platform/fields.h"
#include "platform/prefs_store.h"
#include "report.h"
#include "subcommand_flags.h"

namespace runner {

using namespace platform;

namespace {

constexpr int kDefaultDays = 7;
// More lines than a lifetime of days; a bound keeps a typo from asking for billions.
constexpr int kMaxDays = 100000;

// Screen and language are empty on the line of a record drawn before the history was kept.
std::string orDash(const std::string& text) { return text.empty() ? "-" : text; }

}  // namespace

int runHistory(int argc, char** argv) {
    CLI::App cli{"Print the predictions of the days before, the latest day first.", "sooth history"};
    std::string prefsFlag;
    int count = kDefaultDays;
    bool json = false;
    addReadFlag(cli, "--days", wholeNumber(1, kMaxDays), count, "How many of the latest days to print (default 7)")
        ->type_name("N");
    cli.add_option("--prefs", prefsFlag, "Preference store file")->type_name("FILE");
    cli.footer(
        "Exit status: 0 when printed; 1 for a fault that is not the input's; 2 for bad\n"
        "arguments or a store that is not one. Each fault is one line on standard error.\n");
    cli.add_flag("--json", json,
                 "Print one JSON array of {\"date\", \"screen\", \"language\", \"index\", \"sentence\"}");
    if (std::optional<int> status = parseSubcommandFlags(cli, argc, argv)) return *status;
    try {
        // Each line is printed as it is read, so that any number of days takes the same memory.
        bool first = true;
        auto print = [&](const app::HistoryRow& r) {
            if (json) {
                Json line = {{"date", r.date},
                             {"screen", r.screen},
                             {"language", r.language},
                             {"index", r.index},
                             {"sentence", r.sentence}};
                std::printf("%s%s", first ? "[" : ",",
                            line.dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
            } else {
                std::printf("%s  %-5s  %-5s  %s\n", r.date.c_str(), orDash(r.screen).c_str(),
                            orDash(r.language).c_str(), r.sentence.c_str());
            }
            first = false;
        };
        // No store yet means no days yet: looking back makes none.
        std::error_code ec;
        // Reading writes nothing: a store that cannot be written is no trouble here.
        if (std::string path = prefsPath(prefsFlag); !path.empty() && std::filesystem::exists(path, ec)) {
            auto store = openPreferencesToRead(path, printWarning);
            {
                // A store from before the history shows its current record as the first line, as
                // the next start will keep it.
                PreferencesTransaction tx(*store);
                app::keepRecordOfOlderStore(*store);
                tx.commit();
            }
            app::eachHistoryRow(*store, static_cast<std::size_t>(count), print);
        }
        if (json) std::printf("%s]\n", first ? "[" : "");
        return 0;
    } catch (const std::invalid_argument& e) {
        return fail(e.what());
    }
}

}  // namespace runner
