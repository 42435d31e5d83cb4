// sooth_harness: the sooth program with test switches, set through the environment
// (support/harness/switches.h); without them it runs as sooth does.
#include <chrono>
#include <cstdlib>

#include "platform/address_space.h"
#include "platform/desktop.h"
#include "platform/ending_signals.h"
#include "program.h"
#include "report.h"
#include "support/harness/first_frame_window.h"
#include "support/harness/pausing_store.h"
#include "support/harness/switches.h"

// Fills a table of platform entry points, puts test wrappers around the window and the store where
// environment switches ask for them, and hands the table to the program's own run function.
int main(int argc, char** argv) {
    platform::keepMallocArenasFew();
    platform::installEndingSignals();
    runner::DesktopWiring desktop;
    desktop.openWindow = platform::createDesktopBackend;
    desktop.offscreenCapture = platform::createOffscreenCapture;
    desktop.preferredLocale = platform::desktopPreferredLocale;
    // Presence alone counts: an empty value or 0 turns the switch on too.
    if (std::getenv(harness::kFirstFrameOnly)) {
        desktop.openWindow = [](const platform::DesktopOptions& o) -> std::unique_ptr<platform::Backend> {
            return std::make_unique<harness::FirstFrameWindow>(platform::createDesktopBackend(o));
        };
    }
    const char* pause = std::getenv(harness::kWritePauseMs);
    bool groupsWrites = !std::getenv(harness::kNoTransactions);
    // Either switch needs the wrapper. With only the transactions turned off, pause is null and
    // the delay 0 ms, so writes are ungrouped but not slowed.
    if (pause || !groupsWrites) {
        std::chrono::milliseconds ms(pause ? std::atoi(pause) : 0);
        desktop.aroundStore = [ms, groupsWrites](std::unique_ptr<platform::Preferences> store) {
            return std::make_unique<harness::PausingStore>(std::move(store), ms, groupsWrites);
        };
    }
    return runner::runGuarded([&] { return runner::runProgram(argc, argv, desktop); });
}
