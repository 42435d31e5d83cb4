// sooth: the desktop program, with the window backend linked in.
#include "platform/address_space.h"
#include "platform/desktop.h"
#include "platform/ending_signals.h"
#include "process_setup.h"
#include "program.h"
#include "report.h"

int main(int argc, char** argv) {
    platform::keepMallocArenasFew();
    platform::installEndingSignals();
    runner::DesktopWiring desktop;
    desktop.openWindow = platform::createDesktopBackend;
    desktop.offscreenCapture = platform::createOffscreenCapture;
    desktop.preferredLocale = platform::desktopPreferredLocale;
    // Every command, the window's and each subcommand's, ends by exit status, never by a signal.
    return runner::runGuarded([&] {
        runner::ensureOpenFileLimit();
        runner::takeFontconfigLocaleWarnings();
        return runner::runProgram(argc, argv, desktop);
    });
}
