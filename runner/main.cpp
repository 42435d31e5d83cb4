// sooth: the desktop program, with the window backend linked in.
#include "platform/desktop.h"
#include "program.h"

int main(int argc, char** argv) {
    DesktopWiring desktop;
    desktop.openWindow = platform::createDesktopBackend;
    desktop.offscreenCapture = platform::createOffscreenCapture;
    desktop.preferredLocale = platform::desktopPreferredLocale;
    return runProgram(argc, argv, desktop);
}
