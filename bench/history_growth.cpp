// Stores of 1, 10,000 and 100,000 kept days, each holding today's record: the three commands run
// on them in turn, and each figure is the slowest command's median against the one-day store.
#include "history_growth.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <vector>

#include "platform/date.h"
#include "support/process_runner.h"

namespace bench {

namespace {

constexpr int kRounds = 9;
const char* const kToday = "2026-12-31";

struct Command {
    const char* what;
    std::vector<std::string> args;  // after the program, before --prefs FILE
};

const std::vector<Command>& commands() {
    static const std::vector<Command> list = {
        {"start-up",
         {"--headless", "--scene", "ball", "--lang", "en", "--today", kToday, "--frames", "1", "--ad-ready-at",
          "never"}},
        {"sooth today", {"today", "--lang", "en", "--today", kToday}},
        {"sooth history --days 7", {"history", "--days", "7"}},
    };
    return list;
}

double runMs(const std::vector<std::string>& args, const std::string& prefs) {
    testing_support::Command c;
    c.program = SOOTH_BIN;
    c.args = args;
    c.args.insert(c.args.end(), {"--prefs", prefs});
    c.env = {"SDL_VIDEODRIVER=offscreen"};
    auto t0 = std::chrono::steady_clock::now();
    testing_support::Outcome o = testing_support::run(c);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (!o.exited || o.status != 0) throw std::runtime_error("history growth: " + o.describe());
    return ms;
}

// A store whose record and newest line are today's, as a start leaves it, with days - 1 older
// lines written straight into its history table.
std::string storeOf(const std::string& dir, int days) {
    std::string path = dir + "/history-" + std::to_string(days) + ".sqlite3";
    runMs(commands()[1].args, path);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error(path + ": cannot open");
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        db, "INSERT INTO history VALUES(?1, 'ball', 'en', ?2, 'A sentence of an earlier day, as long as most are.')",
        -1, &st, nullptr);
    platform::Date day = *platform::Date::parseIso(kToday);
    for (int i = 1; i < days; ++i) {
        day = day.plusDays(-1);
        char iso[16];
        std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", day.year, day.month, day.day);
        sqlite3_bind_text(st, 1, iso, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, i % 90);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

}  // namespace

void historyGrowth(Table& table, Figures& figures, const std::string& dir) {
    const std::vector<int> sizes = {1, 10000, 100000};
    std::map<int, std::string> stores;
    for (int days : sizes) stores[days] = storeOf(dir, days);
    // Rounds alternate the stores, so that a busy moment of the machine falls on all of them.
    std::map<int, std::vector<std::vector<double>>> ms;
    for (int days : sizes) ms[days].resize(commands().size());
    for (int round = 0; round < kRounds; ++round)
        for (std::size_t c = 0; c < commands().size(); ++c)
            for (int days : sizes) ms[days][c].push_back(runMs(commands()[c].args, stores[days]));
    for (int days : {10000, 100000}) {
        double worst = 0;
        for (std::size_t c = 0; c < commands().size(); ++c) {
            Stats value = stats(ms[days][c]), base = stats(ms[1][c]);
            worst = std::max(worst, value.median / base.median);
            table.add({std::string(commands()[c].what) + " with " + std::to_string(days) + " days kept",
                       spread(value, "ms", 1), spread(base, "ms", 1) + " one day", ratio(value, base), "<= 1.2x"});
        }
        figures.set("history_growth_ratio_" + std::to_string(days / 1000) + "k", worst);
    }
}

}  // namespace bench
