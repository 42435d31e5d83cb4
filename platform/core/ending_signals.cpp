// The handler: note the signal for a window, or remove the uncommitted files and end as the
// signal would have ended the process.
#include "platform/ending_signals.h"

#include <csignal>

#include <atomic>

#include "platform/replacing_file.h"

namespace platform {

namespace {

std::atomic<bool> quitting{false};
std::atomic<bool> arrived{false};

void onEndingSignal(int signal) {
    if (quitting.load()) {
        arrived.store(true);
        return;
    }
    removeUncommittedFiles();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

void installEndingSignals() {
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGHUP, SIGTERM, SIGINT}) sigaction(s, &action, nullptr);
    std::signal(SIGXFSZ, SIG_IGN);
}

void endingSignalsQuit(bool on) { quitting.store(on); }

bool takeEndingSignal() { return arrived.exchange(false); }

}  // namespace platform
