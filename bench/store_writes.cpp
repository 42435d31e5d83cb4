// Rounds of store writes and of write+fsync, alternating, each round's mean a sample.
#include "store_writes.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/prefs_store.h"

namespace bench {

namespace {
using Clock = std::chrono::steady_clock;
// Seven rounds give each side seven samples, and each sample is the mean of fifty writes, so one
// slow write is spread over its round.
constexpr int kRounds = 7, kWrites = 50;
}  // namespace

// Both sides write below the same folder, and taking turns round by round lets a drift of the
// machine reach both. Times are kept in seconds per write and scaled by 1e6 to microseconds only
// for the table.
void storeWrites(Table& table, const std::string& dir) {
    auto prefs = platform::openPreferences(dir + "/bench.sqlite3", [](const std::string&) {});
    std::vector<double> p, f;
    for (int round = 0; round < kRounds; ++round) {
        auto t0 = Clock::now();
        // The number keeps every stored text different from the one before: round 2, write 7
        // stores "round 207", and fifty writes never reach the next round's hundred.
        for (int i = 0; i < kWrites; ++i) prefs->setString("Text", "round " + std::to_string(round * 100 + i));
        p.push_back(std::chrono::duration<double>(Clock::now() - t0).count() / kWrites);
        auto t1 = Clock::now();
        for (int i = 0; i < kWrites; ++i) {
            std::string path = dir + "/small.txt";
            int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            std::string text = "round " + std::to_string(i);
            if (write(fd, text.data(), text.size()) < 0) std::perror("write");
            fsync(fd);
            close(fd);
        }
        f.push_back(std::chrono::duration<double>(Clock::now() - t1).count() / kWrites);
    }
    Stats ps = stats(p), fs = stats(f);
    table.add(
        {"one durable store write", spread(ps, "us", 1e6), spread(fs, "us", 1e6) + " write+fsync", ratio(ps, fs), "-"});
}

}  // namespace bench
