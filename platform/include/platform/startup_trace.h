// The start-up trace's marks: the engine notes where each start-up phase ends, and a recorder, if
// one is installed, times and prints them. The program itself installs none; the test harness
// and the bench's bare window do.
#pragma once

namespace platform::startup {

// What receives the marks; called on the main thread, except addBackground.
class Recorder {
public:
    virtual ~Recorder() = default;
    // The phase since the previous mark ended now.
    virtual void mark(const char* phase) = 0;
    // The last phase ended now ("first frame presented"); no mark reaches the recorder after it.
    virtual void finish(const char* phase) = 0;
    // Time inside a part that interleaves with others (decoding pictures, laying out texts).
    virtual void addPart(const char* part, long long ns) = 0;
    // Work on another thread, from start to end on the monotonic clock; thread-safe.
    virtual void addBackground(const char* what, long long startNs, long long endNs) = 0;
};

// Installs the recorder, before main() or at its start; it must live to the end of the process.
void install(Recorder* recorder);
// CLOCK_MONOTONIC in nanoseconds.
long long nowNs();

// True while a recorder is installed and the first frame has not been presented yet.
bool active();
void mark(const char* phase);
void finish(const char* phase);

// A part's time, from construction to destruction; costs one test without a recorder.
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

// Work on another thread (a picture decoding), from construction to destruction; thread-safe,
// costs one test without a recorder.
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
