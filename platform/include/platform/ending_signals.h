// How the program meets the signals that end it or that a limit sends. SIGHUP, SIGTERM and SIGINT
// end a run without leaving an uncommitted file behind; while a window runs they only ask it to
// quit, as a person would (its state is kept). SIGXFSZ is ignored: a write past `ulimit -f` then
// fails with EFBIG and is reported as any failed write is.
#pragma once

namespace platform {

// Once, at the start of main.
void installEndingSignals();

// While on, an ending signal is only noted for takeEndingSignal(); off, it ends the process.
void endingSignalsQuit(bool on);
// Whether an ending signal arrived since the last call.
bool takeEndingSignal();

// endingSignalsQuit(true) for as long as it lives, also when what holds it fails to be made.
struct EndingSignalsAsQuit {
    EndingSignalsAsQuit() { endingSignalsQuit(true); }
    ~EndingSignalsAsQuit() { endingSignalsQuit(false); }
    EndingSignalsAsQuit(const EndingSignalsAsQuit&) = delete;
    EndingSignalsAsQuit& operator=(const EndingSignalsAsQuit&) = delete;
};

}  // namespace platform
