// The start-up trace of the harness and the bench's bare window: with SOOTH_STARTUP_TRACE=1, one
// line per start-up phase on standard error, its length, the time since the process started and
// the resident memory after it, and then one "startup-background:" line per piece of work that
// ran on another thread. The launcher may give the process's start as SOOTH_STARTUP_T0
// (CLOCK_MONOTONIC nanoseconds). Linked as an object, so that it installs itself before main().
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>

#include <unistd.h>

#include "platform/startup_trace.h"
#include "support/harness/switches.h"

namespace {

using platform::startup::nowNs;

// Resident memory now, in MB, from the kernel's page counts.
double residentMb() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Part {
    const char* name;
    long long ns;
    int count;
};

struct Background {
    char what[48];
    long long start, end;
};

class PrintingRecorder : public platform::startup::Recorder {
public:
    PrintingRecorder() {
        const char* flag = std::getenv(harness::kStartupTrace);
        if (!flag || !*flag || std::strcmp(flag, "0") == 0) return;
        last_ = nowNs();
        // Without the launcher's time the trace starts here, after the libraries were loaded.
        const char* t0 = std::getenv(harness::kStartupOrigin);
        origin_ = t0 ? std::atoll(t0) : last_;
        if (t0) print("exec and loading libraries", last_ - origin_);
        platform::startup::install(this);
    }

    void mark(const char* phase) override {
        long long now = nowNs();
        long long ns = now - last_;
        last_ = now;
        print(phase, ns);
        long long rest = ns;
        for (int i = 0; i < partCount_; ++i) {
            std::fprintf(stderr, "startup:   of which %-21s %8.1f ms  (%d)\n", parts_[i].name,
                         double(parts_[i].ns) / 1e6, parts_[i].count);
            rest -= parts_[i].ns;
        }
        if (partCount_ > 0)
            std::fprintf(stderr, "startup:   of which %-21s %8.1f ms\n", "the rest", double(rest) / 1e6);
        partCount_ = 0;
    }

    void finish(const char* phase) override {
        mark(phase);
        std::lock_guard lock(mutex_);
        open_ = false;
        for (int i = 0; i < backgroundCount_; ++i) {
            const Background& b = backgrounds_[i];
            std::fprintf(stderr, "startup-background: %-28s %8.1f ms  (from %7.1f to %7.1f ms)\n", b.what,
                         double(b.end - b.start) / 1e6, double(b.start - origin_) / 1e6, double(b.end - origin_) / 1e6);
        }
    }

    void addPart(const char* name, long long ns) override {
        for (int i = 0; i < partCount_; ++i)
            if (std::strcmp(parts_[i].name, name) == 0) {
                parts_[i].ns += ns, ++parts_[i].count;
                return;
            }
        if (partCount_ < int(std::size(parts_))) parts_[partCount_++] = {name, ns, 1};
    }

    void addBackground(const char* what, long long startNs, long long endNs) override {
        std::lock_guard lock(mutex_);
        if (!open_ || backgroundCount_ == int(std::size(backgrounds_))) return;
        Background& b = backgrounds_[backgroundCount_++];
        std::snprintf(b.what, sizeof b.what, "%s", what);
        b.start = startNs, b.end = endNs;
    }

private:
    void print(const char* phase, long long ns) const {
        std::fprintf(stderr, "startup: %-30s %8.1f ms  (at %7.1f ms, resident %6.1f MB)\n", phase, double(ns) / 1e6,
                     double(last_ - origin_) / 1e6, residentMb());
    }

    long long origin_ = 0, last_ = 0;
    // The few interleaved parts of the current phase, and the other threads' work until the trace
    // finishes: fixed tables, so that tracing allocates nothing.
    Part parts_[4] = {};
    int partCount_ = 0;
    std::mutex mutex_;
    Background backgrounds_[48] = {};
    int backgroundCount_ = 0;
    bool open_ = true;  // false once printed: later work is dropped
};

// Constructed with the first static objects, so that its first mark is close to the real start.
PrintingRecorder recorder;

}  // namespace
