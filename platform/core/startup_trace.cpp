// The start-up marks, handed to the installed recorder; without one each is a single test.
#include "platform/startup_trace.h"

#include <atomic>
#include <cstdio>
#include <ctime>

namespace platform::startup {

namespace {
// Constant-initialised, so that a recorder may install itself from a static constructor.
std::atomic<Recorder*> installed{nullptr};
}  // namespace

void install(Recorder* recorder) { installed.store(recorder); }

long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

bool active() { return installed.load() != nullptr; }

void mark(const char* phase) {
    if (Recorder* r = installed.load()) r->mark(phase);
}

void finish(const char* phase) {
    if (Recorder* r = installed.exchange(nullptr)) r->finish(phase);
}

Span::Span(const char* part) : part_(part) {
    if (active()) start_ = nowNs();
}

Span::~Span() {
    if (!start_) return;
    if (Recorder* r = installed.load()) r->addPart(part_, nowNs() - start_);
}

BackgroundSpan::BackgroundSpan(const char* what) {
    if (!active()) return;
    std::snprintf(what_, sizeof what_, "%s", what);
    start_ = nowNs();
}

BackgroundSpan::~BackgroundSpan() {
    if (!start_) return;
    if (Recorder* r = installed.load()) r->addBackground(what_, start_, nowNs());
}

}  // namespace platform::startup
