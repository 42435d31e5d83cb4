// Timing the start-up phases on the monotonic clock and printing them as they end.
#include "platform/startup_trace.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

#include <unistd.h>

namespace platform::startup {

namespace {

// Resident memory now, in MB, from the kernel's page counts.
double residentMb() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

struct Part {
    const char* name;
    long long ns;
    int count;
};

struct Trace {
    std::atomic<bool> on{false};  // read by other threads' spans
    long long origin = 0, last = 0;
    // The few interleaved parts of the current phase; a fixed table, so tracing allocates nothing.
    Part parts[4] = {};
    int partCount = 0;

    Trace() {
        const char* flag = std::getenv("SOOTH_STARTUP_TRACE");
        on = flag && *flag && std::strcmp(flag, "0") != 0;
        last = nowNs();
        // Without the launcher's time the trace starts here, after the libraries were loaded.
        const char* t0 = std::getenv("SOOTH_STARTUP_T0");
        origin = t0 ? std::atoll(t0) : last;
        if (on && t0) print("exec and loading libraries", last - origin);
    }
    void print(const char* phase, long long ns) const {
        std::fprintf(stderr, "startup: %-30s %8.1f ms  (at %7.1f ms, resident %6.1f MB)\n", phase, double(ns) / 1e6,
                     double(last - origin) / 1e6, residentMb());
    }
    void mark(const char* phase) {
        long long now = nowNs();
        long long ns = now - last;
        last = now;
        print(phase, ns);
        long long rest = ns;
        for (int i = 0; i < partCount; ++i) {
            std::fprintf(stderr, "startup:   of which %-21s %8.1f ms  (%d)\n", parts[i].name, double(parts[i].ns) / 1e6,
                         parts[i].count);
            rest -= parts[i].ns;
        }
        if (partCount > 0) std::fprintf(stderr, "startup:   of which %-21s %8.1f ms\n", "the rest", double(rest) / 1e6);
        partCount = 0;
    }
    void add(const char* name, long long ns) {
        for (int i = 0; i < partCount; ++i)
            if (std::strcmp(parts[i].name, name) == 0) {
                parts[i].ns += ns, ++parts[i].count;
                return;
            }
        if (partCount < 4) parts[partCount++] = {name, ns, 1};
    }
};

struct Background {
    char what[48];
    long long start, end;
};

// Spans from other threads, kept until the trace finishes; a fixed table, as above.
struct Backgrounds {
    std::mutex mutex;
    Background spans[48] = {};
    int count = 0;
    bool open = true;  // false once printed: later spans are dropped
};

// Constructed with the first static objects, so that "main" is close to the program's real start.
Trace trace;
Backgrounds backgrounds;

void printBackgrounds() {
    std::lock_guard lock(backgrounds.mutex);
    backgrounds.open = false;
    for (int i = 0; i < backgrounds.count; ++i) {
        const Background& b = backgrounds.spans[i];
        std::fprintf(stderr, "startup-background: %-28s %8.1f ms  (from %7.1f to %7.1f ms)\n", b.what,
                     double(b.end - b.start) / 1e6, double(b.start - trace.origin) / 1e6,
                     double(b.end - trace.origin) / 1e6);
    }
}

}  // namespace

bool active() { return trace.on; }

void mark(const char* phase) {
    if (trace.on) trace.mark(phase);
}

void finish(const char* phase) {
    if (!trace.on) return;
    trace.mark(phase);
    trace.on = false;
    printBackgrounds();
}

Span::Span(const char* part) : part_(part) {
    if (trace.on) start_ = nowNs();
}

Span::~Span() {
    if (trace.on && start_) trace.add(part_, nowNs() - start_);
}

}  // namespace platform::startup

namespace platform::startup {

BackgroundSpan::BackgroundSpan(const char* what) {
    if (!trace.on) return;
    std::snprintf(what_, sizeof what_, "%s", what);
    start_ = nowNs();
}

BackgroundSpan::~BackgroundSpan() {
    if (!start_) return;
    long long end = nowNs();
    std::lock_guard lock(backgrounds.mutex);
    if (!backgrounds.open || backgrounds.count == int(std::size(backgrounds.spans))) return;
    Background& b = backgrounds.spans[backgrounds.count++];
    std::memcpy(b.what, what_, sizeof b.what);
    b.start = start_, b.end = end;
}

}  // namespace platform::startup
