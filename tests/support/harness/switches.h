// The environment variables that turn on the harness program's test switches.
#pragma once

namespace harness {

// Milliseconds to pause after each write to the store, so that kills can land between writes.
inline constexpr const char* kWritePauseMs = "SOOTH_HARNESS_WRITE_PAUSE_MS";
// Set: the store's transactions group nothing, to show what the kill test catches.
inline constexpr const char* kNoTransactions = "SOOTH_HARNESS_NO_TRANSACTIONS";
// Set: the window closes after its first presented frame.
inline constexpr const char* kFirstFrameOnly = "SOOTH_HARNESS_FIRST_FRAME_ONLY";

// Set (and not "0"): the start-up trace on standard error, one line per phase.
inline constexpr const char* kStartupTrace = "SOOTH_STARTUP_TRACE";
// The launcher's CLOCK_MONOTONIC nanoseconds at the process's start, for the trace's first line.
inline constexpr const char* kStartupOrigin = "SOOTH_STARTUP_T0";

}  // namespace harness
