// The start-up trace: with SOOTH_STARTUP_TRACE=1, one line per start-up phase on standard error.
#pragma once

namespace platform::startup {

// True while tracing is on and the first frame has not been presented yet.
bool active();
// Ends the phase that ran since the previous mark and prints its name and length; the launcher
// may give the process's start as SOOTH_STARTUP_T0 (CLOCK_MONOTONIC nanoseconds).
void mark(const char* phase);
// The last mark ("first frame presented"): the trace stops after it.
void finish(const char* phase);

// Time inside a part that interleaves with others (decoding pictures, laying out texts), added
// up and printed under the phase it fell into; costs one test when tracing is off.
class Span {
public:
    explicit Span(const char* part);
    ~Span();
    Span(const Span&) = delete;
    Span& operator=(const Span&) = delete;

private:
    const char* part_;
    long long start_ = 0;
};

// Work on another thread (a picture decoding): its start and end since the process started are
// printed, one "startup-background:" line each, when the trace finishes, so that the trace shows
// what ran beside the main thread's phases. Thread-safe; costs one test when tracing is off.
class BackgroundSpan {
public:
    explicit BackgroundSpan(const char* what);
    ~BackgroundSpan();
    BackgroundSpan(const BackgroundSpan&) = delete;
    BackgroundSpan& operator=(const BackgroundSpan&) = delete;

private:
    char what_[48] = {};
    long long start_ = 0;
};

}  // namespace platform::startup
